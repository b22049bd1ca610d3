/*
 * Sends a laid-out page model either to a PDF file or to a printer. PdfFile feeds pages to a PDF
 * writer whose bytes go straight into an output file: begun when it is built, committed after
 * finish(). Each writer step runs through assemble(), which passes file errors on and turns font
 * or compressor failures into a failed file. The printer path sets a full-page layout of the
 * model's size and paints the chosen pages one by one.
 */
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
    // Model sizes are in hundredths of a millimetre, so 21000 by 29700 gives a 210 by 297 mm page.
    const QSizeF size(model.pageWidth / 100.0, model.pageHeight / 100.0);
    const bool landscape = size.width() > size.height();
    // QPageSize is given the portrait dimensions and the orientation carries the landscape; a
    // square page counts as portrait.
    const QSizeF portrait = landscape ? size.transposed() : size;
    const QPageSize pageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

PdfFile::PdfFile(OutputFile& target, PdfFlavour flavour)
    : target_(target), writer_([&target](QByteArrayView bytes) { target.write(bytes); }, flavour) {
    target_.begin();
}

template <class Step> void PdfFile::assemble(Step&& step) {
    try {
        step();
    } catch (const OutputFileError&) {
        // File errors pass through unchanged so the caller sees the output file's own failure.
        throw;
    } catch (const OutputError& error) {
        // A font or the compressor failed: the detail is for the developers' log.
        qWarning("r10ph: the PDF file %s was not assembled: %s", qPrintable(target_.path()),
                 error.what());
        target_.fail(messages::userMessage(messages::UserMessage::PdfNotAssembled));
    }
}

void PdfFile::page(const PageModel& model, int index, const std::vector<std::size_t>& later) {
    assemble([&] { writer_.page(model, index, later); });
}

void PdfFile::settled(const PageModel& model, int index, std::size_t item, const PageItem& text) {
    assemble([&] { writer_.settled(model, index, item, text); });
}

void PdfFile::finish(const PageModel& model, const DocumentMetadata& metadata) {
    assemble([&] { writer_.finish(model, metadata); });
    target_.commit();
}

void writePdf(const PageModel& model, const QString& path, const PdfOptions& options) {
    OutputFile target(path);
    writePdf(model, target, options);
}

void writePdf(const PageModel& model, OutputFile& target, const PdfOptions& options) {
    PdfFile file(target, options.flavour);
    for (const int number : printOrder(model.pageCount(), options.pages))
        file.page(model, number - 1, {});
    file.finish(model, options.metadata);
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
        // The first page is already open once the painter begins, so only later pages start a new
        // one.
        if (i > 0)
            printer.newPage();
        paintPage(model, order[i] - 1, painter);
    }
    painter.end();
}

} // namespace engine
