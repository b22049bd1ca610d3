/*
 * Sends a produced report to a printer or to a PDF file. useInstalledPrinter picks a printer when
 * one is installed. Otherwise askForPdfFile runs Qt's print dialog in PDF mode only to collect a
 * file name and a page range, which stay on the given QPrinter. writePdfFile then passes the
 * pages, the report's metadata and the chosen pages to engine::writePdf.
 */
#include "forms/print_target.h"

#include "engine/report.h"
#include "engine/report_output.h"
#include "messages/user_messages.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace forms {

bool useInstalledPrinter(QPrinter& printer) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        return false;
    // A null default printer falls back to the first listed one; for example, two printers and no
    // default give the first of the list.
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    printer.setPrinterName(chosen.isNull() ? printers.first().printerName() : chosen.printerName());
    return true;
}

QString askForPdfFile(QWidget* parent, QPrinter& printer, int pageCount) {
    // Qt's print dialog offers "Imprimir para arquivo (PDF)" alone when no printer is installed;
    // only the file's name and the pages are taken from it, the module writes the file itself.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Preselects R10.pdf in the home folder as the name the dialog opens with; the user may change
    // it.
    printer.setOutputFileName(QDir::home().filePath(QStringLiteral("R10.pdf")));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(messages::userMessage(messages::UserMessage::NoPrinterPdfFileCaption));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // With 0 the pages are not produced yet, so the dialog's own range bounds are left in place.
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QString path = printer.outputFileName();
    // A name typed without the extension gets it appended, so "relatorio" becomes "relatorio.pdf";
    // "X.PDF" is kept as typed because the test ignores case.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void writePdfFile(const engine::Report& report, const engine::PageModel& pages, const QString& path,
                  const engine::PageChoice& choice) {
    engine::PdfOptions options;
    // documentMetadata is optional; when it is unset, the options keep their default metadata.
    if (report.documentMetadata)
        options.metadata = report.documentMetadata(pages);
    options.pages = choice;
    engine::writePdf(pages, path, options);
}

} // namespace forms
