// The print-time logic of the R10 report: the handlers attached to ppRelatorio's events.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace session {
class DBXConnection;
}

namespace engine {
class Band;
class ChildReport;
class SubReport;
class DataText;
class Element;
class Image;
class Label;
class Report;
class Shape;
} // namespace engine

namespace report_ph {

class PhReportData;

// Whether a reading's ANOMALIAS names anything: blanks only count as none.
bool readingHasAnomalies(const QString& anomalias);

// The title under the middle signature line for a signature item (ResponsavelDoSetor, else
// SupervisorDeQualidade).
QString signerTitle(int signatureItem);
// A filter list of the page header with its last `dropped` values left out:
// "1, 2, 3 … (+4)"; "… (+7)" when every value is left out.
QString shortenedFilterList(const QStringList& values, int dropped);

// The line under a repeated chamber header's lot list cut to its first rows:
// "… (+150 lotes, lista completa na página 12)".
QString omittedLotsCaption(int omitted, int fullListPage);

// Handlers read the run's choices from the data's parameters and write into the template; each is
// named after its component and event. Database errors raised in them stop the run.
class PhPrintHandlers {
public:
    // Finds every band and element the handlers touch, once, and binds each handler to its event
    // of ppRelatorio. A template that lacks one of them (or has it of another kind) raises
    // engine::TemplateError naming it, before any run.
    PhPrintHandlers(engine::Report& ppRelatorio, PhReportData& data,
                    session::DBXConnection& connection);
    PhPrintHandlers(const PhPrintHandlers&) = delete;
    PhPrintHandlers& operator=(const PhPrintHandlers&) = delete;

    // Print the emission date and its caption in the page footer (the company's parameter).
    bool ImprimiDataEmissao = false;

    void ppRelatorioBeforePrint();
    void ppRelatorioEndFirstPass();
    void ppHeaderBand1BeforePrint();
    void ppGroupHeaderBand1BeforePrint();
    void ppChildReport2BeforePrint();
    void ppDetailBand3BeforePrint();
    void ppSummaryBandLotesBeforePrint();
    void ppDetailBand1BeforePrint();
    void ppDetailBand5BeforePrint();
    void ppSummaryBand5BeforePrint();
    void ppSummaryBand2BeforePrint();
    void ppDBText13Print();
    void ppTitleBand5BeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppFooterBand1BeforePrint();

private:
    engine::Report& ppRelatorio_;
    PhReportData& data_;
    session::DBXConnection& connection_;
    bool FSecondPass = false;
    // The opening cds_lotes was last opened for in this run: a chamber header reprinted on a
    // further page shows the same lots, so the query is not run again for it.
    QVariant lotsOpening_;
    // The opening CDS_Legenda was last opened for: a chamber footer laid out again (kept together
    // on a new page) prints the same legend, so its query is not run again.
    QVariant legendOpening_;
    // The page whose chamber header printed the chamber's whole lot list.
    int fullLotListPage_ = 0;
    // From a chamber's first header until its first readings table: the whole lot list is printing.
    bool wholeLotListPrinting_ = false;
    // Lots of the list printing now; a repeated header prints the first kRepeatedLotRows rows.
    int lotsPrinted_ = 0;
    // A filter list of the page header was shortened: the "Filtros" section prints it whole.
    bool filtersShortened_ = false;

    void showFilter(engine::Label& headerLine, engine::Label& wholeList, const QString& list);
    int lotsOfShortList() const;
    QVariant currentOpening();

    // What the handlers change in the template.
    engine::Image& ppImage1_;
    engine::Label& ppLblCamara_;
    engine::Label& ppLblLote_;
    engine::Label& ppLblProcedencia_;
    engine::Element& ppSystemVariable1_;
    engine::Element& ppLabel7_;
    engine::Band& ppGroupHeaderBand1_;
    engine::SubReport& ppSubReport2_;
    engine::ChildReport& ppChildReport2_;
    engine::Band& ppDetailBand3_;
    engine::Band& ppSummaryBandLotes_;
    engine::Label& ppLblLotesOmitidos_;
    engine::Label& ppLblFiltroProcedencia_;
    engine::Label& ppLblFiltroLote_;
    engine::Label& ppLblFiltroCamara_;
    engine::Element& ppSubReportFiltros_;
    // The labels and texts of the collection times in the chamber header.
    std::vector<engine::Element*> collectionTimes_;
    // The verdict cell, coloured on every reading.
    engine::Shape& ppShape18_;
    engine::DataText& ppDBText24_;
    engine::Element& ppSubReport5_;
    engine::Element& ppRegion1_;
    engine::Label& ppTxtAssinatura_;
};

} // namespace report_ph
