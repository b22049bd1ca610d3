/*
 * Each test lays out a small report over in-memory records and compares the texts of its pages, as
 * allTexts or joinedTexts read them, with an expected string. Every test builds its own Report: a
 * small page, a data source, then bands declared on the report or its groups, then run. In the
 * expected strings each page opens with an H text and closes with pN/M. Both pass modes are
 * covered: pass count, page count and handler calls are checked across passes, and so is the state
 * a finished run leaves behind.
 */
#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace testing_support;

using enginetest::MemoryDataSource;

// Records of field G (the group) and N (the number printed by the detail).
MemoryDataSource groupedRecords(const QString& groups) {
    // Turns each letter into one record, G the letter and N its position from 1: "AAB" gives
    // (A,1), (A,2), (B,3).
    std::vector<QVariantList> rows;
    int number = 1;
    for (QChar group : groups)
        rows.push_back({QString(group), QString::number(number++)});
    return MemoryDataSource({QStringLiteral("G"), QStringLiteral("N")}, std::move(rows));
}

// One group-break scenario; expected is allTexts output, so pages are separated by " / " and texts
// by "|".
struct GroupCase {
    const char* name;
    const char* groups; // one letter per record
    bool newPage;
    bool reprintHeader;
    const char* expected; // texts per page
};

class GroupBreaks : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupBreaks, PrintHeadersAndFootersWherePagesAndGroupsChange) {
    const GroupCase& c = GetParam();
    MemoryDataSource data = groupedRecords(QString::fromLatin1(c.groups));
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    // Records with the same G value in a row form one group; a change of G closes the group with
    // its footer and opens the next with its header.
    engine::Group& group = report.addGroup("group", "G");
    group.newPage = c.newPage;
    group.reprintHeader = c.reprintHeader;
    group.header("groupHeader", engine::mm(10))
        .addDataText("groupValue", engine::mmRect(0, 0, 30, 4), "G");
    group.footer("groupFooter", engine::mm(10))
        .addLabel("groupEnd", engine::mmRect(0, 0, 30, 4), "end");
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");

    const engine::PageModel model = report.run();

    EXPECT_EQ(allTexts(model), QString::fromLatin1(c.expected));
}

// Eight 10 mm details do not fit on one page: six do, so 7 and 8 go to page two, where the A
// header is printed again only when reprintHeader is set. With exactly six records, the last
// case's footer finds no room on page one and moves under the repeated header.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupBreaks,
    ::testing::Values(GroupCase{"twoGroupsOnePage", "AAB", false, true, "H|A|1|2|end|B|3|end|p1/1"},
                      GroupCase{"newPagePerGroup", "AAB", true, true,
                                "H|A|1|2|end|p1/2 / H|B|3|end|p2/2"},
                      GroupCase{"headerRepeatedOnFurtherPage", "AAAAAAAA", false, true,
                                "H|A|1|2|3|4|5|6|p1/2 / H|A|7|8|end|p2/2"},
                      GroupCase{"headerNotRepeated", "AAAAAAAA", false, false,
                                "H|A|1|2|3|4|5|6|p1/2 / H|7|8|end|p2/2"},
                      GroupCase{"footerMovedUnderRepeatedHeader", "AAAAAA", false, true,
                                "H|A|1|2|3|4|5|6|p1/2 / H|A|end|p2/2"}),
    [](const ::testing::TestParamInfo<GroupCase>& testInfo) {
        // The case name becomes the test name, so it must stay a valid identifier.
        return std::string(testInfo.param.name);
    });

struct FooterCase {
    const char* name;
    const char* groups;
    const char* expected; // header value, numbers, then the footer's number
};

class GroupFooters : public ::testing::TestWithParam<FooterCase> {};

