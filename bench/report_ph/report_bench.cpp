// Times the R10 report of one line and one day of generated demo plants (1,000, 5,000, 12,000,
// 16,000 and 20,000 heads a day by default), a row each: readings, pages and readings per page,
// processor time of each step (data, layout, PDF), PDF bytes and peak memory, and what a reading
// and a page cost, which should not grow with the day; the goals follow the table.
//
// Usage: report_ph_bench [--heads N,N,...] [--line ID] [--signatures-last-page] [--keep FOLDER]
// Each size runs in a process of its own (the program runs itself with --db), so every peak
// memory figure is that size's alone; the demo file is generated beforehand, outside the figures.
#include "demo_session.h"
#include "engine/output_file.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "hostdb/host_database.h"
#include "hostdb/sqlite_handle.h"
#include "process_usage.h"
#include "report_ph/ph_report_run.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

using bench_support::peakMebibytes;
using bench_support::processorSeconds;

// The latest slaughter day of the line and its number of readings.
std::pair<QDate, qint64> dayOf(const QString& file, qint64 line) {
    hostdb::SqliteFile host(file, SQLITE_OPEN_READONLY);
    hostdb::Statement query(host.handle(), R"sql(
        SELECT SUBSTR(H.DATA_ABATE, 1, 10), COUNT(*) FROM HISTORICO_ABERTURA_CAMARA H
          JOIN HISTORICO_ABERTURA_CAMARA_ITEM I
            ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA
         WHERE H.ID_LINHA_PRODUCAO = ? GROUP BY 1 ORDER BY 1 DESC LIMIT 1)sql");
    query.bind(1, line);
    if (!query.step())
        return {};
    return {QDate::fromString(query.text(0), Qt::ISODate), query.integer(1)};
}

// Hands the pages on to the PDF file, adding up the processor time the file takes, so that the
// layout's time and the PDF's can be told apart while the file is written page by page.
class TimedPdfPages : public engine::PageSink {
public:
    explicit TimedPdfPages(engine::PdfFile& file) : file_(file) {}

    void page(const engine::PageModel& model, int index,
              const std::vector<std::size_t>& later) override {
        const double start = processorSeconds();
        file_.page(model, index, later);
        seconds += processorSeconds() - start;
    }
    void settled(const engine::PageModel& model, int index, std::size_t item,
                 const engine::PageItem& text) override {
        const double start = processorSeconds();
        file_.settled(model, index, item, text);
        seconds += processorSeconds() - start;
    }

    double seconds = 0;

private:
    engine::PdfFile& file_;
};

// One size, in this process: the report of the line's latest day on the demo file.
int measure(const QString& file, qint64 line, bool signaturesOnLastPageOnly, const QString& pdf) {
    const auto [day, readings] = dayOf(file, line);
    if (!day.isValid()) {
        std::fprintf(stderr, "line %lld has no readings in %s\n", static_cast<long long>(line),
                     qPrintable(file));
        return 1;
    }
    const auto connection = benchsupport::openDemoSession(file);
    report_ph::PhReportRun run(*connection);
    report_ph::ReportParameters parameters;
    parameters.productionLineId = line;
    parameters.slaughterDate = day;
    parameters.signaturesOnLastPageOnly = signaturesOnLastPageOnly;
    run.setParameters(parameters);
    run.readEmissionDateSwitch();

    const double startPeak = peakMebibytes();
    const double start = processorSeconds();
    // As the command line opens it: every statement of the run reads the host data of one
    // moment, which also lets the host routines judge each carcass once.
    try {
        run.openData();
    } catch (const report_ph::NoOpeningFound&) {
        std::fprintf(stderr, "no chamber opening on %s\n", qPrintable(day.toString(Qt::ISODate)));
        return 1;
    }
    const double afterData = processorSeconds();
    // As the command line writes it: each page goes to the file as soon as it is laid out.
    engine::OutputFile target(pdf);
    engine::PdfFile pdfFile(target, engine::PdfFlavour::Archival);
    TimedPdfPages timed(pdfFile);
    const engine::PageModel pages = run.ppRelatorio().run(report_ph::kPdfDotsPerInch, timed);
    run.closeData();
    const double afterPages = processorSeconds();
    pdfFile.finish(pages, run.ppRelatorio().documentMetadata(pages));
    const double afterPdf = processorSeconds();
    const double afterLayout = afterPages - timed.seconds;

    const double runSeconds = afterPdf - start;
    const qint64 bytes = QFileInfo(pdf).size();
    const int pageCount = std::max(1, pages.pageCount());
    const double perReading = 1.0 / double(std::max<qint64>(1, readings));
    const double peak = peakMebibytes();
    std::printf(
        "%8lld %5d %9.1f | %6.3f %6.3f %6.3f %6.3f %7.3f | %8.1f %7.2f | %7.0f %7.2f | %6.1f "
        "%6.2f\n",
        static_cast<long long>(readings), pages.pageCount(), double(readings) / pageCount,
        afterData - start, afterLayout - afterData, afterPdf - afterLayout, runSeconds,
        processorSeconds(), runSeconds * 1e6 * perReading, runSeconds * 1000.0 / pageCount,
        double(bytes) / 1000.0, double(bytes) / 1000.0 / pageCount, peak,
        (peak - startPeak) * 1024.0 * 1024.0 / 1000.0 * perReading);
    std::fflush(stdout);
    return 0;
}

