/*
 * Deletes every staging row of one key through the host's delete statement, binding the key as
 * Chave.
 */
#include "session/limpa_clausula_in.h"

#include "session/host_statements.h"
#include "session/sql_query.h"

namespace session {

void LimpaClausulaIn(DBXConnection& connection, int chave) {
    SqlQuery query(connection, host::LimpaClausulaIn);
    query.bind(QStringLiteral("Chave"), chave);
    query.exec();
}

} // namespace session
