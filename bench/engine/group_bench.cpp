// Lays out reports of one-record groups (group header, detail and a group footer printing a field)
// at 1,000, 4,000 and 16,000 records, and prints the best layout time of five runs of each: the
// time per record stays flat when each group break costs the same whatever the record's position.
#include "engine/data_source.h"
#include "engine/report.h"
#include "generated_rows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

// Records numbered from 1; every record is a group of its own (field G is the number).
class Numbered : public benchsupport::GeneratedRows {
public:
    using GeneratedRows::GeneratedRows;

protected:
    QVariant value(const QString& name, int row) const override {
        if (name != QLatin1String("G") && name != QLatin1String("N"))
            return {};
        return row + 1;
    }
};

double layoutMilliseconds(int records, int* pages) {
    Numbered data(records);
    engine::Report report("groups");
    report.setDataSource(&data);
    report.pageHeader("pageHeader", engine::mm(10))
        .addLabel("title", engine::mmRect(0, 0, 60, 5), "One record per group");
    engine::Group& group = report.addGroup("group", "G");
    group.header("groupHeader", engine::mm(4))
        .addDataText("groupValue", engine::mmRect(0, 0, 30, 4), "G");
    group.footer("groupFooter", engine::mm(4))
        .addDataText("lastValue", engine::mmRect(0, 0, 30, 4), "N");
    report.detail("detail", engine::mm(4)).addDataText("value", engine::mmRect(40, 0, 30, 4), "N");
    report.pageFooter("pageFooter", engine::mm(8))
        .addSystemValue("pages", engine::mmRect(200, 2, 60, 4),
                        engine::SystemValueKind::PageNumberDescription);
    QElapsedTimer timer;
    timer.start();
    const engine::PageModel model = report.run();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    *pages = model.pageCount();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    int pages = 0;
    layoutMilliseconds(16000, &pages); // measures every text once: the runs time the layout
    for (int records : {1000, 4000, 16000}) {
        // The best of five runs: on a busy machine the others measure the neighbours.
        double ms = layoutMilliseconds(records, &pages);
        for (int run = 1; run < 5; ++run)
            ms = std::min(ms, layoutMilliseconds(records, &pages));
        std::printf("%6d one-record groups: %5d pages, layout %8.1f ms, %.3f ms per record\n",
                    records, pages, ms, ms / records);
    }
    return 0;
}