// The 5,000-head day's whole process and PDF against their goals, from its row as measure()
// prints it (readings pages rdgs/page | data layout PDF run process | ... | PDF-KB KB/page | ...).
void printFiveThousandHeadsGoals(const QByteArray& row) {
    const QList<QByteArray> fields = row.simplified().split(' ');
    if (fields.size() < 14) {
        std::printf("5,000 heads: not measured\n");
        return;
    }
    const double process = fields[8].toDouble();
    const double kilobytes = fields[13].toDouble();
    std::printf("5,000 heads: process %.3f s, goal <= 0.5 s: %s; PDF %.0f KB, goal <= 1,000 KB: "
                "%s\n",
                process, process <= 0.5 ? "met" : "NOT MET", kilobytes,
                kilobytes <= 1000 ? "met" : "NOT MET");
}

// The peak memory of the rows, against its goal: at most 100 MiB for the day of about 40,000
// readings (the largest day measured stands in when none is that large), and as many KB per
// reading on every day. KB/rdg of a row counts what the run adds once (fonts, the first page)
// too, so it falls with the day's size; what each further reading adds shows between two sizes.
class PeakMemory {
public:
    // A row as measure() prints it: readings first, peak MiB and KB per reading last.
    void add(const QByteArray& row) {
        const QList<QByteArray> fields = row.simplified().split(' ');
        if (fields.size() < 3)
            return;
        const qint64 readings = fields.first().toLongLong();
        const double peak = fields[fields.size() - 2].toDouble();
        const double perReading = fields.last().toDouble();
        peaks_.emplace_back(readings, peak);
        if (readings >= largestReadings_) {
            largestReadings_ = readings;
            largestPeak_ = peak;
        }
        lowestPerReading_ = std::min(lowestPerReading_, perReading);
        highestPerReading_ = std::max(highestPerReading_, perReading);
    }

