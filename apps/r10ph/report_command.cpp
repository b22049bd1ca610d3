#include "report_command.h"

#include "display.h"
#include "file_checks.h"
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "session/statement_counter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTextStream>
#include <stdexcept>

namespace {

// Long reports tell their progress on standard error, one line rewritten in place.
constexpr qint64 kProgressAfterMilliseconds = 1000;

void chooseOutput(const QCommandLineParser& parser) {
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    const int outputs = int(pdf) + int(parser.isSet(QStringLiteral("print"))) +
                        int(parser.isSet(QStringLiteral("preview")));
    if (outputs != 1)
        wrongCall(QStringLiteral("give one of --pdf OUT, --print or --preview"));
    if (pdf && parser.value(QStringLiteral("pdf")).isEmpty())
        wrongCall(QStringLiteral("--pdf needs a file name"));
    if (!pdf && parser.isSet(QStringLiteral("pdf-plain")))
        wrongCall(QStringLiteral("--pdf-plain goes with --pdf OUT"));
    if (parser.isSet(QStringLiteral("preview")) && !displayAvailable())
        throw std::runtime_error(
            "--preview needs a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) and none is "
            "set: no window was opened and no report was produced");
}

// The report in the preview window until the user closes it; the pages produced.
int preview(report_ph::PhReportRun& run) {
    run.openData();
    forms::TCF_Preview7 window;
    window.Execute(run.ppRelatorio());
    run.closeData();
    return window.ppViewer1->pages().pageCount();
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
        {QStringLiteral("pdf"), QStringLiteral("PDF file to write (PDF/A-2u)"),
         QStringLiteral("OUT")},
        {QStringLiteral("pdf-plain"),
         QStringLiteral("write a plain PDF: smaller, without the archival metadata, colour profile "
                        "and identifier of PDF/A-2u")},
        {QStringLiteral("print"), QStringLiteral("print on the default printer")},
        {QStringLiteral("preview"), QStringLiteral("show the report in the preview window")},
        {QStringLiteral("progress"),
         QStringLiteral("tell the progress from the first page (else after a second)")},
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
    const QString pdf = parser.isSet(QStringLiteral("pdf"))
                            ? QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath()
                            : QString();
    std::unique_ptr<engine::OutputFile> pdfTarget;
    if (!pdf.isEmpty())
        pdfTarget = requirePdfTarget(
            pdf, sessionFiles(parser.value(QStringLiteral("db")), configurationPathOf(parser)));
    const std::unique_ptr<session::DBXConnection> connection = openSessionOf(parser);
    report_ph::PhReportRun run(*connection);
    run.setParameters(parameters);
    run.readEmissionDateSwitch();

    QTextStream err(stderr);
    QElapsedTimer clock;
    clock.start();
    bool progressShown = false;
    const bool progressAtOnce = parser.isSet(QStringLiteral("progress"));
    run.pageProduced = [&](int pass, int page) {
        if (!progressAtOnce && clock.elapsed() < kProgressAfterMilliseconds)
            return;
        progressShown = true;
        err << "\rpass " << pass << ", page " << page << Qt::flush;
    };
    connection->statements().reset();
    int pages = 0;
    QString destination = printerName.isEmpty() ? pdf : printerName;
    try {
        if (parser.isSet(QStringLiteral("preview"))) {
            destination = QStringLiteral("preview");
            pages = preview(run);
        } else if (printerName.isEmpty()) {
            pages = run.writePdf(*pdfTarget, parser.isSet(QStringLiteral("pdf-plain"))
                                                 ? engine::PdfFlavour::Plain
                                                 : engine::PdfFlavour::Archival);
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
