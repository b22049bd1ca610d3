// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <set>

namespace engine {

// The design figures of a font a PDF font descriptor needs, in units of the font's em square.
struct TrueTypeMetrics {
    int unitsPerEm = 2048;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int ascent = 0;
    int descent = 0;
    QByteArray postScriptName; // from the name table; empty when it has none
    // Advance widths by glyph number (the last one repeats for glyphs past the list).
    QList<int> advances;

    int advance(quint32 glyph) const;
};

// Reads the metrics from the raw font's head, hhea and hmtx tables; empty advances when the font
// carries no TrueType outlines.
TrueTypeMetrics trueTypeMetrics(const QRawFont& font);

// A TrueType file holding the tables a PDF reader draws with (head, hhea, maxp, hmtx, loca, glyf
// and the hinting programs), in which every glyph outside `glyphs` (and the parts of composite
// glyphs they use) is left empty. Glyph numbers are kept, so text needs no renumbering. Empty when
// the raw font has no glyf table.
QByteArray trueTypeSubset(const QRawFont& font, const std::set<quint32>& glyphs);

} // namespace engine
