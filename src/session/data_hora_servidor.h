// DataHoraServidor: the database server's current date and time.
#pragma once

#include <QDateTime>

namespace session {

class DBXConnection;

// Raises DatabaseError when the query fails.
QDateTime DataHoraServidor(DBXConnection& connection);

} // namespace session
