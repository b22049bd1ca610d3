#include "engine/report_output.h"

#include "engine/page_painter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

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
        throw OutputError("cannot write the PDF file " + target.path().toStdString() + ": " +
                          error.what() + "; nothing was written");
    }
    // The bytes exist before the temporary file does, so a stop meanwhile leaves nothing behind.
    target.replaceWith(document);
}

void printPages(const PageModel& model, QPrinter& printer, int fromPage, int toPage) {
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? model.pageCount() : std::min(toPage, model.pageCount());
    printer.setFullPage(true);
    printer.setDocName(model.documentName);
    printer.setPageLayout(layoutOf(model));
    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError("cannot start printing on " + printer.printerName().toStdString());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        paintPage(model, page - 1, painter);
    }
    painter.end();
}

} // namespace engine
