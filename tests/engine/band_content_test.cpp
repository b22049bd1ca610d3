/*
 * Checks how the report engine lays out a band's content: a wrapped data text that grows its band
 * and pushes what is drawn under it, a text held to its box, beforePrint handlers that hide
 * elements, bands and regions or shorten a band, auto-sized labels, frames stretched with their
 * band, a summary sum and a scaled image. Each test builds an engine::Report on the small page of
 * setUpSmallPage, feeds it a MemoryDataSource, runs it and reads positions from the PageModel's
 * items or its text dump, where the first detail band starts 15 mm down and every x is offset by 5
 * mm.
 */
#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

using enginetest::MemoryDataSource;

// Long enough to wrap onto at least three lines in a 25 mm box; any piece of it found on the page
// counts as a memo line.
const QString kLongText = QStringLiteral(
    "a long text that cannot fit on one line of a narrow box and wraps over several lines");

// Records with a long memo M and a number N; the detail holds the memo (word-wrapped, 25 mm wide),
// a text below it ("below", overlapping it) and one beside it ("beside", to its right).
struct StretchFixture {
    // The long memo comes with N 1 and a short one with N 2, so the second record's band shows
    // whether the first band grew.
    MemoryDataSource data{
        {QStringLiteral("M"), QStringLiteral("N")},
        {{kLongText, QStringLiteral("1")}, {QStringLiteral("short"), QStringLiteral("2")}}};
    engine::Report report{"report"};
    engine::Band* detail = nullptr;

    StretchFixture() {
        enginetest::setUpSmallPage(report);
        report.setDataSource(&data);
        detail = &report.detail("detail", engine::mm(10));
        // Only the memo wraps; "below" starts at 5 mm, 1 mm under the memo's 4 mm box, while
        // "beside" at x 40 lies clear of the memo's 25 mm width, so only "below" should move.
        detail->addDataText("memo", engine::mmRect(0, 0, 25, 4), "M",
                            engine::textStyle().wrapped());
        detail->addDataText("below", engine::mmRect(5, 5, 20, 4), "N");
        detail->addDataText("beside", engine::mmRect(40, 5, 20, 4), "N");
    }
};

TEST(BandContent, LongWrappedTextGrowsItsBandAndPushesWhatIsBelow) {
    StretchFixture f;
    const engine::PageModel model = f.report.run();

    // Every line of the memo is an item of its own, within the 25 mm box.
    std::vector<const engine::PageItem*> lines;
    for (const engine::PageItem& item : model.pages[0].items) {
        if (item.kind == engine::ItemKind::Text && kLongText.contains(item.text) &&
            item.text.size() > 1)
            lines.push_back(&item);
    }
    ASSERT_GE(lines.size(), 3u);
    // The spacing of the first two lines is taken as the line height, so the grown memo is that
    // spacing times its line count.
    const engine::Length lineHeight = lines[1]->y - lines[0]->y;
    EXPECT_GT(lineHeight, engine::mm(2.5));
    const engine::Length memoHeight = static_cast<engine::Length>(lines.size()) * lineHeight;

    // "below" and "beside" both print 1 for the first record; the one findText returns is taken as
    // "below", and "beside" is found by its x further down.
    const engine::PageItem* below = findText(model, "1");
    ASSERT_NE(below, nullptr);
    const engine::Length bandTop = engine::mm(15);
    // "below" keeps its 1 mm distance to the memo's end; "beside" stays where it was drawn.
    EXPECT_EQ(below->y, bandTop + memoHeight + engine::mm(1));
    int besideCount = 0;
    for (const engine::PageItem& item : model.pages[0].items) {
        // 45 mm is the 5 mm page offset plus the 40 mm of "beside", which tells it apart from
        // "below".
        if (item.kind == engine::ItemKind::Text && item.text == "1" && item.x == engine::mm(45)) {
            EXPECT_EQ(item.y, bandTop + engine::mm(5));
            ++besideCount;
        }
    }
    EXPECT_EQ(besideCount, 1);
    // The second band starts where the grown first one ends.
    const engine::PageItem* second = findText(model, "short");
    ASSERT_NE(second, nullptr);
    // The grown band ends at the bottom of "below" or at its original 10 mm height, whichever is
    // lower, and the next record's band starts there.
    EXPECT_EQ(second->y, std::max(below->y + engine::mm(4), bandTop + engine::mm(10)));
}

