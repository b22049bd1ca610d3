// Texts that do not fit their box: drawn smaller down to a floor, shortened with an ellipsis at a
// letter's boundary, kept to a number of lines; and the check that finds texts cut at their edge.
#include "engine/text_fit.h"
#include "engine/text_measurer.h"
#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using enginetest::MemoryDataSource;

const QChar kEllipsis(0x2026);

// The body texts of page `index` (without the small page's header and footer).
QList<engine::PageItem> bodyTexts(const engine::PageModel& model, int index) {
    QList<engine::PageItem> texts;
    for (const engine::PageItem& item : itemsOf(model, index, engine::ItemKind::Text)) {
        if (item.text != QStringLiteral("H") && !item.text.startsWith('p'))
            texts << item;
    }
    return texts;
}

struct FitCase {
    const char* name;
    const char* text;
    double boxWidth;
    engine::TextStyle style;
    // What the page shows: the whole text (possibly smaller) or a shortened one.
    bool whole;
    // The end the shortened text keeps (empty: it keeps its beginning).
    const char* keptEnd;
    double pointSize; // of the drawn text
};

class OneLineText : public ::testing::TestWithParam<FitCase> {};

TEST_P(OneLineText, FitsItsBoxWithoutCuttingALetter) {
    const FitCase& c = GetParam();
    MemoryDataSource master({QStringLiteral("T")}, {{QString::fromUtf8(c.text)}});
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    report.detail("detail", engine::mm(5))
        .addDataText("value", engine::mmRect(0, 0, c.boxWidth, 4), "T", c.style);

    const engine::PageModel model = report.run();

    EXPECT_EQ(engine::textsCutInTheirBoxes(model), QStringList());
    const QList<engine::PageItem> texts = bodyTexts(model, 0);
    ASSERT_EQ(texts.size(), 1);
    // Texts enter the layout composed (NFC).
    const QString full = QString::fromUtf8(c.text).normalized(QString::NormalizationForm_C);
    const QString& shown = texts.front().text;
    EXPECT_DOUBLE_EQ(model.fonts[texts.front().font].fontSpec.pointSize, c.pointSize);
    if (c.whole) {
        EXPECT_EQ(shown, full);
        return;
    }
    ASSERT_TRUE(shown.contains(kEllipsis)) << shown.toStdString();
    const QString before = shown.section(kEllipsis, 0, 0);
    const QString after = shown.section(kEllipsis, 1);
    EXPECT_TRUE(full.startsWith(before)) << shown.toStdString();
    EXPECT_TRUE(full.endsWith(after)) << shown.toStdString();
    if (*c.keptEnd != '\0')
        EXPECT_TRUE(after.endsWith(QString::fromUtf8(c.keptEnd))) << shown.toStdString();
    else
        EXPECT_TRUE(after.isEmpty()) << shown.toStdString();
    // No combining mark is parted from its letter: what is kept never starts or ends inside a
    // letter.
    EXPECT_FALSE(!after.isEmpty() && after.front().isMark()) << shown.toStdString();
    EXPECT_FALSE(before.size() < full.size() && full.at(before.size()).isMark())
        << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineText,
    ::testing::Values(
        FitCase{"fitsAsItIs", "123", 30, engine::textStyle(engine::plainFont(8)), true, "", 8},
        FitCase{"endsInAnEllipsis", "Abatedouro Frigorífico de Bovinos do Oeste Paulista", 20,
                engine::textStyle(engine::plainFont(8)), false, "", 8},
        // "CẠ́MARA": an A with two combining marks, which no composed letter holds: the cut falls
        // between letters, never between A and its marks.
        FitCase{"keepsAccentsWithTheirLetters",
                "CA\xcc\xa3\xcc\x81MARA CA\xcc\xa3\xcc\x81MARA CA\xcc\xa3\xcc\x81MARA "
                "CA\xcc\xa3\xcc\x81MARA",
                14, engine::textStyle(engine::plainFont(8)), false, "", 8},
        FitCase{"middleEllipsisKeepsTheEnd",
                "UE - UNIAO EUROPEIA CORTES ESPECIAIS DE EXPORTACAO com Maturação", 40,
                engine::textStyle(engine::plainFont(7)).elidedInMiddle(), false, "com Maturação",
                7},
        // Six digits at 6 pt take about 7 mm: drawn at 4.75 pt they fit 5.6 mm whole.
        FitCase{"shrinksANumberToFit", "100030", 5.6,
                engine::textStyle(engine::plainFont(6)).right().shrinksTo(4.5), true, "", 4.75},
        FitCase{"shrinksNoFurtherThanTheFloor", "1000300010003000", 5.6,
                engine::textStyle(engine::plainFont(6)).shrinksTo(5), false, "", 5}),
    [](const ::testing::TestParamInfo<FitCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

// A wrapped list kept to two lines asks for shorter versions of itself and prints the first that
// fits; a wrapped text without one ends its last line in an ellipsis.
TEST(WrappedText, KeepsToItsLinesWithTheShortestCut) {
    QStringList values;
    for (int i = 1000; i < 1100; ++i)
        values << QString::number(i);
    MemoryDataSource master = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    engine::Band& detail = report.detail("detail", engine::mm(5));
    engine::Label& list = detail.addLabel("list", engine::mmRect(0, 0, 80, 4), values.join(", "),
                                          engine::textStyle().wrapped().atMostLines(2));
    list.shortened = [&](int dropped) {
        const qsizetype shown = std::max<qsizetype>(0, values.size() - dropped);
        return values.first(shown).join(", ") +
               QStringLiteral(" … (+%1)").arg(values.size() - shown);
    };
    detail.addLabel("plain", engine::mmRect(0, 20, 80, 4), values.join(", "),
                    engine::textStyle().wrapped().atMostLines(1));

    const engine::PageModel model = report.run();

    EXPECT_EQ(engine::textsCutInTheirBoxes(model), QStringList());
    QStringList listLines;
    QStringList plainLines;
    for (const engine::PageItem& item : bodyTexts(model, 0))
        (item.y < engine::mm(5 + 10 + 20) ? listLines : plainLines) << item.text;
    ASSERT_EQ(listLines.size(), 2);
    const int dropped = listLines.back().section(QStringLiteral("(+"), 1).chopped(1).toInt();
    ASSERT_GT(dropped, 0) << listLines.join('|').toStdString();
    EXPECT_EQ(listLines.join(' '), list.shortened(dropped));
    // Dropping one value fewer would take a third line.
    const engine::TextMeasurer measurer(1200);
    EXPECT_GT(measurer.wrap(engine::FontSpec{}, list.shortened(dropped - 1), engine::mm(80)).size(),
              2);
    ASSERT_EQ(plainLines.size(), 1);
    EXPECT_TRUE(plainLines.front().endsWith(kEllipsis)) << plainLines.front().toStdString();
}

// The check lists a text wider than its box, and one drawn left of its box, and nothing else.
TEST(TextsCutInTheirBoxes, ListsEveryTextWhoseGlyphsCrossItsEdges) {
    engine::PageModel model;
    model.pageWidth = model.pageHeight = engine::mm(100);
    model.printableArea = engine::mmRect(5, 5, 90, 90);
    const engine::TextMeasurer measurer(1200);
    const engine::FontSpec font = engine::plainFont(8);
    const std::uint16_t index =
        model.fontIndex(font, measurer.ascent(font), measurer.lineHeight(font));
    auto text = [&](const QString& value, double left, double width, double textLeft) {
        engine::PageItem item;
        item.text = value;
        item.font = index;
        item.x = engine::mm(left);
        item.y = engine::mm(10);
        item.width = engine::mm(width);
        item.height = engine::mm(3.4);
        item.textLeft = engine::mm(textLeft);
        return item;
    };
    const engine::Length width = measurer.width(font, QStringLiteral("100030"));
    model.pages.push_back({{text("100030", 10, width / 100.0, 10), text("100030", 30, 5, 30),
                            text("100030", 50, 20, 49)}});

    const QStringList cut = engine::textsCutInTheirBoxes(model);

    ASSERT_EQ(cut.size(), 2) << cut.join('\n').toStdString();
    EXPECT_TRUE(cut[0].startsWith("page 1: text 30.00")) << cut[0].toStdString();
    EXPECT_TRUE(cut[0].contains("in a box of 5.00 mm")) << cut[0].toStdString();
    EXPECT_TRUE(cut[1].startsWith("page 1: text 50.00")) << cut[1].toStdString();
}

} // namespace
