// The pages a print dialog's choice sends.
#include "engine/page_choice.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// One table row: choice is braced as {fromPage, toPage, copies, collate}, checked against a
// five-page document.
struct OrderCase {
    const char* name;
    engine::PageChoice choice;
    std::vector<int> expected;
};

// Lets a failing case print only its name.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PrintOrder, SendsTheChosenPagesInPrintOrder) {
    // The rows trace the edge cases. An empty choice gives every page. toPage 0 runs to the last
    // page. A range past page 5 is cut at 5, and one starting beyond it gives no pages. Zero
    // copies counts as one.
    EXPECT_EQ(engine::printOrder(5, GetParam().choice), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOrder,
    ::testing::Values(OrderCase{"everyPage", {}, {1, 2, 3, 4, 5}},
                      OrderCase{"range", {2, 4, 1, true}, {2, 3, 4}},
                      OrderCase{"fromOnly", {4, 0, 1, true}, {4, 5}},
                      OrderCase{"pastTheEnd", {4, 9, 1, true}, {4, 5}},
                      OrderCase{"beyondTheLastPage", {7, 9, 1, true}, {}},
                      OrderCase{"collatedCopies", {2, 3, 2, true}, {2, 3, 2, 3}},
                      OrderCase{"uncollatedCopies", {2, 3, 2, false}, {2, 2, 3, 3}},
                      OrderCase{"noCopiesIsOne", {2, 2, 0, false}, {2}}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return param.param.name; });

TEST(PageChoiceOf, TakesThePrintersRangeOnlyWhenOneWasChosen) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat); // makes no copies of its own
    printer.setFromTo(2, 3);
    printer.setCopyCount(3);
    printer.setCollateCopies(false);
    // Under the default print range the from/to set above is ignored and read as 0 to 0, while
    // copies and collate still come through.
    engine::PageChoice choice = engine::pageChoiceOf(printer);
    EXPECT_EQ(choice.fromPage, 0);
    EXPECT_EQ(choice.toPage, 0);
    EXPECT_EQ(choice.copies, 3);
    EXPECT_FALSE(choice.collate);
    // Only once a page range is chosen does pageChoiceOf take the printer's from and to pages.
    printer.setPrintRange(QPrinter::PageRange);
    choice = engine::pageChoiceOf(printer);
    EXPECT_EQ(choice.fromPage, 2);
    EXPECT_EQ(choice.toPage, 3);
}

} // namespace
