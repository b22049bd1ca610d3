// The data of the pH report apart from any window: filter staging, the chamber openings and their
// readings, and the lot, total and legend datasets the report opens while it prints.
#pragma once

#include "report_ph/report_parameters.h"
#include "session/client_dataset.h"

#include <QSet>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace session {
class DBXConnection;
}

namespace report_ph {

class PhReportData {
public:
    explicit PhReportData(session::DBXConnection& connection);
    PhReportData(const PhReportData&) = delete;
    PhReportData& operator=(const PhReportData&) = delete;

    void setParameters(const ReportParameters& parameters);
    const ReportParameters& parameters() const { return parameters_; }

    enum class RunResult { Opened, NoOpening };
    // The data part of a report run: clears keys 8 and 2, stages the chamber, lot and destination
    // filters, opens cds_Relatorio and, when it holds a record, cds_RelatorioItem. A lot or chamber
    // line that is not an integer raises session::ModuleError; database errors pass through.
    RunResult run();
    // What the window shows when a run finds no chamber opening.
    static QString noOpeningMessage();

    // The run's steps, in the order run() calls them.
    void CarregarFiltroCamara();
    void CarregarFiltroLote();
    void CarregarFiltroProcedencia();
    int openMaster(); // returns the record count of cds_Relatorio
    // Opens cds_RelatorioItem with the readings of the master's first opening; those of each
    // further opening are fetched when cds_Relatorio first reaches it (the same statement, for
    // that opening), so the first pages can be laid out while the rest is still in the database.
    void AbrirItensRelatorio();

    // Closes every dataset of the run, giving back the memory of their rows; the next run opens
    // them again.
    void closeDatasets();

    // Print-time steps; those of one opening use the current record of cds_Relatorio.
    void openLots(); // cds_lotes (chamber header)
    // Key 8, when the opening's readings table starts: the grand total counts the readings of
    // every opening whose table prints, also when its chamber header printed for another opening.
    void stageCurrentOpening();
    void openTotals(); // CDS_Total (after the readings of an opening)
    // Keys 5 and 6 from Q_Anomalias. Its rows do not depend on the opening, so they are staged
    // once per run; later calls of the same run keep them.
    void CarregarLegendaAnomalias();
    void openLegend();           // CarregarLegendaAnomalias, then CDS_Legenda (after the totals)
    void resetGeneralLegend();   // CDS_LegendaGeral rebuilt empty (start of the report)
    void collectGeneralLegend(); // the current CDS_Legenda row into CDS_LegendaGeral
    void orderGeneralLegend();   // CDS_LegendaGeral by descricao, at its first row
    void openGrandTotal();       // CDS_TotalGeral over the openings staged under key 8
    void openAnomalyLegend();    // cdsLegendaAnomalias from key 6

    // Told after the print-time steps that open what the report prints for one opening or
    // chamber, at the record of cds_Relatorio they used; the datasets are not yet walked by the
    // report, so a listener may read them through.
    enum class PrintStep {
        LotsOpened,      // cds_lotes, for the chamber header
        ReadingsStarted, // the opening's readings table starts (cds_RelatorioItem)
        LegendOpened,    // CDS_Legenda, after the chamber totals printed from CDS_Total
    };
    std::function<void(PrintStep)> printStepTaken;

    // One staging row (key, text, quantity) on its own statement.
    void InserirClausulaIn(int key, const QString& text, double quantity);

    // Filter switches (1 when the list is staged) and the filters as the page header prints them.
    qint16 filtrarProcedencia() const { return filtrarProcedencia_; }
    qint16 filtrarLote() const { return filtrarLote_; }
    qint16 filtrarCamara() const { return filtrarCamara_; }
    const QString& listaProcedenciaFiltro() const { return listaProcedenciaFiltro_; }
    const QString& listaLoteFiltro() const { return listaLoteFiltro_; }
    const QString& listaCamaraFiltro() const { return listaCamaraFiltro_; }

    session::ClientDataset& cds_Relatorio() { return relatorio_; }
    session::ClientDataset& cds_RelatorioItem() { return relatorioItem_; }
    session::ClientDataset& cds_lotes() { return lotes_; }
    session::ClientDataset& CDS_Total() { return total_; }
    session::ClientDataset& CDS_TotalGeral() { return totalGeral_; }
    session::ClientDataset& CDS_Legenda() { return legenda_; }
    session::ClientDataset& cdsLegendaAnomalias() { return legendaAnomalias_; }
    session::ClientDataset& CDS_LegendaGeral() { return legendaGeral_; }

private:
    void bindReadingFilters(session::ClientDataset& dataset);
    void bindCurrentOpening(session::ClientDataset& dataset);
    // Cursor datasets of one opening: its id and chamber plus the reading filters.
    void reopenForCurrentOpening(session::ClientDataset& dataset);
    void fetchReadingsOfCurrentOpening();
    void stageTexts(int key, const QStringList& texts);
    void stageAnomalyCodes(const QStringList& codes);
    void tell(PrintStep step);

    session::DBXConnection& connection_;
    ReportParameters parameters_;

    qint16 filtrarProcedencia_ = 0;
    qint16 filtrarLote_ = 0;
    qint16 filtrarCamara_ = 0;
    QString listaProcedenciaFiltro_;
    QString listaLoteFiltro_;
    QString listaCamaraFiltro_;

    // The opening and chamber of each master record, and whether its readings are fetched.
    struct ReadingsOfOpening {
        QVariant opening;
        QVariant chamber;
        bool fetched = false;
    };
    QList<ReadingsOfOpening> readings_;
    bool listingOpenings_ = false; // walking the master to list them: nothing is fetched

    bool legendStaged_ = false;   // keys 5 and 6 hold this run's rows
    QSet<qint64> stagedOpenings_; // openings this run has put under key 8

    session::ClientDataset relatorio_{QStringLiteral("cds_Relatorio")};
    session::ClientDataset relatorioItem_{QStringLiteral("cds_RelatorioItem")};
    session::ClientDataset lotes_{QStringLiteral("cds_lotes")};
    session::ClientDataset total_{QStringLiteral("CDS_Total")};
    session::ClientDataset totalGeral_{QStringLiteral("CDS_TotalGeral")};
    session::ClientDataset legenda_{QStringLiteral("CDS_Legenda")};
    session::ClientDataset legendaAnomalias_{QStringLiteral("cdsLegendaAnomalias")};
    session::ClientDataset legendaGeral_{QStringLiteral("CDS_LegendaGeral")};
};

} // namespace report_ph
