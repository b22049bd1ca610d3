#include "report_command.h"

#include "file_checks.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "session/statement_counter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTextStream>

namespace {

// Long reports tell their progress on standard error, one line rewritten in place.
constexpr qint64 kProgressAfterMilliseconds = 1000;

void chooseOutput(const QCommandLineParser& parser) {
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    const bool print = parser.isSet(QStringLiteral("print"));
    if (pdf == print)
        wrongCall(QStringLiteral("give either --pdf OUT or --print"));
    if (pdf && parser.value(QStringLiteral("pdf")).isEmpty())
        wrongCall(QStringLiteral("--pdf needs a file name"));
}

} // namespace

int runReportCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    addReportOptions(parser);
    parser.addOptions({
        {QStringLiteral("signer"),
         QStringLiteral("middle signature: 0 Supervisor de Qualidade, 1 Responsável do Setor"),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("signatures-last-page"),
         QStringLiteral("signatures on the last page only")},
        {QStringLiteral("no-collection-times"), QStringLiteral("hide the collection times")},
        {QStringLiteral("pdf"), QStringLiteral("PDF file to write"), QStringLiteral("OUT")},
        {QStringLiteral("print"), QStringLiteral("print on the default printer")},
    });
    parseReportOptions(parser, QStringLiteral("r10ph report"), arguments);
    chooseOutput(parser);
    report_ph::ReportParameters parameters = reportParametersOf(parser);
    const QString signer = parser.value(QStringLiteral("signer"));
    if (signer != QLatin1String("0") && signer != QLatin1String("1"))
        wrongCall(QStringLiteral("--signer must be 0 or 1, not '%1'").arg(signer));
    parameters.signatureItem = signer.toInt();
    parameters.signaturesOnLastPageOnly = parser.isSet(QStringLiteral("signatures-last-page"));
    parameters.printCollectionTimes = !parser.isSet(QStringLiteral("no-collection-times"));

    // Before any work: a print run needs a printer, a PDF run a place its file can go that
    // destroys nothing.
    const QString printerName = parser.isSet(QStringLiteral("print"))
                                    ? report_ph::PhReportRun::installedPrinterName()
                                    : QString();
    const QString pdf = printerName.isEmpty()
                            ? QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath()
                            : QString();
    if (!pdf.isEmpty())
        requirePdfTarget(
            pdf, sessionFiles(parser.value(QStringLiteral("db")), configurationPathOf(parser)));
    const std::unique_ptr<session::DBXConnection> connection = openSessionOf(parser);
    report_ph::PhReportRun run(*connection);
    run.setParameters(parameters);
    run.readEmissionDateSwitch();

    QTextStream err(stderr);
    QElapsedTimer clock;
    clock.start();
    bool progressShown = false;
    run.pageProduced = [&](int pass, int page) {
        if (clock.elapsed() < kProgressAfterMilliseconds)
            return;
        progressShown = true;
        err << "\rpass " << pass << ", page " << page << Qt::flush;
    };
    connection->statements().reset();
    int pages = 0;
    const QString destination = printerName.isEmpty() ? pdf : printerName;
    try {
        if (printerName.isEmpty()) {
            pages = run.writePdf(pdf);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            printer.setPrinterName(printerName);
            pages = run.print(printer);
        }
    } catch (...) {
        if (progressShown) // the error goes on a line of its own
            err << '\n' << Qt::flush;
        throw;
    }
    if (progressShown)
        err << '\n';
    err << "pages: " << pages << ", statements: " << connection->statements().total()
        << ", seconds: " << QString::number(double(clock.elapsed()) / 1000.0, 'f', 3) << '\n';
    QTextStream(stdout) << destination << '\n';
    return 0;
}
