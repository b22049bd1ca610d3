#include "session/session_set_up.h"

#include "session/host_statements.h"
#include "session/sql_query.h"

#include <QLocale>

namespace session {

void DBXConnectionAfterConnect(DBXConnection& connection, const QString& rolePassword,
                               const QString& defaultCompanyParameter) {
    SqlQuery query(connection, host::SetRole);
    query.bind(QStringLiteral("password"), rolePassword);
    query.exec();
    query.setText(host::SetNlsParameters);
    query.exec();
    query.setText(host::SetEmpresa);
    query.bind(QStringLiteral("empresa"), defaultCompanyValue(defaultCompanyParameter));
    query.exec();
}

double defaultCompanyValue(const QString& parameter) {
    bool ok = false;
    const double value = QLocale().toDouble(parameter, &ok);
    return ok ? value : 0.0;
}

void setSessionCompany(DBXConnection& connection, double company) {
    SqlQuery query(connection, host::SetEmpresa);
    query.bind(QStringLiteral("empresa"), company);
    query.exec();
}

} // namespace session