    void print() const {
        if (largestReadings_ == 0)
            return;
        constexpr double kGoalMebibytes = 100.0;
        const bool atGoalSize = largestReadings_ >= 39000;
        std::printf("peak memory at %lld readings: %.1f MiB, goal <= %.0f MiB at 40,000 "
                    "readings: %s; KB per reading %.2f to %.2f\n",
                    static_cast<long long>(largestReadings_), largestPeak_, kGoalMebibytes,
                    !atGoalSize                      ? "not measured (no day that large)"
                    : largestPeak_ <= kGoalMebibytes ? "met"
                                                     : "NOT MET",
                    lowestPerReading_, highestPerReading_);
        std::vector<std::pair<qint64, double>> sizes = peaks_;
        std::sort(sizes.begin(), sizes.end());
        for (std::size_t i = 1; i < sizes.size(); ++i) {
            const qint64 more = sizes[i].first - sizes[i - 1].first;
            if (more > 0)
                std::printf("each reading from %lld to %lld readings: %.2f KB\n",
                            static_cast<long long>(sizes[i - 1].first),
                            static_cast<long long>(sizes[i].first),
                            (sizes[i].second - sizes[i - 1].second) * 1024.0 * 1024.0 / 1000.0 /
                                double(more));
        }
    }

private:
    std::vector<std::pair<qint64, double>> peaks_; // readings, peak MiB
    qint64 largestReadings_ = 0;
    double largestPeak_ = 0;
    double lowestPerReading_ = 1e300;
    double highestPerReading_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("heads"), QStringLiteral("demo sizes"), QStringLiteral("N,N"),
                      QStringLiteral("1000,5000,12000,16000,20000")});
    parser.addOption({QStringLiteral("line"), QStringLiteral("production line"),
                      QStringLiteral("ID"), QStringLiteral("2")});
    parser.addOption({QStringLiteral("signatures-last-page"), QStringLiteral("two passes")});
    parser.addOption({QStringLiteral("keep"), QStringLiteral("folder for the demo files and PDFs"),
                      QStringLiteral("FOLDER")});
    parser.addOption(
        {QStringLiteral("db"), QStringLiteral("measure one demo file"), QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("PDF of --db"), QStringLiteral("FILE")});
    parser.process(application);
    const qint64 line = parser.value(QStringLiteral("line")).toLongLong();
    const bool lastPageOnly = parser.isSet(QStringLiteral("signatures-last-page"));
    if (parser.isSet(QStringLiteral("db"))) {
        // A run that never ends fills the memory: stop it at 4 GiB rather than the machine.
        const rlimit bound{rlim_t{4} << 30, rlim_t{4} << 30};
        setrlimit(RLIMIT_AS, &bound);
        // The session gives the module role a new password: a copy keeps the file's own
        // settings working.
        QTemporaryDir copyFolder;
        const QString copy = copyFolder.filePath(QStringLiteral("host.db"));
        if (!QFile::copy(parser.value(QStringLiteral("db")), copy)) {
            std::fprintf(stderr, "cannot copy %s\n",
                         qPrintable(parser.value(QStringLiteral("db"))));
            return 1;
        }
        return measure(copy, line, lastPageOnly, parser.value(QStringLiteral("pdf")));
    }

    PeakMemory memory;
    QTemporaryDir temporary;
    const QString folder = parser.isSet(QStringLiteral("keep"))
                               ? parser.value(QStringLiteral("keep"))
                               : temporary.path();
    QDir().mkpath(folder);
    std::printf("R10 of line %lld, %s; processor seconds, peak resident memory\n",
                static_cast<long long>(line),
                lastPageOnly ? "two passes (signatures on the last page)" : "one pass");
    std::printf(" heads | readings pages rdgs/page |   data layout    PDF    run process | "
                "us/rdg ms/page |  PDF KB KB/page | peak MiB KB/rdg\n");
    QByteArray fiveThousandHeads;
    for (const QString& size : parser.value(QStringLiteral("heads")).split(QLatin1Char(','))) {
        const QString file = QDir(folder).filePath(QStringLiteral("h%1.db").arg(size));
        if (!QFileInfo::exists(file)) {
            hostdb::createDatabase(file);
            hostdb::DemoOptions options;
            options.days = 1;
            options.heads = size.toInt();
            hostdb::generateDemo(file, options);
        }
        std::printf("%6d | ", size.toInt());
        std::fflush(stdout);
        QStringList arguments{QStringLiteral("--db"),
                              file,
                              QStringLiteral("--line"),
                              QString::number(line),
                              QStringLiteral("--pdf"),
                              QDir(folder).filePath(QStringLiteral("R10-%1.pdf").arg(size))};
        if (lastPageOnly)
            arguments << QStringLiteral("--signatures-last-page");
        QProcess child;
        // Its row is copied to our output; what it says on its error channel (Qt's warnings
        // included) would break the row, so it is shown only when the run fails.
        child.start(QCoreApplication::applicationFilePath(), arguments);
        constexpr int kTimeLimitMilliseconds = 10 * 60 * 1000;
        if (!child.waitForFinished(kTimeLimitMilliseconds)) {
            child.kill();
            child.waitForFinished();
        }
        const QByteArray row = child.readAllStandardOutput();
        std::printf("%s", row.constData());
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("the run failed or did not end (stopped at 4 GiB or 10 minutes)\n%s",
                        child.readAllStandardError().constData());
        } else {
            memory.add(row);
            if (size.toInt() == 5000)
                fiveThousandHeads = row;
        }
    }
    std::printf("goals: 5,000 heads run <= 0.5 s and PDF <= 1,000 KB; peak <= 100 MiB at 40,000 "
                "readings; us/rdg and KB/rdg flat across sizes; rdgs/page the same on every day "
                "(continuation pages hold >= 28 readings)\n");
    printFiveThousandHeadsGoals(fiveThousandHeads);
    memory.print();
    return 0;
}
