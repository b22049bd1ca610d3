/*
 * Carries the print-time behaviour of the R10 template. The constructor looks up every element
 * once and binds member handlers to the engine's beforePrint and onPrint hooks; from then on the
 * engine drives the calls. ppRelatorioBeforePrint resets the per-run state, so the same report
 * object can print again. Chamber headers, lot lists and legends open their datasets through
 * PhReportData and remember the opening id, so a band that is laid out again does not rerun its
 * query. When signatures go only on the last page, the run takes two passes and the footer uses
 * the page count from the first.
 */
#include "report_ph/ph_print_handlers.h"

#include "engine/report.h"
#include "report_ph/ph_report_data.h"
#include "report_ph/template_blocks.h"
#include "session/logotipo_empresa.h"

#include <algorithm>

namespace report_ph {

namespace {

const QString kSignerTitles[] = {QStringLiteral("Supervisor de Qualidade"),
                                 QStringLiteral("Responsável do Setor")};

// Heights of the chamber header with and without the collection-time rows.
constexpr double kHeaderWithTimesInches = 0.8542;
constexpr double kHeaderWithoutTimesInches = 0.5208;

// These elements are hidden and shown together with the collection-time switch; a name that is
// missing from the template makes the constructor raise.
const char* const kCollectionTimeElements[] = {"ppLabel23",  "ppDBText19", "ppLabel24",
                                               "ppDBText20", "ppLabel11",  "ppDBText33"};

// Rows of lots a chamber header repeated on a further page prints.
constexpr int kRepeatedLotRows = 2;

// The filter lists are also split on this separator when the header shortens them, so the values
// have to be joined with exactly ", ".
const QString kFilterSeparator = QStringLiteral(", ");

// Digits of the longest lot number of the lot list's dataset (at least 1).
int widestLotDigits(session::ClientDataset& lots) {
    int digits = 1;
    for (int record = 0; record < lots.recordCount(); ++record) {
        // Visits every record by seek and counts the digits of the integer form, so lot 40512
        // counts 5.
        lots.seek(record);
        const QString number = QString::number(lots.field(QStringLiteral("LOTE")).toLongLong());
        digits = std::max(digits, static_cast<int>(number.size()));
    }
    // Rewinds after the walk, leaving the lots dataset on its first record.
    lots.first();
    return digits;
}

std::vector<engine::Element*> collectionTimeElements(const engine::Report& report) {
    std::vector<engine::Element*> elements;
    for (const char* name : kCollectionTimeElements)
        elements.push_back(&report.element(QString::fromLatin1(name)));
    return elements;
}

} // namespace

bool readingHasAnomalies(const QString& anomalias) {
    // QString::trimmed removes whitespace only, so " , " still counts as anomalies.
    return !anomalias.trimmed().isEmpty();
}

QString signerTitle(int signatureItem) {
    // Index 1 for ResponsavelDoSetor and 0 for any other item, so an unknown item gets the quality
    // supervisor's title.
    return kSignerTitles[signatureItem == ResponsavelDoSetor ? 1 : 0];
}

QString shortenedFilterList(const QStringList& values, int dropped) {
    // With 5 values and dropped 2, shown is 3 and more is "… (+2)"; with dropped 9, shown clamps
    // to 0 and the count reads 5, not 9.
    const qsizetype shown = std::max<qsizetype>(0, values.size() - dropped);
    const QString more = QStringLiteral("… (+%1)").arg(values.size() - shown);
    if (shown == 0)
        return more;
    return values.first(shown).join(kFilterSeparator) + QLatin1Char(' ') + more;
}

QString omittedLotsCaption(int omitted, int fullListPage) {
    // Two chained arg calls, because arg(int, int) would read the second number as a field width.
    return QStringLiteral("… (+%1 lotes, lista completa na página %2)")
        .arg(omitted)
        .arg(fullListPage);
}

// Members are initialised in declaration order; ppSubReport2_ is declared before ppChildReport2_,
// so the child report can be taken from it.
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
      ppSubReport2_(ppRelatorio.element<engine::SubReport>(QStringLiteral("ppSubReport2"))),
      ppChildReport2_(ppSubReport2_.report()),
      ppDetailBand3_(ppRelatorio.band(QStringLiteral("ppDetailBand3"))),
      ppSummaryBandLotes_(ppRelatorio.band(QStringLiteral("ppSummaryBandLotes"))),
      ppLblLotesOmitidos_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblLotesOmitidos"))),
      ppLblFiltroProcedencia_(
          ppRelatorio.element<engine::Label>(QStringLiteral("ppLblFiltroProcedencia"))),
      ppLblFiltroLote_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblFiltroLote"))),
      ppLblFiltroCamara_(ppRelatorio.element<engine::Label>(QStringLiteral("ppLblFiltroCamara"))),
      ppSubReportFiltros_(ppRelatorio.element(QStringLiteral("ppSubReportFiltros"))),
      collectionTimes_(collectionTimeElements(ppRelatorio)),
      ppShape18_(ppRelatorio.element<engine::Shape>(QStringLiteral("ppShape18"))),
      ppDBText24_(ppRelatorio.element<engine::DataText>(QStringLiteral("ppDBText24"))),
      ppSubReport5_(ppRelatorio.element(QStringLiteral("ppSubReport5"))),
      ppRegion1_(ppRelatorio.element(QStringLiteral("ppRegion1"))),
      ppTxtAssinatura_(ppRelatorio.element<engine::Label>(QStringLiteral("ppTxtAssinatura"))) {
    engine::Report& r = ppRelatorio_;
    // Each handler captures this, so this object has to outlive the report's runs; copying is
    // deleted so that the bound pointers stay valid.
    r.beforePrint = [this] { ppRelatorioBeforePrint(); };
    r.endFirstPass = [this] { ppRelatorioEndFirstPass(); };
    r.band(QStringLiteral("ppHeaderBand1")).beforePrint = [this] { ppHeaderBand1BeforePrint(); };
    ppGroupHeaderBand1_.beforePrint = [this] { ppGroupHeaderBand1BeforePrint(); };
    ppChildReport2_.beforePrint = [this] { ppChildReport2BeforePrint(); };
    ppDetailBand3_.beforePrint = [this] { ppDetailBand3BeforePrint(); };
    ppSummaryBandLotes_.beforePrint = [this] { ppSummaryBandLotesBeforePrint(); };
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
    // Resets every per-run field. Clearing both openings makes the first chamber of the new run
    // reopen its datasets.
    filtersShortened_ = false;
    showFilter(ppLblCamara_, ppLblFiltroCamara_, data_.listaCamaraFiltro());
    showFilter(ppLblLote_, ppLblFiltroLote_, data_.listaLoteFiltro());
    showFilter(ppLblProcedencia_, ppLblFiltroProcedencia_, data_.listaProcedenciaFiltro());
    data_.resetGeneralLegend();
    lotsOpening_.clear();
    legendOpening_.clear();
    FSecondPass = false;
    // Two passes only when signatures wait for the last page: the first pass fixes pageCount, and
    // the region starts hidden.
    const bool lastPageOnly = data_.parameters().signaturesOnLastPageOnly;
    ppRegion1_.visible = !lastPageOnly;
    ppRelatorio_.passCount = lastPageOnly ? 2 : 1;
}

// The page header's line takes the list as far as it fits its lines; the engine asks for shorter
// versions only when it does not fit, and the "Filtros" section then prints the whole list.
void PhPrintHandlers::showFilter(engine::Label& headerLine, engine::Label& wholeList,
                                 const QString& list) {
    headerLine.caption = list;
    // The lambda holds its own split list, taken by value, for later calls by the engine; each
    // call marks the filters as shortened, so the summary then prints the Filtros section.
    headerLine.shortened = [this, values = list.split(kFilterSeparator)](int dropped) {
        filtersShortened_ = true;
        return shortenedFilterList(values, dropped);
    };
    wholeList.caption = list;
}

void PhPrintHandlers::ppRelatorioEndFirstPass() {
    // From here on pageCount is final, so the footer's last-page test can be trusted.
    FSecondPass = true;
}

void PhPrintHandlers::ppHeaderBand1BeforePrint() {
    // ImprimiDataEmissao is set before the run; the date variable and its caption both follow it.
    ppSystemVariable1_.visible = ImprimiDataEmissao;
    ppLabel7_.visible = ImprimiDataEmissao;
}

QVariant PhPrintHandlers::currentOpening() {
    // The chamber opening of the master's current record decides which lots and which legend
    // belong to the band now printing.
    return data_.cds_Relatorio().field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
}

void PhPrintHandlers::ppGroupHeaderBand1BeforePrint() {
    const QVariant opening = currentOpening();
    // Reopens for a new opening or when cds_lotes is closed, and only then refits the lot columns
    // to the widest lot number.
    if (opening != lotsOpening_ || !data_.cds_lotes().isActive()) {
        data_.openLots();
        lotsOpening_ = opening;
        layout::fitLotColumns(ppChildReport2_, widestLotDigits(data_.cds_lotes()));
    }
    const bool reprint = ppRelatorio_.isHeaderReprint();
    // Taken only from headers that are not repeats, so a repeated header's caption points back to
    // the page with the whole list.
    if (!reprint)
        fullLotListPage_ = ppRelatorio_.pageNumber();
    // On a page that the chamber's first header goes on to, its whole list continues below.
    ppSubReport2_.visible = !reprint || !wholeLotListPrinting_;
    // Stays true from the first header until ppDetailBand1 clears it; a header repeated after that
    // shows the short list.
    wholeLotListPrinting_ = !reprint || wholeLotListPrinting_;
    const bool times = data_.parameters().printCollectionTimes;
    for (engine::Element* element : collectionTimes_)
        element->visible = times;
    // The header's height follows the collection-time switch, so the hidden rows leave no gap.
    ppGroupHeaderBand1_.height =
        engine::inches(times ? kHeaderWithTimesInches : kHeaderWithoutTimesInches);
}

int PhPrintHandlers::lotsOfShortList() const {
    // For example, 6 columns give 12 lots on a repeated header.
    return kRepeatedLotRows * ppChildReport2_.columns.count;
}

void PhPrintHandlers::ppChildReport2BeforePrint() {
    // Restarts the count each time the lot subreport prints, so each header's list counts from
    // zero.
    lotsPrinted_ = 0;
}

// A chamber header repeated on a further page keeps its height: its lot list stops after its
// first rows.
void PhPrintHandlers::ppDetailBand3BeforePrint() {
    // On a first header every lot prints; on a repeated one only the first lotsOfShortList lots
    // print, and hidden lots are still counted.
    ppDetailBand3_.visible = !ppRelatorio_.isHeaderReprint() || lotsPrinted_ < lotsOfShortList();
    ++lotsPrinted_;
}

void PhPrintHandlers::ppSummaryBandLotesBeforePrint() {
    // For example, 40 lots with 12 shown leave 28 omitted; a zero or negative result hides the
    // band.
    const int omitted = data_.cds_lotes().recordCount() - lotsOfShortList();
    ppSummaryBandLotes_.visible = ppRelatorio_.isHeaderReprint() && omitted > 0;
    ppLblLotesOmitidos_.caption = omittedLotsCaption(omitted, fullLotListPage_);
}

// Every opening whose readings table prints is staged for the grand total here, not by the chamber
// header: a chamber opened twice prints its header once when both tables fit on one page.
void PhPrintHandlers::ppDetailBand1BeforePrint() {
    // Ends the chamber's whole-list phase, so a header repeated from now on gets the short list.
    wholeLotListPrinting_ = false;
    data_.stageCurrentOpening();
}

void PhPrintHandlers::ppDetailBand5BeforePrint() {
    const bool anomalies = readingHasAnomalies(
        data_.cds_RelatorioItem().field(QStringLiteral("ANOMALIAS")).toString());
    // Both colours are assigned in each case, so a previous reading's red does not carry over.
    ppShape18_.style.fill = anomalies ? qRgb(255, 0, 0) : engine::kWhite;
    ppDBText24_.style.color = anomalies ? engine::kWhite : engine::kBlack;
}

void PhPrintHandlers::ppSummaryBand5BeforePrint() {
    data_.openTotals();
}

void PhPrintHandlers::ppSummaryBand2BeforePrint() {
    const QVariant opening = currentOpening();
    // Skips the query when the footer is laid out again for the same opening and the legend is
    // still open.
    if (opening == legendOpening_ && data_.CDS_Legenda().isActive())
        return;
    data_.openLegend();
    legendOpening_ = opening;
}

void PhPrintHandlers::ppDBText13Print() {
    // Runs for each printing of ppDBText13 and feeds the run-wide legend that
    // ppRelatorioBeforePrint resets.
    data_.collectGeneralLegend();
}

void PhPrintHandlers::ppTitleBand5BeforePrint() {
    data_.orderGeneralLegend();
}

void PhPrintHandlers::ppSummaryBand1BeforePrint() {
    data_.openGrandTotal();
    data_.openAnomalyLegend();
    // The anomaly legend hides when it has no rows; the Filtros section prints only when some
    // header line was shortened during this run.
    ppSubReport5_.visible = data_.cdsLegendaAnomalias().recordCount() > 0;
    ppSubReportFiltros_.visible = filtersShortened_;
}

void PhPrintHandlers::ppFooterBand1BeforePrint() {
    ppTxtAssinatura_.caption = signerTitle(data_.parameters().signatureItem);
    if (data_.parameters().signaturesOnLastPageOnly)
        ppRegion1_.visible = FSecondPass && ppRelatorio_.pageNumber() == ppRelatorio_.pageCount();
}

} // namespace report_ph
