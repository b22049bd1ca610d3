// What the preview's viewer holds while a report is produced.
#include "engine/report.h"
#include "forms/page_viewer.h"
#include "forms/preview_production.h"
#include "memory_data_source.h"
#include "small_report.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using enginetest::MemoryDataSource;

// A band framed by a box that follows its height, around a child report of many pages, with a
// label placed after the child report: the band adds to its first page when it ends, after that
// page has closed. Each time a page closes, every page the viewer already shows must read as it
// reads when the run has ended.
TEST(PreviewProductionPages, AreShownOnlyOnceNothingCanChangeThem) {
    MemoryDataSource masters = MemoryDataSource::numbered(2, "m");
    MemoryDataSource rows = MemoryDataSource::numbered(30, "r");
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.passCount = 2;
    report.setDataSource(&masters);
    engine::Band& band = report.detail("detail", engine::mm(10));
    band.addShape("frame", engine::mmRect(0, 0, 90, 10)).stretchWithBand = true;
    engine::SubReport& table = band.addSubReport("table", engine::mmRect(2, 0, 60, 5), "child");
    band.addLabel("beside", engine::mmRect(70, 6, 15, 4), "B");
    table.report().setDataSource(&rows);
    enginetest::withNumber(table.report().detail("row", engine::mm(10)), "row");

    forms::PageViewer viewer;
    std::vector<std::vector<QString>> shownAtEachClose;
    report.pageFinished = [&] {
        if (!report.isSecondPass())
            return;
        std::vector<QString> shown;
        for (int page = 0; page < viewer.pages().pageCount(); ++page)
            shown.push_back(viewer.pages().dumpPage(page));
        shownAtEachClose.push_back(shown);
    };
    forms::PreviewProduction production(report, viewer);
    ASSERT_TRUE(production.run());

    const engine::PageModel& produced = viewer.pages();
    ASSERT_GT(produced.pageCount(), 3);
    int compared = 0;
    for (std::size_t close = 0; close < shownAtEachClose.size(); ++close) {
        for (std::size_t page = 0; page < shownAtEachClose[close].size(); ++page) {
            EXPECT_EQ(shownAtEachClose[close][page], produced.dumpPage(int(page)))
                << "page " << page + 1 << " as shown when page " << close + 1 << " closed";
            ++compared;
        }
    }
    EXPECT_GT(compared, produced.pageCount());
}

} // namespace
