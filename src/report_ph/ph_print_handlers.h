// The print-time logic of the R10 report: the handlers attached to ppRelatorio's events.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace session {
class DBXConnection;
}

namespace engine {
class Band;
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

    // What the handlers change in the template.
    engine::Image& ppImage1_;
    engine::Label& ppLblCamara_;
    engine::Label& ppLblLote_;
    engine::Label& ppLblProcedencia_;
    engine::Element& ppSystemVariable1_;
    engine::Element& ppLabel7_;
    engine::Band& ppGroupHeaderBand1_;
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
