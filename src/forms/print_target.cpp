#include "forms/print_target.h"

#include "engine/report.h"
#include "engine/report_output.h"
#include "messages/user_messages.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace forms {

bool useInstalledPrinter(QPrinter& printer) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        return false;
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    printer.setPrinterName(chosen.isNull() ? printers.first().printerName() : chosen.printerName());
    return true;
}

QString askForPdfFile(QWidget* parent) {
    using messages::UserMessage;
    QString path = QFileDialog::getSaveFileName(
        parent, messages::userMessage(UserMessage::NoPrinterPdfFileCaption),
        QDir::home().filePath(QStringLiteral("R10.pdf")),
        messages::userMessage(UserMessage::PdfFileFilter));
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void writePdfFile(const engine::Report& report, const engine::PageModel& pages,
                  const QString& path) {
    engine::PdfOptions options;
    if (report.documentMetadata)
        options.metadata = report.documentMetadata(pages);
    engine::writePdf(pages, path, options);
}

} // namespace forms
