/*
 * Lists the production lines a pH report may be run for and checks a chosen one. The same
 * statement fills the lookup dataset (openLinhaProducao) and the check (offeredProductionLines),
 * so a line the check accepts is one the list offers. When the check fails, a second statement
 * reads the line's own row without filters to say why, and all the reasons go into one
 * ModuleError.
 */
#include "report_ph/production_lines.h"

#include "messages/user_messages.h"
#include "session/client_dataset.h"
#include "session/database_error.h"
#include "session/sql_query.h"

#include <QStringList>

namespace report_ph {

namespace queries {

// Active lines of process type 'M' whose company passes the permission function. CAMPO_ORDEM is 1
// for the session's company and 2 otherwise, which puts that company's lines first, each group
// ordered by description.
QString linhaProducao() {
    return QStringLiteral(
        "SELECT /*PRG#8431*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO,\n"
        "       DECODE(L.CODIGO_EMPRESA, KELMO.PKG_KELMO.Get_Empresa, 1, 2) CAMPO_ORDEM\n"
        "  FROM KELMO_PCP.LINHA_PRODUCAO L\n"
        "  JOIN KELMO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
        " WHERE L.ATIVA = 1\n"
        "   AND L.TIPO_PROCESSO = 'M'\n"
        "   AND KELMO.PERMISSAO_EMPRESA( e.codigo_empresa) = 1\n"
        " ORDER BY CAMPO_ORDEM, L.DESCRICAO");
}

// Reads one line by id with none of the list's filters, so each of its conditions can be tested
// alone. EMPRESAS counts the matching company rows and PERMITIDA holds the permission result.
QString linhaProducaoSituacao() {
    return QStringLiteral("SELECT L.DESCRICAO, L.ATIVA, L.TIPO_PROCESSO, L.CODIGO_EMPRESA,\n"
                          "       (SELECT COUNT(*) FROM KELMO_FIS.EMPRESA E\n"
                          "         WHERE E.CODIGO_EMPRESA = L.CODIGO_EMPRESA) EMPRESAS,\n"
                          "       KELMO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) PERMITIDA\n"
                          "  FROM KELMO_PCP.LINHA_PRODUCAO L\n"
                          " WHERE L.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO");
}

} // namespace queries

// Each row becomes a ProductionLine; the company code is kept as the raw QVariant the query
// returned.
QList<ProductionLine> offeredProductionLines(session::DBXConnection& connection) {
    session::SqlQuery query(connection, queries::linhaProducao());
    query.exec();
    QList<ProductionLine> lines;
    while (query.next()) {
        lines.append({query.value(QStringLiteral("ID_LINHA_PRODUCAO")).toLongLong(),
                      query.value(QStringLiteral("CODIGO_EMPRESA")),
                      query.value(QStringLiteral("DESCRICAO")).toString()});
    }
    return lines;
}

// Leaves the cursor on the first line so the lookup starts on a record; an empty result leaves an
// empty dataset.
void openLinhaProducao(session::DBXConnection& connection, session::ClientDataset& lines) {
    lines.setCommandText(queries::linhaProducao());
    lines.open(connection);
    lines.first();
}

// Returns only when id is among the offered lines; otherwise it always throws. Example: id 12 on
// an inactive line of process type 'X' throws ProductionLineNotOffered with both reasons joined by
// "; ".
void requireOfferedProductionLine(session::DBXConnection& connection, qint64 id) {
    using messages::UserMessage;
    using messages::userMessage;
    for (const ProductionLine& line : offeredProductionLines(connection)) {
        if (line.id == id)
            return;
    }
    session::SqlQuery query(connection, queries::linhaProducaoSituacao());
    query.bind(QStringLiteral("ID_LINHA_PRODUCAO"), double(id));
    query.exec();
    // No row at all means the id does not exist, which is reported on its own.
    if (!query.next())
        throw session::ModuleError(
            userMessage(UserMessage::NoProductionLine, {QString::number(id)}).toStdString());
    const QString company = query.value(QStringLiteral("CODIGO_EMPRESA")).toString();
    QStringList reasons;
    // Each test mirrors one condition of the list statement; every failing one adds a reason.
    if (query.value(QStringLiteral("ATIVA")).toInt() != 1)
        reasons.append(userMessage(UserMessage::LineInactive));
    const QString processType = query.value(QStringLiteral("TIPO_PROCESSO")).toString();
    if (processType != QLatin1String("M"))
        reasons.append(userMessage(UserMessage::LineOfAnotherProcessType, {processType}));
    // These mirror the list's inner join to the company and its permission filter; when the
    // company row is absent, the permission result is not reported.
    if (query.value(QStringLiteral("EMPRESAS")).toInt() == 0)
        reasons.append(userMessage(UserMessage::LineCompanyMissing, {company}));
    else if (query.value(QStringLiteral("PERMITIDA")).toInt() != 1)
        reasons.append(userMessage(UserMessage::LineCompanyNotAllowed, {company}));
    if (reasons.isEmpty()) // only a change between the two statements gets here
        reasons.append(userMessage(UserMessage::LineLeftTheList));
    // The message carries the id, the line's description and every reason found.
    throw session::ModuleError(
        userMessage(UserMessage::ProductionLineNotOffered,
                    {QString::number(id), query.value(QStringLiteral("DESCRICAO")).toString(),
                     reasons.join(QStringLiteral("; "))})
            .toStdString());
}

} // namespace report_ph
