#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

using enginetest::MemoryDataSource;

// Where the body texts of every page fall: "text@column" with columns 45 mm apart from the left
// margin, pages separated by " / "; the page header and footer are left out.
QString columnsOf(const engine::PageModel& model) {
    QStringList pages;
    for (int p = 0; p < model.pageCount(); ++p) {
        QStringList texts;
        for (const engine::PageItem& item : model.pages[static_cast<std::size_t>(p)].items) {
            if (item.kind != engine::ItemKind::Text || item.text == "H" ||
                item.text.startsWith('p'))
                continue;
            texts << item.text + '@' + QString::number((item.x - engine::mm(5)) / engine::mm(45));
        }
        pages << texts.join(' ');
    }
    return pages.join(QStringLiteral(" / "));
}

struct ColumnCase {
    const char* name;
    int records;
    engine::ColumnOrder order;
    int columns;
    const char* expected;
};

class Columns : public ::testing::TestWithParam<ColumnCase> {};

// One group record whose detail holds a child report in columns, each with its 5 mm header "C";
// the group header "G" repeats on each page, so a column holds 5 readings of 10 mm.
TEST_P(Columns, FillInTheirOrderAndGoOnUnderTheRepeatedHeaders) {
    const ColumnCase& c = GetParam();
    MemoryDataSource master({QStringLiteral("G")}, {{QStringLiteral("G")}});
    MemoryDataSource readings = MemoryDataSource::numbered(c.records);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    report.addGroup("group", "G")
        .header("groupHeader", engine::mm(10))
        .addDataText("groupValue", engine::mmRect(0, 0, 10, 4), "G");
    engine::Band& detail = report.detail("detail", engine::mm(5));
    engine::ChildReport& child =
        detail.addSubReport("readings", engine::mmRect(0, 0, 90, 5), "readingsReport").report();
    child.setDataSource(&readings);
    child.columns = {c.columns, engine::mm(40), {}, c.order};
    child.columns.offsets = {0, engine::mm(45)};
    child.columnHeader("columnHeader", engine::mm(5))
        .addLabel("columnTitle", engine::mmRect(0, 0, 10, 4), "C");
    enginetest::withNumber(child.detail("row", engine::mm(10)), "number");

    EXPECT_EQ(columnsOf(report.run()), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Columns,
    ::testing::Values(ColumnCase{"downThenAcross", 7, engine::ColumnOrder::TopToBottom, 2,
                                 "G@0 C@0 1@0 2@0 3@0 4@0 5@0 C@1 6@1 7@1"},
                      ColumnCase{"crossesPagesUnderRepeatedHeaders", 13,
                                 engine::ColumnOrder::TopToBottom, 2,
                                 "G@0 C@0 1@0 2@0 3@0 4@0 5@0 C@1 6@1 7@1 8@1 9@1 10@1 / "
                                 "G@0 C@0 11@0 12@0 13@0"},
                      ColumnCase{"acrossThenDown", 5, engine::ColumnOrder::LeftToRight, 2,
                                 "G@0 C@0 C@1 1@0 2@1 3@0 4@1 5@0"},
                      ColumnCase{"acrossCrossesPages", 12, engine::ColumnOrder::LeftToRight, 2,
                                 "G@0 C@0 C@1 1@0 2@1 3@0 4@1 5@0 6@1 7@0 8@1 9@0 10@1 / "
                                 "G@0 C@0 C@1 11@0 12@1"}),
    [](const ::testing::TestParamInfo<ColumnCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

struct KeepCase {
    const char* name;
    bool keepTogether;
    int filler; // mm of title band above the child
    int rows;   // 10 mm rows of the child
    const char* expected;
    int firstRowPage; // the page number the first row's handler sees
    int summaryPage;  // the page number a handler sees after the block
    // How often the rows' handler runs: a block laid out again runs it again for the rows it
    // had already printed.
    int rowCalls;
};

class KeepTogether : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepTogether, MovesTheBlockOrSplitsItWhenNoPageHoldsIt) {
    const KeepCase& c = GetParam();
    MemoryDataSource master = MemoryDataSource::numbered(1, "m");
    MemoryDataSource rows = MemoryDataSource::numbered(c.rows);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    report.title("title", engine::mm(c.filler))
        .addLabel("titleText", engine::mmRect(0, 0, 10, 4), "T");
    engine::SubReport& block =
        report.detail("detail", engine::mm(5))
            .addSubReport("block", engine::mmRect(0, 0, 40, 5), "blockReport");
    block.keepTogether = c.keepTogether;
    block.report().setDataSource(&rows);
    enginetest::withNumber(block.report().detail("row", engine::mm(10)), "number");
    int firstRowPage = 0;
    int rowCalls = 0;
    block.report().detailBand()->beforePrint = [&] {
        ++rowCalls;
        if (rows.field("N") == QVariant("1"))
            firstRowPage = report.pageNumber();
    };
    int pageAfterBlock = 0;
    report.summary("summary", 0).beforePrint = [&] { pageAfterBlock = report.pageNumber(); };
    // Page footers and the page-finished notification: once per page, in order.
    QList<int> footersSeen;
    QList<int> pagesFinished;
    report.band("footer").beforePrint = [&] { footersSeen << report.pageNumber(); };
    report.pageFinished = [&] { pagesFinished << report.pageNumber(); };

    const engine::PageModel model = report.run();

    EXPECT_EQ(allTexts(model), QString::fromLatin1(c.expected));
    EXPECT_EQ(firstRowPage, c.firstRowPage);
    EXPECT_EQ(pageAfterBlock, c.summaryPage);
    EXPECT_EQ(rowCalls, c.rowCalls);
    QList<int> everyPage;
    for (int page = 1; page <= model.pageCount(); ++page)
        everyPage << page;
    EXPECT_EQ(footersSeen, everyPage);
    EXPECT_EQ(pagesFinished, everyPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTogether,
    ::testing::Values(KeepCase{"fitsWhereItIs", true, 40, 3, "H|T|1|2|3|p1/1", 1, 1, 3},
                      // 3 rows fit under the title, the 4th does not: 4 calls, then 4 more.
                      KeepCase{"movedWhole", true, 40, 4, "H|T|p1/2 / H|1|2|3|4|p2/2", 2, 2, 8},
                      KeepCase{"splitWithoutKeepTogether", false, 40, 4,
                               "H|T|1|2|3|p1/2 / H|4|p2/2", 1, 2, 4},
                      // 4 rows tried in place, 8 on an empty page, then all 10 from where it
                      // started.
                      KeepCase{"largerThanAPageSplitsWhereItStarts", true, 40, 10,
                               "H|T|1|2|3|p1/2 / H|4|5|6|7|8|9|10|p2/2", 1, 2, 22}),
    [](const ::testing::TestParamInfo<KeepCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST(ChildReports, NestedChildPrintsInTheSummaryAndShiftsWhatFollows) {
    MemoryDataSource master = MemoryDataSource::numbered(1, "m");
    MemoryDataSource totals({QStringLiteral("N"), QStringLiteral("K")},
                            {{QStringLiteral("t1"), 2}, {QStringLiteral("t2"), 3}});
    MemoryDataSource legend = MemoryDataSource::numbered(3, "l");
    MemoryDataSource reasons = MemoryDataSource::numbered(1, "r");
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    engine::Band& summary = report.summary("summary", engine::mm(10));
    engine::ChildReport& total =
        summary.addSubReport("total", engine::mmRect(0, 0, 80, 5), "totalReport").report();
    total.setDataSource(&totals);
    enginetest::withNumber(total.detail("totalRow", engine::mm(5)), "totalNumber");
    engine::Band& totalSummary = total.summary("totalSummary", engine::mm(5));
    totalSummary.addSum("count", engine::mmRect(0, 0, 20, 4), "K");
    engine::ChildReport& inner =
        totalSummary.addSubReport("legend", engine::mmRect(0, 5, 80, 5), "legendReport").report();
    inner.setDataSource(&legend);
    enginetest::withNumber(inner.detail("legendRow", engine::mm(5)), "legendNumber");
    engine::SubReport& after = summary.addSubReport("reasons", engine::mmRect(0, 6, 80, 5), "r");
    after.shiftRelativeTo = "total";
    after.report().setDataSource(&reasons);
    enginetest::withNumber(after.report().detail("reasonRow", engine::mm(5)), "reasonNumber");

    const engine::PageModel model = report.run();

    // The total block's summary sums K over its two rows.
    EXPECT_EQ(joinedTexts(model, 0), "H|t1|t2|5|l1|l2|l3|r1|p1/1");
    // The total block ends after 2 rows, its summary and 3 legend rows: 5 x 5 mm + 5 mm below the
    // summary's top; the reasons keep their 1 mm design distance below it.
    const engine::PageItem* lastLegend = findText(model, "l3");
    const engine::PageItem* reason = findText(model, "r1");
    ASSERT_NE(lastLegend, nullptr);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(lastLegend->y, engine::mm(15 + 25));
    EXPECT_EQ(reason->y, engine::mm(15 + 30 + 1));
}

} // namespace
