#include "memory_data_source.h"
#include "page_reading.h"
#include "small_report.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

// What a page-finished handler sees of the pages laid out so far, in each pass.
TEST(PageProgress, EachClosedPageIsReadableWhileTheRunGoesOn) {
    enginetest::MemoryDataSource data = enginetest::MemoryDataSource::numbered(15);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    report.passCount = 2;
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    QStringList seen;
    report.pageFinished = [&] {
        const engine::PageModel* pages = report.state().pages;
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->pageCount(), report.pageNumber());
        seen << QStringLiteral("%1:%2")
                    .arg(report.currentPass())
                    .arg(joinedTexts(*pages, report.pageNumber() - 1));
    };

    const engine::PageModel model = report.run();

    // The first pass does not know the page count yet.
    EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(),
              "1:H|1|2|3|4|5|6|7|p1/? 1:H|8|9|10|11|12|13|14|p2/? 1:H|15|p3/? "
              "2:H|1|2|3|4|5|6|7|p1/3 2:H|8|9|10|11|12|13|14|p2/3 2:H|15|p3/3");
    EXPECT_EQ(joinedTexts(model, 2).toStdString(), "H|15|p3/3");
    EXPECT_EQ(report.state().pages, nullptr);
}

} // namespace
