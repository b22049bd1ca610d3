// Sends a page model to a PDF file or to a printer, painting one page at a time.
#pragma once

#include "engine/page_model.h"
#include "engine/pdf_painter.h"

#include <QString>
#include <stdexcept>

class QPrinter;

namespace engine {

// Raised when the output cannot be written; the message names the file or printer.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes every page to `path` (fonts embedded as subsets, texts extractable). The pages go to a
// temporary file in the same folder, renamed over `path` once complete, so a failure leaves any
// earlier file as it was and no half-written one. PDF/A-2u unless options say Plain.
void writePdf(const PageModel& model, const QString& path, const PdfOptions& options = {});

// Prints every page (or pages from..to, numbered from 1) on the printer as set up by the caller.
void printPages(const PageModel& model, QPrinter& printer, int fromPage = 1, int toPage = 0);

} // namespace engine
