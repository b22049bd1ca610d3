/*
 * Builds the R10 report layout once, when the object is constructed. Eight dataset pipelines each
 * wrap one dataset of PhReportData, and the page, pass count and locale are fixed. The layout
 * functions then declare the bands from page header to page footer, each handed the pipelines it
 * reads, and the master records come from the first pipeline. Once every band exists, a recursive
 * pass over bands, regions and subreports decides which labels grow to fit their caption.
 */
#include "report_ph/ph_report_template.h"

#include "report_ph/ph_report_data.h"
#include "report_ph/template_blocks.h"

namespace report_ph {

namespace {

// Labels the layout gives a fixed size; every other label that does not wrap sizes to its
// caption, as the designer's labels do, so no caption is cut at the edge of its design box.
const QStringList kFixedSizeLabels = {QStringLiteral("ppLabel20"),
                                      QStringLiteral("ppTxtAssinatura"),
                                      QStringLiteral("ppLabel22"), QStringLiteral("ppLabel34")};

// Declared ahead because the two overloads call each other: the report overload walks its bands,
// and the container overload descends into a subreport's report.
void sizeLabelsToCaptions(const engine::ElementContainer& container);

void sizeLabelsToCaptions(const engine::ReportBase& report) {
    for (engine::Band* band : report.bands())
        sizeLabelsToCaptions(*band);
}

// Visits only direct elements and recurses into regions and subreports, so labels at any depth get
// the same rule. Example: a label with wordWrap set keeps its box, and so does ppLabel34; any
// other label becomes autoSize.
void sizeLabelsToCaptions(const engine::ElementContainer& container) {
    for (const auto& element : container.elements()) {
        if (auto* label = dynamic_cast<engine::Label*>(element.get()))
            label->style.autoSize =
                !label->style.wordWrap && !kFixedSizeLabels.contains(label->name());
        else if (auto* region = dynamic_cast<const engine::Region*>(element.get()))
            sizeLabelsToCaptions(*region);
        else if (auto* child = dynamic_cast<const engine::SubReport*>(element.get()))
            sizeLabelsToCaptions(child->report());
    }
}

} // namespace

// Members are initialised in declaration order, and report_ is declared after the pipelines and
// noRecords_ it is given. So it is built after them and destroyed before them.
PhReportTemplate::PhReportTemplate(PhReportData& data)
    : ppBDEPipeline1(QStringLiteral("ppBDEPipeline1"), QStringLiteral("BDEPipeline1"),
                     data.cds_Relatorio()),
      ppBDEPipeline2(QStringLiteral("ppBDEPipeline2"), QStringLiteral("BDEPipeline2"),
                     data.cds_RelatorioItem()),
      ppBDEPipeline3(QStringLiteral("ppBDEPipeline3"), QStringLiteral("BDEPipeline3"),
                     data.CDS_Total()),
      ppBDEPipeline4(QStringLiteral("ppBDEPipeline4"), QStringLiteral("BDEPipeline4"),
                     data.CDS_Legenda()),
      ppBDEPipeline5(QStringLiteral("ppBDEPipeline5"), QStringLiteral("BDEPipeline5"),
                     data.cds_lotes()),
      ppBDEPipeline6(QStringLiteral("ppBDEPipeline6"), QStringLiteral("BDEPipeline6"),
                     data.cdsLegendaAnomalias()),
      ppBDEPipeline7(QStringLiteral("ppBDEPipeline7"), QStringLiteral("BDEPipeline7"),
                     data.CDS_TotalGeral()),
      ppBDEPipeline8(QStringLiteral("ppBDEPipeline8"), QStringLiteral("BDEPipeline8"),
                     data.CDS_LegendaGeral()) {
    // A4 landscape with 6.35 mm margins.
    report_.page.width = engine::mm(297.0);
    report_.page.height = engine::mm(210.0);
    report_.page.marginLeft = report_.page.marginRight = engine::mm(6.35);
    report_.page.marginTop = report_.page.marginBottom = engine::mm(6.35);
    report_.page.documentName = QStringLiteral("Report");
    // Two passes; printedDatasets clears its collection when the pass changes, so it keeps only
    // what the second pass printed.
    report_.passCount = 2;
    report_.pageNumberDescription = QStringLiteral("Página %1 de %2");
    report_.locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    // The master pipeline over cds_Relatorio drives the report's main records; the other pipelines
    // go to the bands declared below.
    report_.setDataSource(&ppBDEPipeline1);

    layout::declarePageHeader(report_);
    layout::declareChamberGroup(report_, ppBDEPipeline5);
    layout::declareReadings(report_, ppBDEPipeline2);
    layout::declareChamberTotals(report_, ppBDEPipeline3, ppBDEPipeline4);
    // The final part also receives noRecords_ for its filter section, which prints without
    // records.
    layout::declareFinalPart(report_, ppBDEPipeline7, ppBDEPipeline8, ppBDEPipeline6, noRecords_);
    layout::declarePageFooter(report_);
    // Must run after every layout function has added its elements, or labels added later would
    // keep their default size.
    sizeLabelsToCaptions(report_);
}

} // namespace report_ph
