// The page footer ppFooterBand1: the signature block, the user, the emission date, the page
// numbers.
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

using engine::Align;
using engine::mmRect;

void declarePageFooter(engine::Report& report) {
    engine::Band& band = report.pageFooter(QStringLiteral("ppFooterBand1"), engine::mm(22.5));

    engine::Region& signatures =
        band.addRegion(QStringLiteral("ppRegion1"), mmRect(0.0, 4.5, 284.3, 13.8));
    signatures.addLine(QStringLiteral("ppLine4"), mmRect(3.4, 13.0, 58.7, 0.5));
    signatures.addLabel(QStringLiteral("ppLabel20"), mmRect(13.5, 13.5, 38.6, 3.4),
                        QStringLiteral("Inspetor de Qualidade"), boldText(8, Align::Center));
    signatures.addLine(QStringLiteral("ppLine8"), mmRect(112.7, 13.0, 58.7, 0.3));
    signatures.addLabel(QStringLiteral("ppTxtAssinatura"), mmRect(113.0, 13.5, 58.6, 3.4),
                        QStringLiteral("Supervisor de Qualidade"), boldText(8, Align::Center));
    signatures.addLine(QStringLiteral("ppLine9"), mmRect(224.6, 13.0, 58.7, 0.5));
    signatures.addLabel(QStringLiteral("ppLabel22"), mmRect(234.7, 13.5, 38.6, 3.4),
                        QStringLiteral("Garantia de Qualidade"), boldText(8, Align::Center));

    band.addLine(QStringLiteral("ppLine6"), mmRect(0.0, 19.1, 284.3, 0.8));
    // The texts of the last row end on the band's bottom, at the bottom margin (the designer's
    // 3.3 and 3.7 mm boxes reached past it).
    band.addLabel(QStringLiteral("ppLabel17"), mmRect(0.8, 19.3, 25.8, 3.2),
                  QStringLiteral("BRUNELTA Software"), text(8));
    band.addLabel(QStringLiteral("ppNomeUsuario"), mmRect(104.5, 19.3, 10.6, 3.2),
                  QStringLiteral("Usuario:"), text(8));
    band.addDataText(QStringLiteral("ppDBText12"), mmRect(116.7, 19.3, 51.1, 3.2),
                     QStringLiteral("USUARIO"), text(8));
    band.addLabel(QStringLiteral("ppLabel7"), mmRect(222.0, 19.3, 11.6, 3.2),
                  QStringLiteral("Emissão:"), text(8));
    band.addSystemValue(QStringLiteral("ppSystemVariable1"), mmRect(234.4, 19.3, 14.3, 3.2),
                        engine::SystemValueKind::PrintDateTime, text(8))
        .displayFormat = QStringLiteral("dd/mm/yyyy");
    // The description is longer than its design box: the box reaches the right margin and the
    // text, right-aligned, grows to the left, so no digit runs past the margin.
    engine::TextStyle pages = text(8, Align::Right);
    pages.autoSize = true;
    band.addSystemValue(QStringLiteral("ppSystemVariable2"),
                        mmRect(268.6, 19.3, 284.3 - 268.6, 3.2),
                        engine::SystemValueKind::PageNumberDescription, pages);
}

} // namespace report_ph::layout