TEST_P(GroupFooters, PrintWithTheLastRecordOfTheirGroupCurrent) {
    MemoryDataSource data = groupedRecords(QString::fromLatin1(GetParam().groups));
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    engine::Group& group = report.addGroup("group", "G");
    group.header("groupHeader", engine::mm(4))
        .addDataText("groupValue", engine::mmRect(0, 0, 30, 4), "G");
    // The footer prints the record number that is current when it is printed; the expectations
    // show this is the last record of its group.
    enginetest::withNumber(group.footer("groupFooter", engine::mm(4)), "lastNumber");
    enginetest::withNumber(report.detail("detail", engine::mm(4)), "number");

    const engine::PageModel model = report.run();

    EXPECT_EQ(allTexts(model), QString::fromLatin1(GetParam().expected));
    // The records are walked once: no footer steps back from the first record.
    EXPECT_EQ(data.rewinds(), 1);
}

// "AABBBC" traced: header A, 1, 2, footer 2; header B, 3, 4, 5, footer 5; header C, 6, footer 6.
INSTANTIATE_TEST_SUITE_P(Cases, GroupFooters,
                         ::testing::Values(FooterCase{"oneGroup", "AAA", "H|A|1|2|3|3|p1/1"},
                                           FooterCase{"groupsOfOneRecord", "ABC",
                                                      "H|A|1|1|B|2|2|C|3|3|p1/1"},
                                           FooterCase{"groupsOfSeveralRecords", "AABBBC",
                                                      "H|A|1|2|2|B|3|4|5|5|C|6|6|p1/1"}),
                         [](const ::testing::TestParamInfo<FooterCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(Pagination, DetailBandsStopAtTheirMaximumPerPage) {
    MemoryDataSource data = MemoryDataSource::numbered(5);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    // With at most two details per page, five records give three pages of 2, 2 and 1, though a
    // page has room for more.
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number").maxPerPage = 2;

    const engine::PageModel model = report.run();

    EXPECT_EQ(allTexts(model), "H|1|2|p1/3 / H|3|4|p2/3 / H|5|p3/3");
}

struct SummaryCase {
    const char* name;
    bool newPage;
    const char* expected;
};

class SummaryPlacement : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryPlacement, FollowsTheLastRecordOrStartsAPage) {
    MemoryDataSource data = MemoryDataSource::numbered(2);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    engine::Band& summary = report.summary("summary", engine::mm(10));
    summary.addLabel("total", engine::mmRect(0, 0, 30, 4), "summary");
    // newPage decides whether the summary follows the last detail or starts a page of its own.
    summary.newPage = GetParam().newPage;

    EXPECT_EQ(allTexts(report.run()), QString::fromLatin1(GetParam().expected));
}

// On its own page the summary still gets the page's H and footer texts, and the page count rises
// to 2.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryPlacement,
                         ::testing::Values(SummaryCase{"samePage", false, "H|1|2|summary|p1/1"},
                                           SummaryCase{"newPage", true,
                                                       "H|1|2|p1/2 / H|summary|p2/2"}),
                         [](const ::testing::TestParamInfo<SummaryCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

class PageNumbers : public ::testing::TestWithParam<int> {};

// Fifteen 10 mm details fill three pages of at most seven; the footer must say pN/3 in a one-pass
// and a two-pass run alike.
TEST_P(PageNumbers, FooterSaysPageNOfMInEitherPassMode) {
    MemoryDataSource data = MemoryDataSource::numbered(15);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    report.passCount = GetParam();

    const engine::PageModel model = report.run();

    ASSERT_EQ(model.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        // Only the end of each page is checked, since the footer text comes last.
        EXPECT_TRUE(joinedTexts(model, page).endsWith(QStringLiteral("|p%1/3").arg(page + 1)))
            << joinedTexts(model, page).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoPasses, PageNumbers, ::testing::Values(1, 2));

TEST(Passes, HandlersSeeThePageCountOnlyInTheSecondPass) {
    MemoryDataSource data = MemoryDataSource::numbered(15);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    std::vector<std::tuple<int, int, int>> seen; // pass, page, page count
    int startedRuns = 0;
    // Setting passCount inside beforePrint still makes this run take two passes, and beforePrint
    // is called once for the whole run, as startedRuns shows.
    report.beforePrint = [&] {
        ++startedRuns;
        report.passCount = 2;
    };
    // Marks the point between the passes as (0, 0, count); by then the page count of 3 is known.
    report.endFirstPass = [&] { seen.emplace_back(0, 0, report.pageCount()); };
    engine::Band& footer = report.band("footer");
    footer.beforePrint = [&] {
        // In the first pass each footer sees a page count of 0; in the second it sees 3.
        seen.emplace_back(report.currentPass(), report.pageNumber(), report.pageCount());
        // Printed on the last page of the second pass only.
        report.element("pageOfPages").visible =
            report.isSecondPass() && report.pageNumber() == report.pageCount();
    };

    const engine::PageModel model = report.run();

    const std::vector<std::tuple<int, int, int>> expected{
        {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {0, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 3}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(startedRuns, 1);
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(joinedTexts(model, 0), "H|1|2|3|4|5|6|7");
    EXPECT_EQ(joinedTexts(model, 2), "H|15|p3/3");
}

TEST(Passes, TheRunKeepsItsStateAndTwoRunsGiveTheSamePages) {
    MemoryDataSource data = MemoryDataSource::numbered(15);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    report.passCount = 2;
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    // Sum of field N over records 1 to 15: 1 + 2 + … + 15 = 120.
    engine::SumText& total =
        report.summary("summary", engine::mm(10)).addSum("total", engine::mmRect(0, 0, 30, 4), "N");
    std::vector<double> totalsSeen;
    // The summary's beforePrint is called once per pass, so two runs of two passes record four
    // totals.
    report.summaryBand()->beforePrint = [&] { totalsSeen.push_back(report.state().sum(total)); };

    const engine::PageModel first = report.run();
    // Nothing of the run stays behind in the template.
    EXPECT_FALSE(report.state().running);
    // Page number, page count and the running sum all go back to zero once the run ends.
    EXPECT_EQ(report.pageNumber(), 0);
    EXPECT_EQ(report.pageCount(), 0);
    EXPECT_EQ(report.state().sum(total), 0.0);
    const engine::PageModel second = report.run();

    // Every total is 120, never 240: the sum restarts with each pass and each run.
    EXPECT_EQ(totalsSeen, (std::vector<double>{120, 120, 120, 120}));
    EXPECT_EQ(joinedTexts(first, 2), "H|15|120|p3/3");
    // The second run over the same template and data gives the same page dump as the first.
    EXPECT_EQ(second.dump(), first.dump());
}

TEST(Pagination, ReportWithoutDataSourceIsRefused) {
    engine::Report report("report");
    // Running with no data source throws TemplateError, and so does looking up an element name
    // that was never declared.
    EXPECT_THROW(report.run(), engine::TemplateError);
    EXPECT_THROW(report.element("missing"), engine::TemplateError);
}

} // namespace

namespace {

TEST(SystemValues, PrintPageNumberPageCountAndPrintingTime) {
    MemoryDataSource data = MemoryDataSource::numbered(8);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    // A fixed print time keeps the printed date and time the same on every run.
    report.fixedPrintDateTime = QDateTime(QDate(2024, 7, 1), QTime(9, 5, 3));
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    engine::Band& header = report.band("header");
    header.addSystemValue("page", engine::mmRect(30, 0, 10, 4),
                          engine::SystemValueKind::PageNumber);
    header.addSystemValue("count", engine::mmRect(40, 0, 10, 4),
                          engine::SystemValueKind::PageCount);
    header
        .addSystemValue("printed", engine::mmRect(50, 0, 40, 4),
                        engine::SystemValueKind::PrintDateTime)
        .displayFormat = "dd/mm/yyyy hh:nn";

    const engine::PageModel model = report.run();

    // The header repeats page number, page count and time on each page: seven records on page one
    // (1|2), the eighth on page two (2|2).
    EXPECT_EQ(allTexts(model), "H|1|2|01/07/2024 09:05|1|2|3|4|5|6|7|p1/2 / "
                               "H|2|2|01/07/2024 09:05|8|p2/2");
}

} // namespace
