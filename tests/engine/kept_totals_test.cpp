// A totals block taller than a page: split between rows under its caption again, and its sum never
// starts a page without a row.
#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using enginetest::MemoryDataSource;

// The body texts of every page, pages separated by " / " (page header and footer left out).
QString bodyOf(const engine::PageModel& model) {
    QStringList pages;
    for (int page = 0; page < model.pageCount(); ++page) {
        QStringList texts;
        for (const QString& text : pageTexts(model, page)) {
            if (text != QStringLiteral("H") && !text.startsWith('p'))
                texts << text;
        }
        pages << texts.join(' ');
    }
    return pages.join(QStringLiteral(" / "));
}

struct TotalsCase {
    const char* name;
    int rows;
    bool keepsTitleAndSum;
    const char* expected;
};

class KeptTotals : public ::testing::TestWithParam<TotalsCase> {};

// 70 mm of body: the 10 mm caption "T" and six 10 mm rows fill a page; the sum "S" is 10 mm.
TEST_P(KeptTotals, SplitOnlyBetweenRowsUnderTheirCaption) {
    const TotalsCase& c = GetParam();
    MemoryDataSource master = MemoryDataSource::numbered(1, "m");
    MemoryDataSource rows = MemoryDataSource::numbered(c.rows);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&master);
    engine::SubReport& block = report.detail("detail", engine::mm(5))
                                   .addSubReport("totals", engine::mmRect(0, 0, 90, 5), "child");
    block.keepTogether = true;
    engine::ChildReport& child = block.report();
    child.setDataSource(&rows);
    child.keepsTitleAndSumWithRows = c.keepsTitleAndSum;
    child.title("caption", engine::mm(10))
        .addLabel("captionText", engine::mmRect(0, 0, 10, 4), "T");
    enginetest::withNumber(child.detail("row", engine::mm(10)), "number");
    child.summary("sum", engine::mm(10)).addLabel("sumText", engine::mmRect(0, 0, 10, 4), "S");

    EXPECT_EQ(bodyOf(report.run()), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTotals,
    ::testing::Values(TotalsCase{"captionRepeated", 8, true, "T 1 2 3 4 5 6 / T 7 8 S"},
                      TotalsCase{"sumTakesTheLastRowAlong", 6, true, "T 1 2 3 4 5 / T 6 S"},
                      TotalsCase{"withoutTheRuleTheSumStandsAlone", 6, false, "T 1 2 3 4 5 6 / S"}),
    [](const ::testing::TestParamInfo<TotalsCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
