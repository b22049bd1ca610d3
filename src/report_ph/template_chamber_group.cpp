// The chamber group ppGroup1: its header ppGroupHeaderBand1 and the lot list ppSubReport2.
#include "report_ph/template_blocks.h"

#include <algorithm>

namespace report_ph::layout {

using engine::Align;
using engine::mm;
using engine::mmRect;

namespace {

const QString kDateTimeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");

void addDateTime(engine::Band& band, const QString& name, engine::Rect box, const QString& field) {
    band.addDataText(name, box, field, text(8)).displayFormat = kDateTimeFormat;
}

// Lot numbers of the opening in 7 columns, filled left to right and then row by row; on a header
// repeated on a further page, the print-time logic may cut the list short and say so below it.
void declareLotList(engine::Band& header, engine::DataSource& lots) {
    engine::SubReport& list =
        header.addSubReport(QStringLiteral("ppSubReport2"), mmRect(231.5, 9.8, 47.9, 4.0),
                            QStringLiteral("ppChildReport2"));
    engine::ChildReport& child = list.report();
    child.setDataSource(&lots);
    engine::Band& detail = child.detail(QStringLiteral("ppDetailBand3"), mm(4.8));
    detail.stretch = false;
    detail
        .addDataText(QStringLiteral("ppDBText18"), {}, QStringLiteral("LOTE"),
                     text(7, Align::Right))
        .blankWhenZero = true;
    fitLotColumns(child, 3);
    // Under the two rows of a shortened list, from below "Identificação dos Lotes:" to the frame.
    engine::Band& summary = child.summary(QStringLiteral("ppSummaryBandLotes"), mm(4.0));
    summary.addLabel(QStringLiteral("ppLblLotesOmitidos"), mmRect(196.3 - 231.5, 0.3, 87.0, 3.4),
                     QString(), text(7));
}

} // namespace

void fitLotColumns(engine::ChildReport& lotList, int digits) {
    engine::ColumnLayout& columns = lotList.columns;
    columns.order = engine::ColumnOrder::LeftToRight;
    engine::Element& field = *lotList.findElement(QStringLiteral("ppDBText18"));
    if (digits <= 3) {
        // The designed columns. A three-digit lot number (about 4.1 mm at 7 pt) would be cut in
        // the 3.2 mm the template gives it: its box takes 4.8 mm, widened to the left so that the
        // numbers keep their right edge.
        columns.count = 7;
        columns.width = mm(5.6);
        columns.offsets = {mm(3.8), mm(9.4), mm(15.0), mm(20.6), mm(26.2), mm(31.8), mm(37.3)};
        field.rect = mmRect(-0.8, 0.5, 4.8, 3.4);
        return;
    }
    // Longer numbers (the host keeps six digits) get columns as wide as they need, with a gap of
    // 1 mm, as many as fit between the list's left edge and the header frame.
    constexpr double kDigitWidth = 1.38; // a digit of Arial 7 pt, rounded up
    constexpr double kGap = 1.0;
    constexpr double kRoom = 284.3 - 1.0 - 231.5;
    const double box = digits * kDigitWidth + 0.3;
    const double pitch = box + kGap;
    const int count = std::min(7, static_cast<int>((kRoom - kGap) / pitch));
    columns.count = count;
    columns.width = mm(pitch);
    columns.offsets.clear();
    for (int i = 0; i < count; ++i)
        columns.offsets.push_back(mm(kGap + i * pitch));
    field.rect = mmRect(0.0, 0.5, box, 3.4);
}

void declareChamberGroup(engine::Report& report, engine::DataSource& lots) {
    engine::Group& group = report.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ID_CAMARA"));
    group.newPage = true;
    group.reprintHeader = true;
    engine::Band& band = group.header(QStringLiteral("ppGroupHeaderBand1"), mm(21.7));

    // Follows the band's height, which the print-time logic sets.
    band.addShape(QStringLiteral("ppShape5"), mmRect(0.0, 0.0, 284.3, 21.7)).stretchWithBand = true;
    band.addShape(QStringLiteral("ppShape9"), mmRect(0.3, 0.3, 244.5, 4.8),
                  filledBox(kSilver, kSilver));
    band.addLabel(QStringLiteral("ppLabel3"), mmRect(4.0, 0.8, 12.7, 3.7),
                  QStringLiteral("Câmara:"), boldText(9));
    band.addDataText(QStringLiteral("ppDBText8"), mmRect(17.5, 0.8, 79.4, 3.7),
                     QStringLiteral("DESCRICAO_CAMARA"), boldText(9));
    band.addShape(QStringLiteral("ppShape23"), mmRect(243.7, 0.0, 40.5, 5.0),
                  filledBox(engine::kBlack));
    engine::TextStyle maturation = boldText(9, Align::Center);
    maturation.color = engine::kWhite;
    band.addDataText(QStringLiteral("ppDBText5"), mmRect(244.5, 0.5, 38.6, 3.7),
                     QStringLiteral("DESC_MATURACA"), maturation);

    band.addLabel(QStringLiteral("ppLabel5"), mmRect(7.1, 5.8, 19.3, 3.2),
                  QStringLiteral("Fechamento:"), boldText(8, Align::Right));
    addDateTime(band, QStringLiteral("ppDBText2"), mmRect(27.2, 5.8, 40.5, 3.2),
                QStringLiteral("DATA_FECHAMENTO_CAMARA"));
    band.addLabel(QStringLiteral("ppLabel6"), mmRect(12.2, 9.5, 14.3, 3.2),
                  QStringLiteral("Abertura:"), boldText(8, Align::Right));
    addDateTime(band, QStringLiteral("ppDBText3"), mmRect(27.3, 9.5, 40.5, 3.2),
                QStringLiteral("DATA_ABERTURA_CAMARA"));
    band.addLabel(QStringLiteral("ppLabel23"), mmRect(0.3, 13.5, 26.2, 3.2),
                  QStringLiteral("Data Início Coleta:"), boldText(8, Align::Right));
    addDateTime(band, QStringLiteral("ppDBText19"), mmRect(27.3, 13.5, 40.5, 3.2),
                QStringLiteral("DATA_INICIO_COLETA"));
    band.addLabel(QStringLiteral("ppLabel24"), mmRect(0.0, 17.4, 26.5, 3.2),
                  QStringLiteral("Data Final Coleta:"), boldText(8, Align::Right));
    addDateTime(band, QStringLiteral("ppDBText20"), mmRect(27.3, 17.4, 40.5, 3.2),
                QStringLiteral("DATA_FIM_COLETA"));
    band.addLabel(QStringLiteral("ppLabel11"), mmRect(69.6, 17.2, 16.4, 3.4),
                  QStringLiteral("Total Horas:"), boldText(8));
    band.addDataText(QStringLiteral("ppDBText33"), mmRect(87.2, 17.4, 40.5, 3.2),
                     QStringLiteral("TOTAL_HORAS"), text(8));

    band.addLabel(QStringLiteral("ppLabel18"), mmRect(196.3, 5.7, 47.4, 3.4),
                  QStringLiteral("Número de Carcaças na Câmara:"), boldText(8));
    band.addDataText(QStringLiteral("ppDBText17"), mmRect(245.8, 5.7, 17.5, 3.4),
                     QStringLiteral("TOTAL_CABECAS_CAMARA"), text(8, Align::Right))
        .blankWhenZero = true;
    band.addLabel(QStringLiteral("ppLabel19"), mmRect(196.3, 10.4, 33.9, 3.4),
                  QStringLiteral("Identificação dos Lotes:"), boldText(8));
    declareLotList(band, lots);
}

} // namespace report_ph::layout
