// Bands and headers taller than the page body: every run ends, on a bounded number of pages, with
// every item inside the printable area and nothing of the body over the footer.
#include "engine/page_flow.h"
#include "engine/printable_area.h"
#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

using enginetest::MemoryDataSource;

// The small page's body: from 15 mm (under the 10 mm page header) to 85 mm (the footer's top).
constexpr engine::Length kBodyBottom = engine::mm(85);

// A band of `height` mm framed over its whole height, with the label "top" at its top and the
// label "low" 10 mm above its bottom.
engine::Band& framed(engine::Band& band, const QString& name, int height) {
    band.addShape(name + "Frame", engine::mmRect(0, 0, 60, height));
    band.addLabel(name + "Top", engine::mmRect(1, 0, 20, 4), "top");
    band.addLabel(name + "Low", engine::mmRect(1, height - 10, 20, 4), "low");
    return band;
}

struct BoundsCase {
    const char* name;
    int records;     // 10 mm details printing N
    int groupHeader; // mm of a repeated group header over all records (0: no group)
    int detail;      // mm of a framed detail band (0: the 10 mm number band)
    int keptRows;    // 10 mm rows of a kept-together child in the detail (0: none)
    int title;       // mm of a title band before the records
    int expectedPages;
    int expectedNumbers; // texts "1".."N" and "k1".."kN" printed
};

class PageBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(PageBounds, EveryRunEndsWithItsItemsInsideThePrintableArea) {
    const BoundsCase& c = GetParam();
    std::vector<QVariantList> rows;
    for (int i = 1; i <= c.records; ++i)
        rows.push_back({QStringLiteral("G"), QString::number(i)});
    MemoryDataSource data({QStringLiteral("G"), QStringLiteral("N")}, std::move(rows));
    MemoryDataSource kept = MemoryDataSource::numbered(c.keptRows, "k");
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    report.pageLimit = 100;
    if (c.title > 0)
        report.title("title", engine::mm(c.title))
            .addLabel("titleText", engine::mmRect(0, 0, 10, 4), "T");
    if (c.groupHeader > 0)
        framed(report.addGroup("group", "G").header("groupHeader", engine::mm(c.groupHeader)),
               "groupHeader", c.groupHeader);
    engine::Band& detail = report.detail("detail", engine::mm(c.detail > 0 ? c.detail : 10));
    if (c.detail > 0)
        framed(detail, "detail", c.detail);
    if (c.keptRows > 0) {
        engine::SubReport& block =
            detail.addSubReport("block", engine::mmRect(0, 0, 40, 5), "blockReport");
        block.keepTogether = true;
        block.report().setDataSource(&kept);
        enginetest::withNumber(block.report().detail("row", engine::mm(10)), "keptNumber");
    } else {
        enginetest::withNumber(detail, "number");
    }

    const engine::PageModel model = report.run();

    EXPECT_EQ(model.pageCount(), c.expectedPages) << allTexts(model).toStdString();
    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    int numbers = 0;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const engine::PageItem& item : model.pages[static_cast<std::size_t>(page)].items) {
            const bool footer = item.kind == engine::ItemKind::Text && item.text.startsWith('p');
            if (!footer) {
                EXPECT_LE(item.y + item.height, kBodyBottom)
                    << "page " << page + 1 << ": " << model.dumpItem(item).toStdString();
            }
            if (item.kind == engine::ItemKind::Text &&
                (item.text.toInt() > 0 || item.text.startsWith('k')))
                ++numbers;
        }
    }
    EXPECT_EQ(numbers, c.expectedNumbers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageBounds,
    ::testing::Values(
        // 160 mm of header over three pages, then 5 records; not repeated: 7 records on page 4.
        BoundsCase{"repeatedHeaderTallerThanTheBody", 12, 160, 0, 0, 0, 4, 12},
        // The header fills page 1; a further page repeating it would hold nothing else.
        BoundsCase{"repeatedHeaderExactlyTheBody", 3, 70, 0, 0, 0, 2, 3},
        // Each 150 mm band is cut over three pages: 70, 70 and 10 mm.
        BoundsCase{"detailTallerThanThePage", 2, 0, 150, 0, 0, 6, 2},
        BoundsCase{"detailExactlyTheBody", 3, 0, 70, 0, 0, 3, 3},
        // 100 mm of rows under a 40 mm title: split where the block starts.
        BoundsCase{"keptTogetherBlockTallerThanAPage", 1, 0, 0, 10, 40, 2, 10}),
    [](const ::testing::TestParamInfo<BoundsCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST(PageBounds, ABandCutOverPagesKeepsItsTextLinesWhole) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Band& detail = framed(report.detail("detail", engine::mm(150)), "detail", 150);
    // Crosses the end of the first page (70 mm of body): it starts the second page instead.
    detail.addLabel("across", engine::mmRect(25, 68, 20, 4), "across");

    const engine::PageModel model = report.run();

    int page = -1;
    const engine::PageItem* across = findText(model, "across", &page);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(across->y, engine::mm(15));
    EXPECT_EQ(across->height, engine::mm(4));
    // The frame goes on from where the label starts, to the band's end on page 3.
    ASSERT_EQ(model.pageCount(), 3);
    const engine::PageItem& firstPart = model.pages[0].items[1];
    ASSERT_EQ(firstPart.kind, engine::ItemKind::Box);
    EXPECT_EQ(firstPart.y + firstPart.height, engine::mm(15 + 68));
}

TEST(PageBounds, ARunPastThePageLimitStopsNamingTheBand) {
    MemoryDataSource data = MemoryDataSource::numbered(10);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    framed(report.detail("tallDetail", engine::mm(70)), "detail", 70);
    report.pageLimit = 3;
    try {
        report.run();
        FAIL() << "the run went past its page limit";
    } catch (const engine::LayoutError& error) {
        EXPECT_NE(std::string(error.what()).find("tallDetail"), std::string::npos) << error.what();
    }
    EXPECT_EQ(report.pageNumber(), 0);
}

TEST(PageBounds, CheckReportsItemsInTheMargins) {
    engine::PageModel model;
    model.pageWidth = model.pageHeight = engine::mm(100);
    model.printableArea = engine::mmRect(5, 5, 90, 90);
    model.fonts.push_back({});
    model.pages.resize(2);
    engine::PageItem inside;
    inside.kind = engine::ItemKind::Box;
    inside.x = inside.y = engine::mm(5);
    inside.width = inside.height = engine::mm(90);
    model.pages[0].items.push_back(inside);
    engine::PageItem pastRight = inside;
    pastRight.kind = engine::ItemKind::Text;
    pastRight.x = engine::mm(80);
    pastRight.width = engine::mm(15.01);
    pastRight.height = engine::mm(4);
    pastRight.text = "wide";
    model.pages[1].items.push_back(pastRight);
    engine::PageItem aboveTop = inside;
    aboveTop.y = engine::mm(4.99);
    aboveTop.height = engine::mm(1);
    model.pages[1].items.push_back(aboveTop);

    const QStringList found = engine::itemsOutsidePrintableArea(model);

    ASSERT_EQ(found.size(), 2) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith("page 2: text ")) << found[0].toStdString();
    EXPECT_TRUE(found[0].endsWith("right edge 95.01 mm past 95.00 mm")) << found[0].toStdString();
    EXPECT_TRUE(found[1].endsWith("top edge 4.99 mm past 5.00 mm")) << found[1].toStdString();
}

} // namespace
