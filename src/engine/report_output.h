// Sends a page model to a PDF file or to a printer, painting one page at a time.
#pragma once

#include "engine/output_file.h"
#include "engine/page_model.h"
#include "engine/pdf_painter.h"

#include <QString>

class QPrinter;

namespace engine {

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
