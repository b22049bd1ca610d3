// The page header ppHeaderBand1: logo, title, the filter block and the "R10" mark.
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

using engine::Align;
using engine::mmRect;

// The filter texts wrap inside the filter frame, up to 1 mm before its right edge.
constexpr double kFilterLeft = 28.0;
constexpr double kFilterWidth = 284.3 - 1.0 - kFilterLeft;

void declarePageHeader(engine::Report& report) {
    engine::Band& band = report.pageHeader(QStringLiteral("ppHeaderBand1"), engine::mm(47.6));
    // Long filter lists grow the header (and the frame around them) instead of running off the
    // paper.
    band.stretch = true;
    band.addImage(QStringLiteral("ppImage1"), mmRect(0.0, 1.1, 45.0, 16.4));
    band.addLabel(QStringLiteral("ppLabel12"), mmRect(186.3, 11.1, 97.4, 5.8),
                  QStringLiteral("Registro de pH em Meias Carcaças"), boldText(14, Align::Right));
    band.addShape(QStringLiteral("ppShape30"), mmRect(0.0, 17.7, 284.3, 29.9)).stretchWithBand =
        true;

    band.addLabel(QStringLiteral("ppLabel13"), mmRect(2.1, 18.8, 24.9, 3.4),
                  QStringLiteral("Linha Produção:"), boldText(8, Align::Right));
    band.addDataText(QStringLiteral("ppDBText6"), mmRect(28.0, 18.8, 105.3, 3.4),
                     QStringLiteral("DESCRICAO_LINHA"), text(8));
    band.addLabel(QStringLiteral("ppLabel14"), mmRect(5.3, 22.8, 21.7, 3.4),
                  QStringLiteral("Data do Abate:"), boldText(8, Align::Right));
    band.addDataText(QStringLiteral("ppDBText10"), mmRect(28.0, 22.8, 27.0, 3.4),
                     QStringLiteral("DATA_ABATE"), text(8))
        .displayFormat = QStringLiteral("dd/mm/yyyy");

    // Each filter's caption keeps its place beside its list, which the lists above push down. A
    // list takes at most two lines; the print-time logic shortens a longer one, which then prints
    // whole in the "Filtros" section at the end of the report.
    const engine::TextStyle filter = text(8).wrapped().atMostLines(2);
    band.addLabel(QStringLiteral("ppLabel25"), mmRect(10.9, 26.7, 16.1, 3.4),
                  QStringLiteral("Habilitação:"), boldText(8, Align::Right));
    band.addLabel(QStringLiteral("ppLblProcedencia"), mmRect(kFilterLeft, 26.7, kFilterWidth, 3.3),
                  QStringLiteral("LblProcedencia"), filter);
    band.addLabel(QStringLiteral("ppLabel26"), mmRect(19.9, 30.7, 6.8, 3.3),
                  QStringLiteral("Lote:"), boldText(8, Align::Right))
        .shiftRelativeTo = QStringLiteral("ppLblProcedencia");
    band.addLabel(QStringLiteral("ppLblLote"), mmRect(kFilterLeft, 30.7, kFilterWidth, 3.3),
                  QStringLiteral("LblLote"), filter);
    band.addLabel(QStringLiteral("ppLabel27"), mmRect(15.9, 34.4, 11.1, 3.3),
                  QStringLiteral("Câmara:"), boldText(8, Align::Right))
        .shiftRelativeTo = QStringLiteral("ppLblLote");
    band.addLabel(QStringLiteral("ppLblCamara"), mmRect(kFilterLeft, 34.4, kFilterWidth, 3.3),
                  QStringLiteral("LblCamara"), filter);
    band.addLabel(QStringLiteral("ppLabel16"), mmRect(14.3, 38.1, 12.7, 3.4),
                  QStringLiteral("Situação:"), boldText(8))
        .shiftRelativeTo = QStringLiteral("ppLblCamara");
    band.addDataText(QStringLiteral("ppDBText15"), mmRect(28.0, 38.1, 27.0, 3.4),
                     QStringLiteral("SITUACAO_FILTRO"), text(8));

    // The inspection-service text ends at 271.5 mm and grows to the left.
    engine::TextStyle sif = text(8, Align::Right);
    sif.font.italic = true;
    sif.autoSize = true;
    band.addDataText(QStringLiteral("ppDBText21"), mmRect(270.7, 42.3, 0.8, 3.7),
                     QStringLiteral("SIF"), sif);
    band.addShape(QStringLiteral("ppShape31"), mmRect(273.6, 41.0, 10.6, 6.3),
                  engine::ShapeStyle{kLightGrey, 0, kLightGrey});
    band.addLabel(QStringLiteral("ppLabel29"), mmRect(275.7, 41.8, 7.1, 4.8), QStringLiteral("R10"),
                  boldText(11, Align::Right));
}

} // namespace report_ph::layout