TEST(BandContent, TextWithoutStretchKeepsItsBoxAndClips) {
    StretchFixture f;
    auto& memo = f.report.element<engine::DataText>("memo");
    // With stretch off the memo keeps its 4 mm box and does not grow the band, so the next
    // record's band starts at 15 + 10 = 25 mm.
    memo.style.stretch = false;
    const engine::PageModel model = f.report.run();

    const engine::PageItem* second = findText(model, "short");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y, engine::mm(25));
}

// hideElement hides the "odd" label on even records, hideBand the whole detail band; expected is
// the page's texts joined by '|'.
struct HiddenCase {
    const char* name;
    bool hideElement;
    bool hideBand;
    const char* expected;
};

class Hidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(Hidden, HandlersHideElementsAndBandsBeforeTheyPrint) {
    const HiddenCase& c = GetParam();
    MemoryDataSource data = MemoryDataSource::numbered(4);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Band& detail = report.detail("detail", engine::mm(10));
    enginetest::withNumber(detail, "number");
    detail.addLabel("odd", engine::mmRect(40, 0, 10, 4), "odd");
    auto& odd = report.element("odd");
    // Visibility is set afresh for every record, so a label or band hidden for an even record
    // shows again on the next odd one.
    detail.beforePrint = [&] {
        const bool even = data.field("N").toInt() % 2 == 0;
        odd.visible = !(c.hideElement && even);
        detail.visible = !(c.hideBand && even);
    };

    const engine::PageModel model = report.run();

    EXPECT_EQ(joinedTexts(model, 0), QString::fromLatin1(c.expected));
    // With the second record's band hidden, the third record's band follows the first directly: 15
    // mm plus one 10 mm band.
    if (c.hideBand) {
        const engine::PageItem* third = findText(model, "3");
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->y, engine::mm(25)); // no room was kept for the hidden band
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hidden,
    ::testing::Values(HiddenCase{"nothingHidden", false, false, "H|1|odd|2|odd|3|odd|4|odd|p1/1"},
                      HiddenCase{"elementHidden", true, false, "H|1|odd|2|3|odd|4|p1/1"},
                      HiddenCase{"bandHidden", false, true, "H|1|odd|3|odd|p1/1"}),
    [](const ::testing::TestParamInfo<HiddenCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

struct AutoSizeCase {
    const char* name;
    engine::Align align;
    bool keepsRight;
};

class AutoSize : public ::testing::TestWithParam<AutoSizeCase> {};

TEST_P(AutoSize, KeepsTheEdgeItIsAlignedTo) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    // A 1 mm box at x 50 must grow to the caption; right alignment keeps its right edge at 5 + 51
    // = 56 mm, left alignment keeps x at 55 mm.
    report.detail("detail", engine::mm(10))
        .addLabel("grows", engine::mmRect(50, 0, 1, 4), "a much longer caption",
                  GetParam().align == engine::Align::Right ? engine::textStyle().right().autoSized()
                                                           : engine::textStyle().autoSized());

    const engine::PageModel model = report.run();

    const engine::PageItem* text = findText(model, "a much longer caption");
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->width, engine::mm(20));
    if (GetParam().keepsRight)
        EXPECT_EQ(text->x + text->width, engine::mm(5 + 51));
    else
        EXPECT_EQ(text->x, engine::mm(5 + 50));
    // The grown box fits the text, so the text starts at the box's left edge and nothing is
    // clipped.
    EXPECT_EQ(text->textLeft, text->x);
    EXPECT_FALSE(text->clip);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoSize,
                         ::testing::Values(AutoSizeCase{"right", engine::Align::Right, true},
                                           AutoSizeCase{"left", engine::Align::Left, false}),
                         [](const ::testing::TestParamInfo<AutoSizeCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(BandContent, FrameFollowsTheGrownBandAndSumsAddUp) {
    MemoryDataSource data({QStringLiteral("M"), QStringLiteral("Q")},
                          {{kLongText, 2.5}, {QStringLiteral("x"), 4}});
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Band& detail = report.detail("detail", engine::mm(6));
    engine::Shape& frame = detail.addShape("frame", engine::mmRect(0, 0, 30, 6));
    // The frame's height follows the band when the wrapped memo grows it past 6 mm.
    frame.stretchWithBand = true;
    detail.addDataText("memo", engine::mmRect(1, 1, 25, 4), "M", engine::textStyle().wrapped());
    engine::Band& summary = report.summary("summary", engine::mm(6));
    summary.addSum("total", engine::mmRect(0, 0, 20, 4), "Q").displayFormat = "0.00";

    const engine::PageModel model = report.run();

    // The second memo sits 1 mm into its band, so its y minus 1 mm is where the second band
    // starts.
    const engine::PageItem* x = findText(model, "x");
    ASSERT_NE(x, nullptr);
    const engine::PageItem& firstFrame = model.pages[0].items[1];
    ASSERT_EQ(firstFrame.kind, engine::ItemKind::Box);
    // The frame of the first band reaches down to where the second band starts.
    EXPECT_EQ(firstFrame.y + firstFrame.height, x->y - engine::mm(1));
    EXPECT_GT(firstFrame.height, engine::mm(6));
    // The sum of Q is 2.5 + 4 = 6.5, printed as 6.50 by the 0.00 format.
    EXPECT_NE(findText(model, "6.50"), nullptr);
}

TEST(BandContent, FrameFollowsABandAHandlerMadeShorter) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Band& detail = report.detail("detail", engine::mm(20));
    // Frame and rule are declared for the 20 mm band and must follow the height the handler sets
    // instead.
    detail.addShape("frame", engine::mmRect(0, 2, 30, 18)).stretchWithBand = true;
    detail.addLine("rule", engine::mmRect(10, 0, 0.3, 20), engine::LineOrientation::Vertical)
        .stretchWithBand = true;
    detail.beforePrint = [&] { detail.height = engine::inches(0.5); };

    const QString dump = report.run().dump();

    // 0.5 inch is 12.70 mm: the frame from 2 mm down is 10.70 mm, the rule 12.70 mm long.
    EXPECT_TRUE(dump.contains("box 5.00 17.00 30.00 10.70")) << dump.toStdString();
    // The rule runs at x 5 + 10 = 15 mm from the band's top at 15 mm down to 15 + 12.70 = 27.70
    // mm; the box starts at 15 + 2 = 17 mm.
    EXPECT_TRUE(dump.contains("line 15.00 15.00 15.00 27.70")) << dump.toStdString();
}

} // namespace

