/*
 * Runs `report`. It checks that exactly one output is chosen and that the options are valid. It
 * checks the printer or PDF target before the session is opened, then drives a PhReportRun to a
 * PDF file, the printer or the preview window. While pages are produced, a progress line is
 * rewritten in place on standard error, either from the start (--progress) or after a second. When
 * done, it prints a summary of pages, statements issued since the reset and seconds to standard
 * error, and the destination to standard output.
 */
#include "report_command.h"

#include "command_options.h"
#include "display.h"
#include "file_checks.h"
#include "forms/cancellable_work.h"
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "messages/user_messages.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "session/statement_counter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTextStream>
#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;

// Long reports tell their progress on standard error, one line rewritten in place.
constexpr qint64 kProgressAfterMilliseconds = 1000;

void chooseOutput(const QCommandLineParser& parser) {
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    // Counts the output options that are set; for example --pdf with --print gives 2 and is a
    // wrong call.
    const int outputs = int(pdf) + int(parser.isSet(QStringLiteral("print"))) +
                        int(parser.isSet(QStringLiteral("preview")));
    if (outputs != 1)
        wrongCall(userMessage(UserMessage::OneOutput));
    // Catches "--pdf=" given with an empty file name.
    if (pdf && parser.value(QStringLiteral("pdf")).isEmpty())
        wrongCall(userMessage(UserMessage::PdfNeedsFileName));
    if (!pdf && parser.isSet(QStringLiteral("pdf-plain")))
        wrongCall(userMessage(UserMessage::PdfPlainWithoutPdf));
    // A well-formed call that the session cannot serve, so it is a runtime_error, which main
    // reports with status 1 and no usage text.
    if (parser.isSet(QStringLiteral("preview")) && !displayAvailable())
        throw std::runtime_error(userMessage(UserMessage::PreviewWithoutDisplay).toStdString());
}

// The report in the preview window until the user closes it; the pages produced.
int preview(report_ph::PhReportRun& run, session::DBXConnection& connection) {
    // The data is opened before the window and closed only after Execute returns, that is once the
    // user has closed the preview.
    run.openData();
    // The readings of further openings are read while the preview shows the first pages.
    const forms::EventsDuringStatements alive(connection);
    forms::TCF_Preview7 window;
    window.Execute(run.ppRelatorio());
    run.closeData();
    // The page count is read from the viewer after the window is closed.
    return window.ppViewer1->pages().pageCount();
}

} // namespace

int runReportCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parseReportOptions(parser,
                       {
                           valueOption("signer", "N", QStringLiteral("0")),
                           switchOption("signatures-last-page"),
                           switchOption("no-collection-times"),
                           valueOption("pdf", "PDF"),
                           switchOption("pdf-plain"),
                           switchOption("print"),
                           switchOption("preview"),
                           // From the first page, else after a second.
                           switchOption("progress"),
                       },
                       arguments);
    chooseOutput(parser);
    report_ph::ReportParameters parameters = reportParametersOf(parser);
    const QString signer = parser.value(QStringLiteral("signer"));
    // Only "0" or "1" are accepted; "0" is the default.
    if (signer != QLatin1String("0") && signer != QLatin1String("1"))
        wrongCall(userMessage(UserMessage::InvalidSigner, {signer}));
    parameters.signatureItem = signer.toInt();
    parameters.signaturesOnLastPageOnly = parser.isSet(QStringLiteral("signatures-last-page"));
    parameters.printCollectionTimes = !parser.isSet(QStringLiteral("no-collection-times"));

    // Before any work: a print run needs a printer, a PDF run a place its file can go that
    // destroys nothing.
    const QString printerName = parser.isSet(QStringLiteral("print"))
                                    ? report_ph::PhReportRun::installedPrinterName()
                                    : QString();
    // Made absolute so the protected-file comparison and the echoed destination use the full path.
    const QString pdf = parser.isSet(QStringLiteral("pdf"))
                            ? QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath()
                            : QString();
    std::unique_ptr<engine::OutputFile> pdfTarget;
    // Checked before the session opens, so a bad target fails before any database work.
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
    // Captures the local clock, stream and flag by reference; the callback is only called while
    // this function runs.
    run.pageProduced = [&](int pass, int page) {
        if (!progressAtOnce && clock.elapsed() < kProgressAfterMilliseconds)
            return;
        progressShown = true;
        // The carriage return moves back to the start of the line, so each update overwrites the
        // previous one.
        err << '\r'
            << userMessage(UserMessage::Progress, {QString::number(pass), QString::number(page)})
            << Qt::flush;
    };
    // Statements issued while opening the session are excluded, so the summary counts only those
    // of the report.
    connection->statements().reset();
    int pages = 0;
    // The printer name for a print run, the PDF path otherwise; overwritten with "preview" in that
    // branch.
    QString destination = printerName.isEmpty() ? pdf : printerName;
    try {
        if (parser.isSet(QStringLiteral("preview"))) {
            destination = QStringLiteral("preview");
            pages = preview(run, *connection);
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
        // Ends the progress line so the error message main prints starts on a fresh line.
        if (progressShown) // the error goes on a line of its own
            err << '\n' << Qt::flush;
        throw;
    }
    if (progressShown)
        err << '\n';
    err << userMessage(UserMessage::ReportDone,
                       {QString::number(pages), QString::number(connection->statements().total()),
                        QString::number(double(clock.elapsed()) / 1000.0, 'f', 3)})
        << '\n';
    QTextStream(stdout) << destination << '\n';
    return 0;
}
