// Times the preview on the R10 of the busiest line of a generated demo day (5,000 heads by
// default): from pressing Visualiza (the clock starts before the data opens) to the first page
// painted in the viewer and to the whole report produced (wall clock and processor time), then
// paging to pages across the report and repainting at every zoom (processor time). With
// --signatures-last-page the report takes two passes, and its first page shows once the first
// pass has counted the pages.
// Usage: preview_bench [heads] [--signatures-last-page]
#include "demo_session.h"
#include "engine/report.h"
#include "forms/memory_return.h"
#include "forms/page_viewer.h"
#include "forms/preview_production.h"
#include "hostdb/host_database.h"
#include "report_ph/ph_report_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Processor time of this thread in milliseconds: on a shared machine the wall clock also counts
// the time other programs had the processor. Everything the preview does runs on this thread.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Notes the time the viewer's area is first painted with a page in it.
class FirstPaint : public QObject {
public:
    FirstPaint(forms::PageViewer& viewer, const QElapsedTimer& clock, double startCpu)
        : viewer_(viewer), clock_(clock), startCpu_(startCpu) {
        viewer.viewport()->installEventFilter(this);
    }
    qint64 milliseconds = -1;
    double cpuMilliseconds = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || viewer_.pages().pageCount() == 0)
            return false;
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        milliseconds = clock_.elapsed();
        cpuMilliseconds = threadMilliseconds() - startCpu_;
        return true;
    }

private:
    forms::PageViewer& viewer_;
    const QElapsedTimer& clock_;
    double startCpu_;
};

// The resident size of this process in MiB.
double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : -1;
}

// Five previews opened and closed as the report window does (data opened, pages produced into a
// viewer, viewer released, datasets closed, memory given back): the resident size after each
// closing against the level before the first.
void printMemoryGivenBack(report_ph::PhReportRun& run) {
    forms::giveMemoryBackSoon();
    QCoreApplication::processEvents();
    const double before = residentMiB();
    double peak = before;
    double worstAfter = before;
    for (int preview = 0; preview < 5; ++preview) {
        auto viewer = std::make_unique<forms::PageViewer>();
        forms::PreviewProduction production(run.ppRelatorio(), *viewer);
        run.openData();
        production.run();
        peak = std::max(peak, residentMiB());
        viewer.reset();
        run.data().closeDatasets();
        forms::giveMemoryBackSoon();
        QCoreApplication::processEvents();
        worstAfter = std::max(worstAfter, residentMiB());
    }
    std::printf("memory of five previews: before %.1f MiB, peak %.1f MiB, worst after closing "
                "%.1f MiB (%+.1f MiB; goal: within 20 MB of before)\n",
                before, peak, worstAfter, worstAfter - before);
}

// Milliseconds of processor time `step` takes with the viewer repainted at once after it.
template <class Step> double timed(forms::PageViewer& viewer, Step step) {
    const double start = threadMilliseconds();
    step();
    viewer.viewport()->repaint();
    return threadMilliseconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool twoPasses = arguments.removeAll(QStringLiteral("--signatures-last-page")) > 0;
    const int heads = arguments.isEmpty() ? 5000 : arguments.first().toInt();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("host.db"));
    hostdb::createDatabase(file);
    hostdb::DemoOptions options;
    options.days = 1;
    options.heads = heads;
    hostdb::generateDemo(file, options);
    const auto connection = benchsupport::openDemoSession(file);
    report_ph::PhReportRun run(*connection);
    report_ph::ReportParameters parameters;
    parameters.productionLineId = 1; // the first line of the demo's first company
    parameters.signaturesOnLastPageOnly = twoPasses;
    // The demo's day lies some days before today: take the latest one holding readings.
    bool opened = false;
    for (int back = 0; back < 60 && !opened; ++back) {
        parameters.slaughterDate = QDate::currentDate().addDays(-back);
        run.setParameters(parameters);
        opened = run.data().run() == report_ph::PhReportData::RunResult::Opened;
    }
    if (!opened) {
        std::fprintf(stderr, "no chamber opening in the demo database\n");
        return 1;
    }
    run.readEmissionDateSwitch();
    // The statement of the chamber openings alone, which every first page waits for.
    const double masterStart = threadMilliseconds();
    const int openings = run.data().openMaster();
    const double masterCpu = threadMilliseconds() - masterStart;

    forms::PageViewer viewer;
    viewer.resize(1280, 730);
    viewer.show();
    QCoreApplication::processEvents();
    forms::PreviewProduction production(run.ppRelatorio(), viewer);
    // What the user waits for after pressing Visualiza: the data opens, then the pages come.
    QElapsedTimer clock;
    clock.start();
    const double startCpu = threadMilliseconds();
    run.openData();
    const double openedCpu = threadMilliseconds() - startCpu;
    FirstPaint firstPaint(viewer, clock, startCpu);
    production.run();
    const qint64 producedMs = clock.elapsed();
    const double producedCpu = threadMilliseconds() - startCpu;
    const int pages = viewer.pages().pageCount();

    double pagingWorst = 0;
    double pagingTotal = 0;
    const int targets[] = {2, pages / 2, pages, 1, pages / 3, pages - 1, 7};
    for (const int target : targets) {
        const double ms = timed(viewer, [&] { viewer.gotoPage(target); });
        pagingWorst = std::max(pagingWorst, ms);
        pagingTotal += ms;
    }
    std::printf("heads %d, %s: %d openings, %d pages; from pressing Visualiza: data opened up to "
                "the first opening's readings (processor %.0f ms; the openings' statement alone "
                "%.0f ms), first page painted %lld ms (processor %.0f ms; goal at 20,000 heads: "
                "300 ms), whole report %lld ms (processor %.0f ms)\n",
                heads, twoPasses ? "two passes" : "one pass", openings, pages, openedCpu, masterCpu,
                static_cast<long long>(firstPaint.milliseconds), firstPaint.cpuMilliseconds,
                static_cast<long long>(producedMs), producedCpu);
    std::printf("paging to a page and painting it: mean %.1f ms, worst %.1f ms\n",
                pagingTotal / std::size(targets), pagingWorst);
    using Zoom = forms::PageViewer::ZoomSetting;
    std::printf("zoom change and repaint:");
    std::printf(" page width %.1f ms,",
                timed(viewer, [&] { viewer.setZoomSetting(Zoom::PageWidth); }));
    std::printf(" whole page %.1f ms",
                timed(viewer, [&] { viewer.setZoomSetting(Zoom::WholePage); }));
    for (const int percentage : {10, 25, 50, 75, 100, 150})
        std::printf(", %d%% %.1f ms", percentage,
                    timed(viewer, [&] { viewer.setZoomPercentage(percentage); }));
    // At the largest zoom: other pages, then the same page drawn again, once its glyphs are
    // cached at that size.
    double worstAt150 = 0;
    for (const int target : targets)
        worstAt150 = std::max(worstAt150, timed(viewer, [&] { viewer.gotoPage(target); }));
    std::vector<double> again;
    for (int time = 0; time < 5; ++time)
        again.push_back(timed(viewer, [&] { viewer.setZoomPercentage(150); }));
    std::sort(again.begin(), again.end());
    std::printf("\nat 150%%: paging worst %.1f ms, the page drawn again median %.1f ms", worstAt150,
                again[again.size() / 2]);
    std::printf("\nrepaint of the page already drawn (scrolling): %.1f ms\n",
                timed(viewer, [&] { viewer.verticalScrollBar()->setValue(40); }));
    viewer.setPages(engine::PageModel{}, false);
    run.data().closeDatasets();
    printMemoryGivenBack(run);
    return 0;
}