namespace {

class RegionVisibility : public ::testing::TestWithParam<bool> {};

TEST_P(RegionVisibility, HidesOrShowsEverythingItHolds) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Band& detail = report.detail("detail", engine::mm(10));
    engine::Region& region = detail.addRegion("signatures", engine::mmRect(0, 2, 60, 6));
    region.addLine("signatureLine", engine::mmRect(5, 3, 20, 1));
    region.addLabel("signer", engine::mmRect(5, 4, 20, 4), "signer");
    detail.addLabel("outside", engine::mmRect(70, 0, 20, 4), "outside");
    // Hiding the region must drop both the line and the label it holds, while "outside", drawn on
    // the band itself, always prints.
    detail.beforePrint = [&] { report.element("signatures").visible = GetParam(); };

    const engine::PageModel model = report.run();

    EXPECT_EQ(joinedTexts(model, 0), GetParam() ? "H|signer|outside|p1/1" : "H|outside|p1/1");
    const QString dump = model.dump();
    EXPECT_EQ(dump.contains("line 10.00 18.00 30.00 18.00"), GetParam()) << dump.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShownAndHidden, RegionVisibility, ::testing::Bool());

} // namespace

namespace {

TEST(BandContent, ImageKeepsItsAspectRatioCentredInItsBox) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Image& logo =
        report.detail("detail", engine::mm(40)).addImage("logo", engine::mmRect(0, 0, 40, 40));
    logo.picture = QImage(100, 50, QImage::Format_RGB32);
    logo.picture.fill(Qt::red);

    // Centred in the 40 mm box: x is the 5 mm offset, and y is 15 mm plus (40 − 20) / 2 = 10 mm,
    // giving 25 mm.
    const QString dump = report.run().dump();

    // A 2:1 picture in a 40 mm square: 40 x 20 mm, 10 mm from the box's top.
    EXPECT_TRUE(dump.contains("image 5.00 25.00 40.00 20.00")) << dump.toStdString();
}

} // namespace
