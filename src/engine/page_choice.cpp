/*
 * Turns a print dialog's settings into a PageChoice, and a PageChoice into the list of page
 * numbers to send.
 */
#include "engine/page_choice.h"

#include <QPrinter>
#include <algorithm>

namespace engine {

PageChoice pageChoiceOf(const QPrinter& printer) {
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange) {
        choice.fromPage = printer.fromPage();
        choice.toPage = printer.toPage();
    }
    choice.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choice.collate = printer.collateCopies();
    return choice;
}

std::vector<int> printOrder(int pageCount, const PageChoice& choice) {
    const int first = std::max(1, choice.fromPage);
    // A toPage of 0 means the report's last page, and a toPage past the end is cut to it; a
    // fromPage below 1 means page 1.
    const int last = choice.toPage <= 0 ? pageCount : std::min(choice.toPage, pageCount);
    std::vector<int> order;
    if (first > last)
        return order;
    // For pages 2–3 with 2 copies, collated gives two rounds of one page each (2, 3, 2, 3), and
    // uncollated gives one round with each page twice (2, 2, 3, 3).
    const int each = choice.collate ? 1 : std::max(1, choice.copies);
    const int rounds = choice.collate ? std::max(1, choice.copies) : 1;
    for (int round = 0; round < rounds; ++round) {
        for (int page = first; page <= last; ++page)
            order.insert(order.end(), each, page);
    }
    return order;
}

} // namespace engine
