#include "report_ph/ph_print_handlers.h"

#include "engine/report.h"
#include "report_ph/ph_report_data.h"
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

std::vector<engine::Element*> collectionTimeElements(const engine::Report& report) {
    std::vector<engine::Element*> elements;
    for (const char* name : kCollectionTimeElements)
        elements.push_back(&report.element(QString::fromLatin1(name)));
    return elements;
}

} // namespace

bool readingHasAnomalies(const QString& anomalias) {
    return !anomalias.trimmed().isEmpty();
}

QString signerTitle(int signatureItem) {
    return kSignerTitles[signatureItem == ResponsavelDoSetor ? 1 : 0];
}

PhPrintHandlers::PhPrintHandlers(engine::Report& ppRelatorio, PhReportData& data,
                                 session::DBXConnection& connection)
    : ppRelatorio_(ppRelatorio), data_(data), connection_(connection),
      ppImage1_(ppRelatorio.element<engine::Image>(QStringLiteral("ppImage1"))),
      ppLblCamara_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblCamara"))),
      ppLblLote_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblLote"))),
      ppLblProcedencia_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblProcedencia"))),
      ppSystemVariable1_(ppRelatorio.element(QStringLiteral("ppSystemVariable1"))),
      ppLabel7_(ppRelatorio.element(QStringLiteral("ppLabel7"))),
      ppGroupHeaderBand1_(ppRelatorio.band(QStringLiteral("ppGroupHeaderBand1"))),
      collectionTimes_(collectionTimeElements(ppRelatorio)),
      ppShape18_(ppRelatorio.element<engine::Shape>(QStringLiteral("ppShape18"))),
      ppDBText24_(ppRelatorio.element<engine::DataText>(QStringLiteral("ppDBText24"))),
      ppSubReport5_(ppRelatorio.element(QStringLiteral("ppSubReport5"))),
      ppRegion1_(ppRelatorio.element(QStringLiteral("ppRegion1"))),
      ppTxtAssinatura_(ppRelatorio.element<engine::Label>(QStringLiteral("ppTxtAssinatura"))) {
    engine::Report& r = ppRelatorio_;
    r.beforePrint = [this] { ppRelatorioBeforePrint(); };
    r.endFirstPass = [this] { ppRelatorioEndFirstPass(); };
    r.band(QStringLiteral("ppHeaderBand1")).beforePrint = [this] { ppHeaderBand1BeforePrint(); };
    ppGroupHeaderBand1_.beforePrint = [this] { ppGroupHeaderBand1BeforePrint(); };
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
    // The tag is set before asking, so the logo is requested once per report object even when
    // the request fails; later runs keep the picture of the first. LogotipoEmpresa never raises.
    if (ppImage1_.visible && ppImage1_.tag == 0) {
        ppImage1_.tag = 1;
        ppImage1_.picture = session::LogotipoEmpresa(connection_);
    }
    ppLblCamara_.caption = data_.listaCamaraFiltro();
    ppLblLote_.caption = data_.listaLoteFiltro();
    ppLblProcedencia_.caption = data_.listaProcedenciaFiltro();
    data_.resetGeneralLegend();
    lotsOpening_.clear();
    FSecondPass = false;
    const bool lastPageOnly = data_.parameters().signaturesOnLastPageOnly;
    ppRegion1_.visible = !lastPageOnly;
    ppRelatorio_.passCount = lastPageOnly ? 2 : 1;
}

void PhPrintHandlers::ppRelatorioEndFirstPass() {
    FSecondPass = true;
}

void PhPrintHandlers::ppHeaderBand1BeforePrint() {
    ppSystemVariable1_.visible = ImprimiDataEmissao;
    ppLabel7_.visible = ImprimiDataEmissao;
}

void PhPrintHandlers::ppGroupHeaderBand1BeforePrint() {
    const QVariant opening =
        data_.cds_Relatorio().field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    if (opening != lotsOpening_ || !data_.cds_lotes().isActive()) {
        data_.openLots();
        lotsOpening_ = opening;
    }
    const bool times = data_.parameters().printCollectionTimes;
    for (engine::Element* element : collectionTimes_)
        element->visible = times;
    ppGroupHeaderBand1_.height =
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
    ppShape18_.style.fill = anomalies ? qRgb(255, 0, 0) : engine::kWhite;
    ppDBText24_.style.color = anomalies ? engine::kWhite : engine::kBlack;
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
    ppSubReport5_.visible = data_.cdsLegendaAnomalias().recordCount() > 0;
}

void PhPrintHandlers::ppFooterBand1BeforePrint() {
    ppTxtAssinatura_.caption = signerTitle(data_.parameters().signatureItem);
    if (data_.parameters().signaturesOnLastPageOnly)
        ppRegion1_.visible = FSecondPass && ppRelatorio_.pageNumber() == ppRelatorio_.pageCount();
}

} // namespace report_ph
