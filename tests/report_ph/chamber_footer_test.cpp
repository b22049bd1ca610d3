// A chamber's totals and legend move to the next page as one block when they do not fit below the
// readings; the block is laid out again there, and prints the legend its first layout opened.
#include "report_run_fixture.h"
#include "session/statement_counter.h"

using namespace template_test;

namespace {

class ChamberFooterTest : public ReportRunTest, public ::testing::WithParamInterface<int> {
protected:
    // The pages of a run of the defaults, counting the legend statements it executes.
    engine::PageModel pagesCountingLegends(int& legends) {
        auto& statements = fixture_.connection().statements();
        statements.setTraceEnabled(true);
        statements.setTraceSink([&legends](const QString& line) {
            if (line.contains(QStringLiteral("'pH Aceito Maturacao'")))
                ++legends;
        });
        engine::PageModel model = pages();
        statements.setTraceSink({});
        statements.setTraceEnabled(false);
        return model;
    }
};

// The fixture's line has two chambers; the first takes the added carcasses. With none its footer
// fits below its readings; with 5, 31 or 58 it starts at the foot of a page and is laid out again,
// whole, on the next one.
TEST_P(ChamberFooterTest, OpensTheLegendOncePerChamberAndPrintsItWhereTheFooterLands) {
    addCarcasses(500, 100, GetParam());
    int legends = 0;
    const engine::PageModel model = pagesCountingLegends(legends);
    EXPECT_EQ(legends, 2);
    QList<int> footers = pagesWith(model, QStringLiteral("Total de Meias Carcaças"));
    footers.removeAll(pagesWith(model, QStringLiteral("Total Geral")).value(0));
    ASSERT_EQ(footers.size(), 2);
    for (int page : footers) {
        EXPECT_EQ(countText(model, page, QStringLiteral("Legenda")), 1) << "page " << page;
        EXPECT_EQ(countText(model, page, QStringLiteral("pH Aceito")) +
                      countText(model, page, QStringLiteral("pH Aceito Maturacao")),
                  1)
            << "page " << page;
        EXPECT_EQ(countText(model, page, QStringLiteral("UE - Uniao Europeia")), 1)
            << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Carcasses, ChamberFooterTest, ::testing::Values(0, 5, 31, 58));

} // namespace
