#include "engine/report_output.h"

#include "engine/page_painter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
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

void writePdf(const PageModel& model, const QString& path, int dotsPerInch) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError("cannot create the PDF file " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(dotsPerInch);
        writer.setTitle(model.documentName);
        writer.setCreator(QStringLiteral("r10ph"));
        writer.setPageLayout(layoutOf(model));
        QPainter painter;
        if (!painter.begin(&writer))
            throw OutputError("cannot start painting the PDF file " + path.toStdString());
        for (int page = 0; page < model.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            paintPage(model, page, painter);
        }
        painter.end();
    }
    if (!file.commit())
        throw OutputError("cannot write the PDF file " + path.toStdString() + ": " +
                          file.errorString().toStdString() + "; no file was left in its place");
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
