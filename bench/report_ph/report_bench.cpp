// Times one R10 report of the busiest line of a generated demo day (5,000 heads by default):
// the data run, the page layout with its print-time queries and the PDF file, with the pages
// produced and the statements executed. Usage: report_ph_bench [heads] [--signatures-last-page]
#include "engine/report.h"
#include "engine/report_output.h"
#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"
#include "report_ph/ph_report_run.h"
#include "session/dbx_connection.h"
#include "session/module_configuration.h"
#include "session/statement_counter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    int heads = 5000;
    bool lastPageOnly = false;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--signatures-last-page"))
            lastPageOnly = true;
        else
            heads = argument.toInt();
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("host.db"));
    hostdb::createDatabase(file);
    hostdb::DemoOptions options;
    options.days = 1;
    options.heads = heads;
    hostdb::generateDemo(file, options);
    const hostdb::HostCredentials credentials =
        hostdb::createCredentials(file, QStringLiteral("bench"));

    session::ModuleConfiguration configuration;
    configuration.driver = QStringLiteral("QSQLITE");
    configuration.rolePassword = credentials.rolePassword;
    session::DBXConnection connection(configuration);
    connection.setParameters(file, credentials.userName, credentials.password,
                             QString::number(credentials.defaultCompany));
    connection.open();

    report_ph::PhReportRun run(connection);
    report_ph::ReportParameters parameters;
    parameters.productionLineId = 1; // the first line of the demo's first company
    parameters.signaturesOnLastPageOnly = lastPageOnly;
    // The demo's day lies some days before today: take the latest one holding readings.
    for (int back = 0; back < 60; ++back) {
        parameters.slaughterDate = QDate::currentDate().addDays(-back);
        run.setParameters(parameters);
        if (run.data().run() == report_ph::PhReportData::RunResult::Opened)
            break;
    }
    run.readEmissionDateSwitch();

    session::StatementCounter& statements = connection.statements();
    statements.reset();
    QElapsedTimer clock;
    clock.start();
    if (run.data().run() != report_ph::PhReportData::RunResult::Opened) {
        std::fprintf(stderr, "no chamber opening in the demo database\n");
        return 1;
    }
    const qint64 dataMs = clock.restart();
    const qint64 dataStatements = statements.total();
    const engine::PageModel pages = run.ppRelatorio().run();
    const qint64 layoutMs = clock.restart();
    const QString pdf = folder.filePath(QStringLiteral("R10.pdf"));
    engine::writePdf(pages, pdf);
    const qint64 pdfMs = clock.elapsed();
    std::printf("heads %d, %s: %d pages, %lld statements (data %lld), data %.3f s, layout %.3f s, "
                "PDF %.3f s (%lld KB), total %.3f s\n",
                heads, lastPageOnly ? "two passes" : "one pass", pages.pageCount(),
                static_cast<long long>(statements.total()), static_cast<long long>(dataStatements),
                double(dataMs) / 1000.0, double(layoutMs) / 1000.0, double(pdfMs) / 1000.0,
                static_cast<long long>(QFileInfo(pdf).size() / 1024),
                double(dataMs + layoutMs + pdfMs) / 1000.0);
    return 0;
}
