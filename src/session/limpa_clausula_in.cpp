#include "session/limpa_clausula_in.h"

#include "session/sql_query.h"

namespace session {

void LimpaClausulaIn(DBXConnection& connection, int chave) {
    SqlQuery query(connection, QStringLiteral("DELETE KELMO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.bind(QStringLiteral("Chave"), chave);
    query.exec();
}

} // namespace session
