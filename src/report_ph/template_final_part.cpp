// The final part in ppSummaryBand1: grand total, general pH legend and disqualification reasons.
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

using engine::Align;
using engine::mm;
using engine::mmRect;

namespace {

void declareGeneralLegend(engine::Band& grandTotalSummary, engine::DataSource& generalLegend) {
    engine::SubReport& block =
        grandTotalSummary.addSubReport(QStringLiteral("ppSubReport7"), mmRect(0.0, 7.1, 284.3, 5.0),
                                       QStringLiteral("ppChildReport7"));
    engine::ChildReport& child = block.report();
    child.setDataSource(&generalLegend);

    engine::Band& title = child.title(QStringLiteral("ppTitleBand5"), mm(9.3));
    verticalLine(title, QStringLiteral("ppLine15"), mmRect(0.0, 0.0, 0.2, 9.3));
    verticalLine(title, QStringLiteral("ppLine17"), mmRect(72.1, 0.0, 0.2, 9.3));
    verticalLine(title, QStringLiteral("ppLine16"), mmRect(110.2, 0.0, 0.2, 9.3));
    title.addShape(QStringLiteral("ppShape44"), mmRect(0.2, 0.0, 110.2, 4.4), filledBox(kSilver));
    title.addLabel(QStringLiteral("ppLabel46"), mmRect(1.3, 0.7, 13.2, 3.7),
                   QStringLiteral("Legenda"), boldText(9));
    title.addLabel(QStringLiteral("ppLabel45"), mmRect(1.3, 5.0, 25.9, 3.7),
                   QStringLiteral("Descrição ph Aceito"), text(8));
    // Its right edge at 104.8 + 3.4 = 108.2 mm lines up with the right-aligned PH values of the
    // rows (74.6 + 33.7 = 108.3 mm).
    title.addLabel(QStringLiteral("pplblDescrPH"), mmRect(104.8, 4.5, 3.4, 3.7),
                   QStringLiteral("PH"), text(8, Align::Right));

    engine::Band& row = child.detail(QStringLiteral("ppDetailBand8"), mm(4.2));
    row.addShape(QStringLiteral("ppShape45"), mmRect(0.0, 0.0, 110.4, 4.2), openFrame());
    // Shortened in the middle, a long description keeps its " com Maturação" or " sem Maturação".
    row.addDataText(QStringLiteral("ppDBText34"), mmRect(1.3, 0.5, 69.6, 2.9),
                    QStringLiteral("DESCRICAO"), text(7).elidedInMiddle());
    verticalLine(row, QStringLiteral("ppLine14"), mmRect(72.2, 0.0, 0.2, 4.2));
    verticalLine(row, QStringLiteral("ppLine19"), mmRect(110.2, 0.0, 0.2, 4.2));
    row.addDataText(QStringLiteral("ppDBText35"), mmRect(74.6, 0.5, 33.7, 2.9),
                    QStringLiteral("PH"), text(7, Align::Right));
}

// A child report with one row per grandTotal record under a 19.3 mm title. The title holds the
// full-width "Total Geral" bar, the "Total de Meias Carcaças" heading and the Status (0–137.8 mm)
// and Quantidade (137.8–159.5 mm) column headers.
void declareGrandTotal(engine::Band& summary, engine::DataSource& grandTotal,
                       engine::DataSource& generalLegend) {
    engine::SubReport& block =
        summary.addSubReport(QStringLiteral("ppSubReport6"), mmRect(0.0, 0.0, 284.3, 5.3),
                             QStringLiteral("ppChildReport6"));
    engine::ChildReport& child = block.report();
    child.setDataSource(&grandTotal);

    engine::Band& title = child.title(QStringLiteral("ppTitleBand4"), mm(19.3));
    title.addShape(QStringLiteral("ppShape37"), mmRect(0.3, 0.3, 284.0, 4.8),
                   filledBox(kSilver, kSilver));
    title.addLabel(QStringLiteral("ppLabel41"), mmRect(109.8, 0.8, 16.1, 4.0),
                   QStringLiteral("Total Geral"), boldText(9, Align::Center));
    title.addShape(QStringLiteral("ppShape39"), mmRect(0.0, 7.9, 159.5, 6.3), filledBox(kSilver));
    title.addLabel(QStringLiteral("ppLabel44"), mmRect(1.9, 9.3, 36.8, 3.8),
                   QStringLiteral("Total de Meias Carcaças"), boldText(9));
    title.addShape(QStringLiteral("ppShape38"), mmRect(0.0, 14.3, 137.8, 5.0));
    title.addLabel(QStringLiteral("ppLabel43"), mmRect(1.9, 15.2, 8.1, 3.3),
                   QStringLiteral("Status"), text(8));
    title.addShape(QStringLiteral("ppShape40"), mmRect(137.8, 14.3, 21.7, 5.0));
    title.addLabel(QStringLiteral("ppLabel42"), mmRect(141.8, 15.3, 12.7, 2.9),
                   QStringLiteral("Quantidade"), text(7, Align::Right));

    engine::Band& row = child.detail(QStringLiteral("ppDetailBand7"), mm(4.0));
    // Row lines at 0, 137.6 and 159.1 mm continue the edges of the header cells drawn at 0, 137.8
    // and 159.5 mm.
    verticalLine(row, QStringLiteral("ppLine10"), mmRect(0.0, 0.0, 0.3, 4.0));
    verticalLine(row, QStringLiteral("ppLine11"), mmRect(137.6, 0.0, 0.3, 4.0));
    verticalLine(row, QStringLiteral("ppLine12"), mmRect(159.1, 0.0, 0.3, 4.0));
    row.addDataText(QStringLiteral("ppDBText32"), mmRect(1.9, 0.3, 134.5, 2.9),
                    QStringLiteral("STATUS"), text(7));
    row.addDataText(QStringLiteral("ppDBTextTotalGeral"), mmRect(142.3, 0.4, 12.2, 2.9),
                    QStringLiteral("QUANTIDADE"), text(7, Align::Right));

    // 12.2 mm holds the 4.5 mm total frame and the legend subreport placed at 7.1 mm with a height
    // of 5.0 mm (7.1 + 5.0 = 12.1).
    engine::Band& total = child.summary(QStringLiteral("ppSummaryBand4"), mm(12.2));
    total.addShape(QStringLiteral("ppShape41"), mmRect(0.0, 0.0, 159.3, 4.5), openFrame());
    verticalLine(total, QStringLiteral("ppLine13"), mmRect(137.7, 0.0, 0.3, 4.2));
    // Every record carries the same total; the band prints it from the record it ends on.
    total.addDataText(QStringLiteral("ppDBText31"), mmRect(142.3, 0.8, 12.2, 2.9),
                      QStringLiteral("QTDE_TOTAL"), text(7, Align::Right));
    declareGeneralLegend(total, generalLegend);
}

void declareReasons(engine::Band& summary, engine::DataSource& reasons) {
    engine::SubReport& block =
        summary.addSubReport(QStringLiteral("ppSubReport5"), mmRect(0.0, 6.1, 284.3, 5.3),
                             QStringLiteral("ppChildReport5"));
    // Follows ppSubReport6, so its position depends on how far the grand total and its nested
    // legend grow, and is kept together as one block.
    block.keepTogether = true;
    block.shiftRelativeTo = QStringLiteral("ppSubReport6");
    engine::ChildReport& child = block.report();
    child.setDataSource(&reasons);

    engine::Band& title = child.title(QStringLiteral("ppTitleBand2"), mm(14.6));
    title.addLabel(QStringLiteral("ppLabel33"), mmRect(0.5, 1.9, 38.6, 3.8),
                   QStringLiteral("Motivo Desclassificações"), boldText(9));
    title.addShape(QStringLiteral("ppShape28"), mmRect(0.3, 7.1, 166.2, 7.4),
                   filledBox(kLightGrey));
    title.addShape(QStringLiteral("ppShape32"), mmRect(14.3, 7.1, 0.3, 7.4));
    title.addShape(QStringLiteral("ppShape29"), mmRect(148.4, 7.1, 0.3, 7.4));
    title.addLabel(QStringLiteral("ppLabel34"), mmRect(1.3, 9.8, 11.1, 3.4),
                   QStringLiteral("Código"), text(8, Align::Right));
    title.addLabel(QStringLiteral("ppLabel32"), mmRect(16.7, 9.8, 12.6, 3.3),
                   QStringLiteral("Descrição"), text(8));
    title.addLabel(QStringLiteral("ppLabel31"), mmRect(150.0, 10.1, 14.6, 3.2),
                   QStringLiteral("Quantidade"), text(8, Align::Right));

    engine::Band& row = child.detail(QStringLiteral("ppDetailBand6"), mm(4.8));
    row.addShape(QStringLiteral("ppShape33"), mmRect(0.3, 0.0, 14.6, 4.8));
    row.addShape(QStringLiteral("ppShape35"), mmRect(14.3, 0.0, 134.4, 4.8));
    row.addShape(QStringLiteral("ppShape34"), mmRect(148.4, 0.0, 18.0, 4.8));
    row.addDataText(QStringLiteral("ppDBText30"), mmRect(1.6, 0.5, 10.8, 3.4),
                    QStringLiteral("CODIGO"), text(8, Align::Right));
    row.addDataText(QStringLiteral("ppDBText29"), mmRect(16.7, 0.5, 128.9, 3.4),
                    QStringLiteral("DESCRICAO"), text(8));
    row.addDataText(QStringLiteral("ppDBText28"), mmRect(151.6, 0.5, 11.4, 3.4),
                    QStringLiteral("QTDE"), text(8, Align::Right));

    engine::Band& total = child.summary(QStringLiteral("ppSummaryBand3"), mm(10.6));
    total.addShape(QStringLiteral("ppShape36"), mmRect(0.3, 0.0, 166.2, 4.8));
    total.addLabel(QStringLiteral("ppLabel39"), mmRect(5.8, 0.8, 6.6, 3.4), QStringLiteral("Total"),
                   boldText(8));
    // The total is summed by the report over the QTDE of the printed rows; the grand total instead
    // prints QTDE_TOTAL from a record.
    total.addSum(QStringLiteral("ppDBCalc2"), mmRect(145.8, 0.8, 17.2, 3.2), QStringLiteral("QTDE"),
                 text(8, Align::Right));
}

// The filter lists the page header had to shorten, printed whole once after the totals and
// legends; its child report has no records, only the title band.
void declareFilters(engine::Band& summary, engine::DataSource& noRecords) {
    engine::SubReport& block =
        summary.addSubReport(QStringLiteral("ppSubReportFiltros"), mmRect(0.0, 12.2, 284.3, 5.0),
                             QStringLiteral("ppChildReportFiltros"));
    // Hidden unless the print-time logic turns it on.
    block.visible = false;
    engine::ChildReport& child = block.report();
    child.setDataSource(&noRecords);

    engine::Band& title = child.title(QStringLiteral("ppTitleBandFiltros"), mm(20.0));
    title.addShape(QStringLiteral("ppShapeFiltros"), mmRect(0.0, 2.0, 159.5, 6.3),
                   filledBox(kSilver));
    title.addLabel(QStringLiteral("ppLabelFiltros"), mmRect(1.9, 3.3, 13.0, 3.8),
                   QStringLiteral("Filtros"), boldText(9));
    // Wrapped, so a long list takes more lines. The list column starts at 28 mm and is 284.3 − 1.0
    // − 28.0 = 255.3 mm wide, ending 1 mm inside the band's width.
    const engine::TextStyle list = text(8).wrapped();
    constexpr double kListLeft = 28.0;
    constexpr double kListWidth = 284.3 - 1.0 - kListLeft;
    struct Row {
        const char* caption;
        const char* captionText;
        double captionLeft;
        const char* list;
        double top;
    };
    // Each caption box runs from captionLeft to 27.0 mm and is right-aligned, so every caption
    // ends 1 mm before the lists. For example, "Lote:" at 19.9 mm gets a box 7.1 mm wide.
    const Row rows[] = {
        {"ppLabelFiltroProcedencia", "Habilitação:", 10.9, "ppLblFiltroProcedencia", 9.3},
        {"ppLabelFiltroLote", "Lote:", 19.9, "ppLblFiltroLote", 13.3},
        {"ppLabelFiltroCamara", "Câmara:", 15.9, "ppLblFiltroCamara", 17.3}};
    // Holds the previous row's list label. The first caption follows nothing; each later caption
    // follows the list above it, so rows below move down when a wrapped list grows taller.
    const char* above = nullptr;
    for (const Row& row : rows) {
        engine::Label& caption =
            title.addLabel(QString::fromLatin1(row.caption),
                           mmRect(row.captionLeft, row.top, 27.0 - row.captionLeft, 3.4),
                           QString::fromUtf8(row.captionText), boldText(8, Align::Right));
        if (above != nullptr)
            caption.shiftRelativeTo = QString::fromLatin1(above);
        title.addLabel(QString::fromLatin1(row.list), mmRect(kListLeft, row.top, kListWidth, 3.3),
                       QString(), list);
        above = row.list;
    }
}

} // namespace

// Builds the report summary in this order: grand total at 0 mm, reasons at 6.1 mm and the hidden
// filter lists at 12.2 mm. The reasons block is tied to ppSubReport6 rather than only to its own
// offset.
void declareFinalPart(engine::Report& report, engine::DataSource& grandTotal,
                      engine::DataSource& generalLegend, engine::DataSource& reasons,
                      engine::DataSource& noRecords) {
    engine::Band& summary = report.summary(QStringLiteral("ppSummaryBand1"), mm(11.9));
    // The final part always starts on a page of its own, after the last chamber group.
    summary.newPage = true;
    declareGrandTotal(summary, grandTotal, generalLegend);
    declareReasons(summary, reasons);
    declareFilters(summary, noRecords);
}

} // namespace report_ph::layout
