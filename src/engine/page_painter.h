// Paints one page of a page model on any QPainter: PDF writer, printer or preview at any zoom.
#pragma once

#include "engine/page_model.h"

class QPainter;

namespace engine {

// Paints page `index` with the paper's top-left corner at the painter's origin, at the physical
// size of the painter's device (its logical resolution); a preview scales the painter first to
// zoom. Lines of text are drawn as the layout broke them, so every device shows the same lines.
void paintPage(const PageModel& model, int index, QPainter& painter);

} // namespace engine
