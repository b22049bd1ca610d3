// Times the R10 report of one line and one day of generated demo plants (1,000, 5,000, 12,000,
// 16,000 and 20,000 heads a day by default), a row each: readings, pages and readings per page,
// processor time of each step (data, layout, PDF), PDF bytes and peak memory, and what a reading
// and a page cost, which should not grow with the day; the goals follow the table.
//
// Usage: report_ph_bench [--heads N,N,...] [--line ID] [--signatures-last-page] [--keep FOLDER]
// Each size runs in a process of its own (the program runs itself with --db), so every peak
// memory figure is that size's alone; the demo file is generated beforehand, outside the figures.
#include "demo_session.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "hostdb/host_database.h"
#include "hostdb/sqlite_handle.h"
#include "report_ph/ph_report_run.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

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
    if (run.data().run() != report_ph::PhReportData::RunResult::Opened) {
        std::fprintf(stderr, "no chamber opening on %s\n", qPrintable(day.toString(Qt::ISODate)));
        return 1;
    }
    const double afterData = processorSeconds();
    const engine::PageModel pages = run.ppRelatorio().run();
    const double afterLayout = processorSeconds();
    engine::writePdf(pages, pdf);
    const double afterPdf = processorSeconds();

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
        return measure(parser.value(QStringLiteral("db")), line, lastPageOnly,
                       parser.value(QStringLiteral("pdf")));
    }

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
        // Its row goes straight to our output; what it says on its error channel (Qt's warnings
        // included) would break the row, so it is shown only when the run fails.
        child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        constexpr int kTimeLimitMilliseconds = 10 * 60 * 1000;
        if (!child.waitForFinished(kTimeLimitMilliseconds)) {
            child.kill();
            child.waitForFinished();
        }
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("the run failed or did not end (stopped at 4 GiB or 10 minutes)\n%s",
                        child.readAllStandardError().constData());
        }
    }
    std::printf("goals: 5,000 heads run <= 0.5 s and PDF <= 1,000 KB; peak <= 100 MiB at 40,000 "
                "readings; us/rdg and KB/rdg flat across sizes; rdgs/page the same on every day "
                "(continuation pages hold >= 28 readings)\n");
    return 0;
}
