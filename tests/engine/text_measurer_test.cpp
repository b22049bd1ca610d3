#include "engine/text_measurer.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Length;
using engine::TextMeasurer;

const QString kLongText =
    QStringLiteral("Carcaça desclassificada por contusão no dianteiro e pH acima do limite "
                   "aceito para exportação");

// One measurer asked again and again answers as a fresh one does: what it remembers of a text
// at one box width never stands in for another width or another font.
TEST(TextMeasurerCache, AnswersAsAFreshMeasurerWhateverWasAskedBefore) {
    const TextMeasurer remembering(1200);
    struct Ask {
        engine::FontSpec font;
        Length width;
    };
    const Ask asks[] = {{engine::plainFont(8), 3000}, {engine::plainFont(8), 1500},
                        {engine::boldFont(8), 1500},  {engine::plainFont(8), 3000},
                        {engine::plainFont(8), 1500}, {engine::plainFont(8), 100000}};
    QList<qsizetype> lineCounts;
    for (const Ask& ask : asks) {
        const TextMeasurer fresh(1200);
        const QStringList lines = remembering.wrap(ask.font, kLongText, ask.width);
        EXPECT_EQ(lines, fresh.wrap(ask.font, kLongText, ask.width)) << ask.width;
        EXPECT_EQ(remembering.width(ask.font, kLongText), fresh.width(ask.font, kLongText));
        lineCounts.append(lines.size());
    }
    // The widths asked for break the text differently, so a mix-up would show.
    EXPECT_GT(lineCounts[1], lineCounts[0]);
    EXPECT_GT(lineCounts[0], lineCounts[5]);
    EXPECT_EQ(lineCounts[5], 1);
}

// What Qt's shaper measures for the whole text at the measurer's resolution, in the model's unit.
Length shapedWidth(const engine::FontSpec& font, const QString& text, int dotsPerInch) {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    const QFontMetricsF metrics(engine::reportFont(font), &device);
    return Length(
        std::lround(metrics.horizontalAdvance(text) * engine::kHundredthsPerInch / dotsPerInch));
}

// Texts of Latin characters in Liberation Sans are measured character by character, others by
// the shaper: either way a text measures what the shaper makes of it whole, in every style and
// size, long texts (where per-character rounding would add up) and texts with tabs, soft hyphens
// and marks.
TEST(TextMeasurerWidths, MeasureWhatTheShaperMeasuresForTheWholeText) {
    const QString texts[] = {
        QStringLiteral("5,83"),
        QStringLiteral("Câmara 12 – Lote 0457/2026 às 06:41"),
        kLongText + kLongText + kLongText,
        QStringLiteral("ÀÉÎÕÜ àéîõü çÇ ñÑ ßæø ĀăĘęŁłŒœŠšŽž °ºª±µ§¶·«»¿¡"),
        QStringLiteral("AVAWAT To Ty Yo ff fi fl"),
        QStringLiteral("a\tb\tcc"),
        QStringLiteral("exporta\u00adção"),
        QStringLiteral("Sa\u0301o Jose\u0301 ✓ ≥ 7,0"),
        QStringLiteral("\u00a0 \u00a0"),
    };
    const engine::FontSpec fonts[] = {engine::plainFont(8),
                                      engine::boldFont(11.5),
                                      {QStringLiteral("MS Sans Serif"), 7, false, true},
                                      {QStringLiteral("DejaVu Sans"), 9, false, false}};
    const TextMeasurer measurer(1200);
    for (const engine::FontSpec& font : fonts)
        for (const QString& text : texts)
            EXPECT_EQ(measurer.width(font, text), shapedWidth(font, text, 1200))
                << text.toStdString() << " " << font.pointSize;
}

} // namespace
