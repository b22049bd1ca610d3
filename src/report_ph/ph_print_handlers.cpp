#include "report_ph/ph_print_handlers.h"

#include "report_ph/ph_report_data.h"
#include "report_ph/ph_report_template.h"
#include "session/logotipo_empresa.h"

namespace report_ph {

namespace {

const QString kSignerTitles[] = {QStringLiteral("Supervisor de Qualidade"),
                                 QStringLiteral("Responsável do Setor")};

// Heights of the chamber header with and without the collection-time rows.
constexpr double kHeaderWithTimesInches = 0.8542;
constexpr double kHeaderWithoutTimesInches = 0.5208;

const char* const kCollectionTimeElements[] = {"ppLabel23",  "ppDBText19", "ppLabel24",
                                               "ppDBText20", "ppLabel11",  "ppDBText33"};

} // namespace

bool readingHasAnomalies(const QString& anomalias) {
    return !anomalias.trimmed().isEmpty();
}

PhPrintHandlers::PhPrintHandlers(PhReportTemplate& reportTemplate, PhReportData& data,
                                 session::DBXConnection& connection)
    : template_(reportTemplate), data_(data), connection_(connection) {}

engine::Report& PhPrintHandlers::report() const {
    return template_.ppRelatorio();
}

void PhPrintHandlers::attach() {
    engine::Report& r = report();
    ppShape18_ = &r.element<engine::Shape>(QStringLiteral("ppShape18"));
    ppDBText24_ = &r.element<engine::DataText>(QStringLiteral("ppDBText24"));
    r.beforePrint = [this] { ppRelatorioBeforePrint(); };
    r.endFirstPass = [this] { ppRelatorioEndFirstPass(); };
    r.band(QStringLiteral("ppHeaderBand1")).beforePrint = [this] { ppHeaderBand1BeforePrint(); };
    r.band(QStringLiteral("ppGroupHeaderBand1")).beforePrint = [this] {
        ppGroupHeaderBand1BeforePrint();
    };
    r.band(QStringLiteral("ppDetailBand1")).beforePrint = [this] { ppDetailBand1BeforePrint(); };
    r.band(QStringLiteral("ppDetailBand5")).beforePrint = [this] { ppDetailBand5BeforePrint(); };
    r.band(QStringLiteral("ppSummaryBand5")).beforePrint = [this] { ppSummaryBand5BeforePrint(); };
    r.band(QStringLiteral("ppSummaryBand2")).beforePrint = [this] { ppSummaryBand2BeforePrint(); };
    r.element(QStringLiteral("ppDBText13")).onPrint = [this] { ppDBText13Print(); };
    r.band(QStringLiteral("ppTitleBand5")).beforePrint = [this] { ppTitleBand5BeforePrint(); };
    r.band(QStringLiteral("ppSummaryBand1")).beforePrint = [this] { ppSummaryBand1BeforePrint(); };
    r.band(QStringLiteral("ppFooterBand1")).beforePrint = [this] { ppFooterBand1BeforePrint(); };
}

void PhPrintHandlers::ppRelatorioBeforePrint() {
    engine::Report& r = report();
    auto& logo = r.element<engine::Image>(QStringLiteral("ppImage1"));
    // The tag is set before asking, so the logo is requested once per report object even when
    // the request fails; later runs keep the picture of the first. LogotipoEmpresa never raises.
    if (logo.visible && logo.tag == 0) {
        logo.tag = 1;
        logo.picture = session::LogotipoEmpresa(connection_);
    }
    r.element<engine::Label>(QStringLiteral("ppLblCamara")).caption = data_.listaCamaraFiltro();
    r.element<engine::Label>(QStringLiteral("ppLblLote")).caption = data_.listaLoteFiltro();
    r.element<engine::Label>(QStringLiteral("ppLblProcedencia")).caption =
        data_.listaProcedenciaFiltro();
    data_.resetGeneralLegend();
    lotsOpening_.clear();
    FSecondPass = false;
    const bool lastPageOnly = data_.parameters().signaturesOnLastPageOnly;
    r.element(QStringLiteral("ppRegion1")).visible = !lastPageOnly;
    r.passCount = lastPageOnly ? 2 : 1;
}

void PhPrintHandlers::ppRelatorioEndFirstPass() {
    FSecondPass = true;
}

void PhPrintHandlers::ppHeaderBand1BeforePrint() {
    engine::Report& r = report();
    r.element(QStringLiteral("ppSystemVariable1")).visible = ImprimiDataEmissao;
    r.element(QStringLiteral("ppLabel7")).visible = ImprimiDataEmissao;
}

void PhPrintHandlers::ppGroupHeaderBand1BeforePrint() {
    const QVariant opening =
        data_.cds_Relatorio().field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    if (opening != lotsOpening_ || !data_.cds_lotes().isActive()) {
        data_.openLots();
        lotsOpening_ = opening;
    }
    engine::Report& r = report();
    const bool times = data_.parameters().printCollectionTimes;
    for (const char* name : kCollectionTimeElements)
        r.element(QString::fromLatin1(name)).visible = times;
    r.band(QStringLiteral("ppGroupHeaderBand1")).height =
        engine::inches(times ? kHeaderWithTimesInches : kHeaderWithoutTimesInches);
}

// Every opening whose readings table prints is staged for the grand total here, not by the chamber
// header: a chamber opened twice prints its header once when both tables fit on one page.
void PhPrintHandlers::ppDetailBand1BeforePrint() {
    data_.stageCurrentOpening();
}

void PhPrintHandlers::ppDetailBand5BeforePrint() {
    const bool anomalies = readingHasAnomalies(
        data_.cds_RelatorioItem().field(QStringLiteral("ANOMALIAS")).toString());
    ppShape18_->style.fill = anomalies ? qRgb(255, 0, 0) : engine::kWhite;
    ppDBText24_->style.color = anomalies ? engine::kWhite : engine::kBlack;
}

void PhPrintHandlers::ppSummaryBand5BeforePrint() {
    data_.openTotals();
}

void PhPrintHandlers::ppSummaryBand2BeforePrint() {
    data_.openLegend();
}

void PhPrintHandlers::ppDBText13Print() {
    data_.collectGeneralLegend();
}

void PhPrintHandlers::ppTitleBand5BeforePrint() {
    data_.orderGeneralLegend();
}

void PhPrintHandlers::ppSummaryBand1BeforePrint() {
    data_.openGrandTotal();
    data_.openAnomalyLegend();
    report().element(QStringLiteral("ppSubReport5")).visible =
        data_.cdsLegendaAnomalias().recordCount() > 0;
}

void PhPrintHandlers::ppFooterBand1BeforePrint() {
    engine::Report& r = report();
    const int signer = data_.parameters().signatureItem == ResponsavelDoSetor ? 1 : 0;
    r.element<engine::Label>(QStringLiteral("ppTxtAssinatura")).caption = kSignerTitles[signer];
    if (data_.parameters().signaturesOnLastPageOnly)
        r.element(QStringLiteral("ppRegion1")).visible =
            FSecondPass && r.pageNumber() == r.pageCount();
}

} // namespace report_ph
