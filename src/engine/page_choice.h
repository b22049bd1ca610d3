// The pages a print dialog chose, and the order in which they are sent to a printer or a PDF file.
#pragma once

#include <vector>

class QPrinter;

namespace engine {

// A range of pages (0 for either end: the report's first or last page) and its copies.
struct PageChoice {
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = true;

    // Every page once, in order: what a run without a print dialog writes.
    bool everyPageOnce() const { return fromPage == 0 && toPage == 0 && copies == 1; }
};

// What the print dialog set on `printer`: its page range, or every page; its copies, 1 when the
// printer makes them itself.
PageChoice pageChoiceOf(const QPrinter& printer);

// The pages to send, numbered from 1, in the order they print: the chosen range, kept within the
// report, `copies` times; collated copies repeat the whole range, others repeat each page.
std::vector<int> printOrder(int pageCount, const PageChoice& choice);

} // namespace engine
