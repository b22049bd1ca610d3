// The embedded font subset: the glyphs asked for and the parts of composite ones, nothing else.
#include "engine/font_spec.h"
#include "engine/text_measurer.h"
#include "engine/true_type_subset.h"

#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

// Font substitutions are installed before the report's plain 8 pt font is resolved, so the raw
// font is the one the engine itself would embed; both tests take their font from here.
QRawFont reportRawFont() {
    engine::installFontSubstitutions();
    return QRawFont::fromFont(engine::reportFont(engine::plainFont(8)));
}

TEST(TrueTypeSubset, KeepsTheUsedGlyphsAndTheirComponentsAndEmptiesTheRest) {
    const QRawFont font = reportRawFont();
    const QList<quint32> used = font.glyphIndexesForString(QStringLiteral("Câmara ç"));
    const QList<quint32> unused = font.glyphIndexesForString(QStringLiteral("XYZ"));
    // The used glyphs come from "Câmara ç", so the set holds the accented letters whose parts a
    // composite glyph may reference.
    const QByteArray subset = engine::trueTypeSubset(font, {used.begin(), used.end()});
    ASSERT_FALSE(subset.isEmpty());
    // Under a quarter of the original glyf table shows that unasked glyphs were dropped rather
    // than copied.
    ASSERT_LT(subset.size(), font.fontTable("glyf").size() / 4) << "hardly anything was left out";

    // Loading the bytes back as a QRawFont proves the subset stands alone as a font; the original
    // is set to the same 100 pixels so outline bounds compare one to one.
    const QRawFont loaded(subset, 100);
    ASSERT_TRUE(loaded.isValid());
    QRawFont original = font;
    original.setPixelSize(100);
    for (const quint32 glyph : used) {
        if (glyph == font.glyphIndexesForString(QStringLiteral(" ")).first())
            continue; // a space has no outline
        EXPECT_FALSE(loaded.pathForGlyph(glyph).isEmpty()) << "glyph " << glyph;
        EXPECT_EQ(loaded.pathForGlyph(glyph).boundingRect(),
                  original.pathForGlyph(glyph).boundingRect());
    }
    // The glyphs of "XYZ" were not asked for, so the subset must give them empty outlines.
    for (const quint32 glyph : unused)
        EXPECT_TRUE(loaded.pathForGlyph(glyph).isEmpty()) << "glyph " << glyph;
}

TEST(TrueTypeSubset, MetricsComeFromTheFontsTables) {
    const engine::TrueTypeMetrics metrics = engine::trueTypeMetrics(reportRawFont());
    EXPECT_EQ(metrics.unitsPerEm, 2048);
    EXPECT_EQ(metrics.postScriptName, QByteArray("LiberationSans"));
    // At a pixel size of 2048, which equals the font's units per em, QRawFont's advances are in
    // font units and compare directly with the table advances, within half a unit of rounding.
    const QRawFont sized = [] {
        QRawFont font = reportRawFont();
        font.setPixelSize(2048);
        return font;
    }();
    const QList<quint32> glyphs = sized.glyphIndexesForString(QStringLiteral("Wi"));
    const QList<QPointF> advances = sized.advancesForGlyphIndexes(glyphs);
    for (qsizetype g = 0; g < glyphs.size(); ++g)
        EXPECT_NEAR(metrics.advance(glyphs[g]), advances[g].x(), 0.5);
}

} // namespace
