#include "engine/report_output.h"

#include "engine/page_choice.h"
#include "engine/page_painter.h"
#include "messages/user_messages.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace engine {

namespace {

QPageLayout layoutOf(const PageModel& model) {
    const QSizeF size(model.pageWidth / 100.0, model.pageHeight / 100.0);
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    const QPageSize pageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void writePdf(const PageModel& model, const QString& path, const PdfOptions& options) {
    OutputFile target(path);
    writePdf(model, target, options);
}

void writePdf(const PageModel& model, OutputFile& target, const PdfOptions& options) {
    QByteArray document;
    try {
        document = pdfDocument(model, options);
    } catch (const OutputError& error) {
        // A font or the compressor failed: the detail is for the developers' log.
        qWarning("r10ph: the PDF file %s was not assembled: %s", qPrintable(target.path()),
                 error.what());
        target.fail(messages::userMessage(messages::UserMessage::PdfNotAssembled));
    }
    // The bytes exist before the temporary file does, so a stop meanwhile leaves nothing behind.
    target.replaceWith(document);
}

void printPages(const PageModel& model, QPrinter& printer) {
    const std::vector<int> order = printOrder(model.pageCount(), pageChoiceOf(printer));
    printer.setFullPage(true);
    printer.setDocName(model.documentName);
    printer.setPageLayout(layoutOf(model));
    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError("cannot start printing on " + printer.printerName().toStdString());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(model, order[i] - 1, painter);
    }
    painter.end();
}

} // namespace engine
