#include "engine/report_output.h"

#include "engine/page_painter.h"
#include "engine/pdf_painter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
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

void writePdf(const PageModel& model, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError("cannot create the PDF file " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    QByteArray document;
    try {
        document = pdfDocument(model);
    } catch (const OutputError& error) {
        throw OutputError("cannot write the PDF file " + path.toStdString() + ": " + error.what() +
                          "; no file was left in its place");
    }
    file.write(document);
    if (!file.commit())
        throw OutputError("cannot write the PDF file " + path.toStdString() + ": " +
                          file.errorString().toStdString() + "; no file was left in its place");
}

std::vector<int> printOrder(int pageCount, int fromPage, int toPage, int copies, bool collate) {
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? pageCount : std::min(toPage, pageCount);
    std::vector<int> order;
    if (first > last)
        return order;
    const int each = collate ? 1 : std::max(1, copies);
    const int rounds = collate ? std::max(1, copies) : 1;
    for (int round = 0; round < rounds; ++round) {
        for (int page = first; page <= last; ++page)
            order.insert(order.end(), each, page);
    }
    return order;
}

void printPages(const PageModel& model, QPrinter& printer) {
    const bool range = printer.printRange() == QPrinter::PageRange;
    // A printer that makes the copies itself gets each page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const std::vector<int> order =
        printOrder(model.pageCount(), range ? printer.fromPage() : 0, range ? printer.toPage() : 0,
                   copies, printer.collateCopies());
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
