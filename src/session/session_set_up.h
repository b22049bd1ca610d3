// The set-up of each new session (role, language settings, company) and the company change.
#pragma once

#include <QString>

namespace session {

class DBXConnection;

// Runs, in this order and on one transient query, the role statement with rolePassword, the
// language settings and the company of defaultCompanyParameter. Raises on the first failure;
// the statements after it are not run.
void DBXConnectionAfterConnect(DBXConnection& connection, const QString& rolePassword,
                               const QString& defaultCompanyParameter);

// The "DEFAULT COMPANY" parameter as a number, with the decimal separator of the default locale
// and no group separators; 0 when it is empty, not a number or not finite.
double defaultCompanyValue(const QString& parameter);

// Makes company the session's company (the host's KELMO.PKG_KELMO.SET_EMPRESA). NaN and the
// infinities are refused with a ModuleError before any statement: the company stays as it was.
void setSessionCompany(DBXConnection& connection, double company);

} // namespace session
