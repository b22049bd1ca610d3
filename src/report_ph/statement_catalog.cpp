/*
 * Collects every statement the module runs as a named entry, so that each text can be printed and
 * checked on its own. The list holds the session host statements, one GravaClausulaIn text per
 * staging column (NUMERO, DATA, CARACTER), the production-line queries and the pH report's
 * queries. The item query appears twice: as stored, and as built for a run with one opening.
 */
#include "report_ph/statement_catalog.h"

#include "report_ph/emission_date_switch.h"
#include "report_ph/production_lines.h"
#include "report_ph/report_queries.h"
#include "session/grava_clausula_in.h"
#include "session/host_statements.h"

namespace report_ph {

// Names are labels for printing only, and each appears once. The entry order is the order of the
// returned list.
QList<NamedStatement> moduleStatements() {
    using session::StagingColumn;
    return {
        {QStringLiteral("SetRole"), QString(session::host::SetRole)},
        {QStringLiteral("SetNlsParameters"), QString(session::host::SetNlsParameters)},
        {QStringLiteral("SetEmpresa"), QString(session::host::SetEmpresa)},
        {QStringLiteral("DataHoraServidor"), QString(session::host::DataHoraServidor)},
        {QStringLiteral("LimpaClausulaIn"), QString(session::host::LimpaClausulaIn)},
        {QStringLiteral("GravaClausulaIn NUMERO"),
         session::gravaClausulaInText(StagingColumn::Numero)},
        {QStringLiteral("GravaClausulaIn DATA"), session::gravaClausulaInText(StagingColumn::Data)},
        {QStringLiteral("GravaClausulaIn CARACTER"),
         session::gravaClausulaInText(StagingColumn::Caracter)},
        {QStringLiteral("LogotipoEmpresa"), QString(session::host::LogotipoEmpresa)},
        {QStringLiteral("Q_LinhaProducao"), queries::linhaProducao()},
        {QStringLiteral("production line state"), queries::linhaProducaoSituacao()},
        {QStringLiteral("production line company"), queries::linhaProducaoEmpresa()},
        {QStringLiteral("emission date switch"), queries::parametrosDataEmissao()},
        {QStringLiteral("Q_Relatorio"), queries::relatorio()},
        {QStringLiteral("Q_RelatorioItem as stored"), queries::relatorioItem()},
        {QStringLiteral("Q_RelatorioItem as run"), queries::relatorioItemFor(1)},
        {QStringLiteral("Q_Lotes"), queries::lotes()},
        {QStringLiteral("Q_Total"), queries::total()},
        {QStringLiteral("Q_TotalGeral"), queries::totalGeral()},
        {QStringLiteral("Q_Legenda"), queries::legenda()},
        {QStringLiteral("Q_Anomalias"), queries::anomalias()},
        {QStringLiteral("qLegendaAnomalias"), queries::legendaAnomalias()},
        {QStringLiteral("InserirClausulaIn"), queries::inserirClausulaIn()},
    };
}

} // namespace report_ph
