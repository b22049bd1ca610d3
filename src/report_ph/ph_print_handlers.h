// The print-time logic of the R10 report: the handlers attached to ppRelatorio's events.
#pragma once

#include <QString>
#include <QVariant>

namespace session {
class DBXConnection;
}

namespace engine {
class DataText;
class Report;
class Shape;
} // namespace engine

namespace report_ph {

class PhReportData;
class PhReportTemplate;

// Whether a reading's ANOMALIAS names anything: blanks only count as none.
bool readingHasAnomalies(const QString& anomalias);

// Handlers read the run's choices from the data's parameters and write into the template; each is
// named after its component and event. Database errors raised in them stop the run.
class PhPrintHandlers {
public:
    PhPrintHandlers(PhReportTemplate& reportTemplate, PhReportData& data,
                    session::DBXConnection& connection);
    PhPrintHandlers(const PhPrintHandlers&) = delete;
    PhPrintHandlers& operator=(const PhPrintHandlers&) = delete;

    // Binds every handler to its event of the template.
    void attach();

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
    engine::Report& report() const;

    PhReportTemplate& template_;
    PhReportData& data_;
    session::DBXConnection& connection_;
    bool FSecondPass = false;
    // The opening cds_lotes was last opened for in this run: a chamber header reprinted on a
    // further page shows the same lots, so the query is not run again for it.
    QVariant lotsOpening_;
    // The verdict cell, coloured on every reading: looked up once when attached.
    engine::Shape* ppShape18_ = nullptr;
    engine::DataText* ppDBText24_ = nullptr;
};

} // namespace report_ph
