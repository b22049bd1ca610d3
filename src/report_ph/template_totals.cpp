// The chamber's closing block in ppGroupFooterBand1: totals per status and the chamber pH legend.
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

using engine::Align;
using engine::mm;
using engine::mmRect;

namespace {

// Nests the legend table in the totals' summary band at 9.3 mm, below the sum frame, which ends at
// 4.5 mm. It prints once after each totals block's sum, with one legend row per record of the
// legend source.
void declareChamberLegend(engine::Band& totalsSummary, engine::DataSource& legend) {
    engine::SubReport& block =
        totalsSummary.addSubReport(QStringLiteral("ppSubReport4"), mmRect(0.0, 9.3, 284.3, 5.0),
                                   QStringLiteral("ppChildReport4"));
    block.keepTogether = true;
    engine::ChildReport& child = block.report();
    child.setDataSource(&legend);

    // The 13.2 mm title holds the silver "Legenda" bar (3.4 to 8.4 mm) and then a heading row
    // starting at 8.2 mm. Its two boxes overlap at 72.2 to 72.5 mm, so they share one border.
    engine::Band& title = child.title(QStringLiteral("ppTitleBand3"), mm(13.2));
    title.addShape(QStringLiteral("ppShape12"), mmRect(0.0, 3.4, 104.0, 5.0), filledBox(kSilver));
    title.addLabel(QStringLiteral("ppLabel2"), mmRect(1.3, 4.2, 13.2, 3.7),
                   QStringLiteral("Legenda"), boldText(9));
    title.addShape(QStringLiteral("ppShape13"), mmRect(0.0, 8.2, 72.5, 5.0));
    title.addLabel(QStringLiteral("ppLabel10"), mmRect(1.3, 9.3, 12.7, 3.2),
                   QStringLiteral("Descrição"), text(8));
    title.addShape(QStringLiteral("ppShape11"), mmRect(72.2, 8.2, 31.8, 5.0));
    // This heading is a data field, not fixed text, so the pH column's title comes from the legend
    // data.
    title.addDataText(QStringLiteral("ppDBText16"), mmRect(74.6, 9.3, 27.5, 3.2),
                      QStringLiteral("DESCRICAO_PH"), text(8, Align::Right));

    engine::Band& row = child.detail(QStringLiteral("ppDetailBand4"), mm(3.7));
    row.addShape(QStringLiteral("ppShape22"), mmRect(0.0, 0.0, 104.0, 3.7), openFrame());
    row.addDataText(QStringLiteral("ppDBText13"), mmRect(1.3, 0.3, 69.6, 2.9),
                    QStringLiteral("DESCRICAO"), text(7));
    // At 72.2 mm, this line carries the title's divider between ppShape13 and ppShape11 down
    // through every row.
    verticalLine(row, QStringLiteral("ppLine7"), mmRect(72.2, 0.0, 0.3, 3.7));
    row.addDataText(QStringLiteral("ppDBText14"), mmRect(74.6, 0.3, 27.5, 2.9),
                    QStringLiteral("PH"), text(7, Align::Right));
}

} // namespace

void declareChamberTotals(engine::Report& report, engine::DataSource& totals,
                          engine::DataSource& legend) {
    // The report's first group must be declared before this call, because the footer is attached
    // to it.
    engine::Group& group = *report.groups().front();
    // The footer is as tall as the 4.0 mm sub-report box it holds, and it grows with the block.
    engine::Band& footer = group.footer(QStringLiteral("ppGroupFooterBand1"), mm(4.0));
    engine::SubReport& block =
        footer.addSubReport(QStringLiteral("ppSubReport1"), mmRect(0.0, 0.0, 188.1, 4.0),
                            QStringLiteral("ppChildReport1"));
    block.keepTogether = true;
    engine::ChildReport& child = block.report();
    child.setDataSource(&totals);
    // Taller than a page, the block splits between rows under its caption, and its sum never
    // starts a page without a row.
    child.keepsTitleAndSumWithRows = true;

    // The top 6.9 mm of the title stay blank. The silver caption bar fills 6.9 to 13.2 mm, and the
    // Status/Quantidade headings fill 13.3 to 18.2 mm.
    engine::Band& title = child.title(QStringLiteral("ppTitleBand1"), mm(18.3));
    title.addShape(QStringLiteral("ppShape3"), mmRect(0.0, 6.9, 159.5, 6.3), filledBox(kSilver));
    title.addLabel(QStringLiteral("ppLabel1"), mmRect(1.9, 8.2, 36.8, 3.8),
                   QStringLiteral("Total de Meias Carcaças"), boldText(9));
    title.addShape(QStringLiteral("ppShape7"), mmRect(0.0, 13.3, 138.4, 4.9));
    title.addLabel(QStringLiteral("ppLabel8"), mmRect(1.9, 14.0, 8.1, 3.3),
                   QStringLiteral("Status"), text(8));
    title.addShape(QStringLiteral("ppShape8"), mmRect(138.4, 13.2, 21.2, 4.9));
    title.addLabel(QStringLiteral("ppLabel9"), mmRect(141.8, 14.0, 12.7, 2.9),
                   QStringLiteral("Quantidade"), text(7, Align::Right));

    // A row draws only vertical lines, at 0, 138.4 and 159.1 mm. Stacked rows therefore form the
    // table's sides and the Status/Quantidade divider, and the summary's open frame closes the
    // bottom.
    engine::Band& row = child.detail(QStringLiteral("ppDetailBand2"), mm(3.4));
    verticalLine(row, QStringLiteral("ppLine5"), mmRect(0.0, 0.0, 0.3, 3.4));
    verticalLine(row, QStringLiteral("ppLine1"), mmRect(138.4, 0.0, 0.3, 3.4));
    verticalLine(row, QStringLiteral("ppLine3"), mmRect(159.1, 0.0, 0.3, 3.4));
    row.addDataText(QStringLiteral("ppDBText1"), mmRect(1.9, 0.3, 136.5, 2.9),
                    QStringLiteral("STATUS"), text(7));
    row.addDataText(QStringLiteral("ppDBText4"), mmRect(141.8, 0.3, 12.2, 2.9),
                    QStringLiteral("QUANTIDADE"), text(7, Align::Right));

    // The 18.0 mm summary holds the sum frame (0 to 4.5 mm) and, from 9.3 mm, the legend block.
    engine::Band& summary = child.summary(QStringLiteral("ppSummaryBand2"), mm(18.0));
    summary.addShape(QStringLiteral("ppShape10"), mmRect(0.0, 0.0, 159.5, 4.5), openFrame());
    verticalLine(summary, QStringLiteral("ppLine2"), mmRect(138.4, 0.0, 0.3, 4.2));
    // The sum of QUANTIDADE over the block's rows, placed at 141.8 mm, under the row field
    // ppDBText4.
    summary.addSum(QStringLiteral("ppDBCalc1"), mmRect(141.8, 0.8, 12.2, 2.9),
                   QStringLiteral("QUANTIDADE"), text(7, Align::Right));
    // Must run after the summary exists, since the legend is placed inside it.
    declareChamberLegend(summary, legend);
}

} // namespace report_ph::layout
