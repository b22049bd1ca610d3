// Checks a laid-out report for texts whose glyphs reach outside their own box (cut at its edge).
#pragma once

#include "engine/page_model.h"

#include <QStringList>

namespace engine {

// One line per text item whose glyphs, measured at `dotsPerInch` (the resolution the model was
// laid out for), do not fit between the left and right edges of its box: its page, its dump line
// and how wide the text is, e.g.
// `page 3: text 237.95 ... "100030": text 8.24 mm wide in a box of 5.60 mm`. Empty when all fit.
QStringList textsCutInTheirBoxes(const PageModel& model, int dotsPerInch = 1200);

} // namespace engine
