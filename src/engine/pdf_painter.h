// Writes a page model as a PDF document of its own making: each text one string of glyphs of its
// font's embedded subset, positions in the model's integer unit, every page compressed.
#pragma once

#include "engine/page_model.h"

#include <QByteArray>

namespace engine {

// The whole document. Texts take the same glyphs and positions as paintPage gives a QPainter
// (GlyphRuns), and a ToUnicode map keeps them extractable; raises OutputError when a report font
// has no TrueType outlines to embed.
QByteArray pdfDocument(const PageModel& model);

} // namespace engine
