// Sends a page model to a PDF file or to a printer, painting one page at a time.
#pragma once

#include "engine/page_model.h"

#include <QString>
#include <stdexcept>
#include <vector>

class QPrinter;

namespace engine {

// Raised when the output cannot be written; the message names the file or printer.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes every page to `path` (fonts embedded as subsets, texts extractable). The pages go to a
// temporary file in the same folder, renamed over `path` once complete, so a failure leaves any
// earlier file as it was and no half-written one.
void writePdf(const PageModel& model, const QString& path);

// The pages to send, numbered from 1, in the order they print: fromPage..toPage (0 for either
// end: the report's first or last page), kept within the report, `copies` times; collated copies
// repeat the whole range, others repeat each page.
std::vector<int> printOrder(int pageCount, int fromPage, int toPage, int copies, bool collate);

// Prints the pages the printer was set up for (by the print dialog, say): its page range, or
// every page; its copies, made here when the printer does not make them itself.
void printPages(const PageModel& model, QPrinter& printer);

} // namespace engine
