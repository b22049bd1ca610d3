#include "engine/text_measurer.h"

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

} // namespace
