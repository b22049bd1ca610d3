// Sends a page model to a PDF file or to a printer, painting one page at a time.
#pragma once

#include "engine/output_file.h"
#include "engine/page_model.h"
#include "engine/pdf_painter.h"

#include <QString>

class QPrinter;

namespace engine {

// A PDF file written page by page while a run lays the pages out (Report::run(dotsPerInch, file)),
// then finish(): whole or not at all, as writePdf. The temporary file is made at once; until
// finish() returns, a failure or the end of the OutputFile removes it and the name keeps what it
// held. Raises OutputFileError.
class PdfFile : public PageSink {
public:
    PdfFile(OutputFile& target, PdfFlavour flavour);

    void page(const PageModel& model, int index, const std::vector<std::size_t>& later) override;
    void settled(const PageModel& model, int index, std::size_t item,
                 const PageItem& text) override;
    void finish(const PageModel& model, const DocumentMetadata& metadata);

private:
    // Runs a step of the writer; a font or the compressor failing fails the file.
    template <class Step> void assemble(Step&& step);

    OutputFile& target_;
    PdfWriter writer_;
};

// Writes every page to `path` (fonts embedded as subsets, texts extractable; PDF/A-2u unless the
// options say Plain), whole or not at all and never through a link (OutputFile): a failure raises
// OutputFileError and leaves any earlier file as it was.
void writePdf(const PageModel& model, const QString& path, const PdfOptions& options = {});
// The same to a target checked before the pages were produced.
void writePdf(const PageModel& model, OutputFile& target, const PdfOptions& options = {});

// Prints the pages the printer was set up for (by the print dialog, say): its page range, or
// every page; its copies, made here when the printer does not make them itself.
void printPages(const PageModel& model, QPrinter& printer);

} // namespace engine
