// Oracle's built-in functions that the module's statements use, as SQLite functions.
#pragma once

#include "hostdb/sql_function.h"

namespace hostdb {

// NVL(a, b), DECODE(x, s1, r1, ..., [default]), TO_CHAR(x [, format]), UPPER(x), LOWER(x),
// SYSDATE(), USER(), and ORA_CONCAT(a, b, ...) for Oracle's || (which counts NULL as empty text).
void registerOracleBuiltins(sqlite3* db, const std::shared_ptr<HostSession>& session);

// The server clock as ISO text: the machine's local time plus the offset held in
// HOST_CONFIGURACAO (read on every call, so a change shows at once).
QString serverClock(sqlite3* db);

} // namespace hostdb
