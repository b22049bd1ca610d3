#include "session/data_hora_servidor.h"

#include "session/column_description.h"
#include "session/database_error.h"
#include "session/host_statements.h"
#include "session/sql_query.h"

namespace session {

QDateTime DataHoraServidor(DBXConnection& connection) {
    SqlQuery query(connection, host::DataHoraServidor);
    query.exec();
    // On the host file SYSDATE is an expression without a declared type and arrives as ISO text.
    const QDateTime serverTime =
        query.next() ? dateTimeFromValue(query.value(QStringLiteral("Data"))) : QDateTime();
    if (!serverTime.isValid())
        throw DatabaseError("The database server did not return its date and time.");
    return serverTime;
}

} // namespace session
