// Checks a laid-out report for items that reach outside the printable area (into the margins or
// off the paper).
#pragma once

#include "engine/page_model.h"

#include <QStringList>

namespace engine {

// One line per item outside the model's printable area: its page, its dump line and the edges it
// crosses, e.g. `page 2: text 274.95 ... "Page 10 of 30": right edge 295.50 mm past 290.65 mm`.
// Empty when every item is inside.
QStringList itemsOutsidePrintableArea(const PageModel& model);

} // namespace engine
