// The statements of the pH report's data, written once as Oracle runs them.
#pragma once

#include <QString>

namespace report_ph::queries {

// Q_Relatorio: the chamber openings of a line and date. Parameters ID_LINHA_PRODUCAO, DATA_ABATE,
// SITUACAO, FILTRARPROCEDENCIA, FILTRARLOTE, FILTRARCAMARA.
QString relatorio();
// Q_RelatorioItem as stored: the readings of one opening (ID_HISTORICO_ABERTURA_CAMARA) of one
// chamber (ID_CAMARA); SITUACAO, FILTRARPROCEDENCIA, FILTRARLOTE.
QString relatorioItem();
// Q_RelatorioItem as a run executes it for the master's records: the stored statement with its
// single opening and chamber parameters replaced by lists of openingCount parameters each,
// ":ABERTURA_1,...,:ABERTURA_n" and ":CAMARA_1,...,:CAMARA_n".
QString relatorioItemFor(int openingCount);
// The names, without the colon, of the parameters at a position (from 1) of those lists.
QString itemOpeningParameter(int position);
QString itemChamberParameter(int position);
// Q_Lotes: the lots of one opening. Same parameters as the stored item statement.
QString lotes();
// Q_Total: readings of one opening counted per status. Same parameters as the item statement.
QString total();
// Q_TotalGeral: readings of the openings staged under key 8 counted per status; SITUACAO,
// FILTRARPROCEDENCIA, FILTRARLOTE.
QString totalGeral();
// Q_Legenda: pH ranges of the destinations staged under key 5 found in one opening;
// ID_HISTORICO_ABERTURA_CAMARA, ID_CAMARA.
QString legenda();
// Q_Anomalias: destination and anomaly text of every reading of the run; the master's parameters.
QString anomalias();
// qLegendaAnomalias: the anomaly codes staged under key 6 with their descriptions and counts.
QString legendaAnomalias();
// InserirClausulaIn: one staging row; CHAVE, HABILITACAO, QTDE.
QString inserirClausulaIn();

} // namespace report_ph::queries
