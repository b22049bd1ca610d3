/*
 * Runs the per-session statements and changes the session's company. The set-up reuses one query,
 * rebinding it for each statement. Both paths send the company as a double, either parsed by
 * defaultCompanyValue from the connection parameter or passed in directly.
 */
#include "session/session_set_up.h"

#include "messages/user_messages.h"
#include "session/database_error.h"
#include "session/host_statements.h"
#include "session/module_configuration.h"
#include "session/sql_query.h"

#include <QLocale>
#include <cmath>

namespace session {

void DBXConnectionAfterConnect(DBXConnection& connection, const QString& rolePassword,
                               const QString& defaultCompanyParameter) {
    // The password is checked before the role statement is built, so a refused password stops the
    // set-up before any statement runs.
    requireQuotableRolePassword(rolePassword);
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
    // A number is digits with at most the locale's decimal separator: no group separators (under
    // a decimal comma "1.234" is not 1234) and no "nan" or "inf", which Qt would read.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(parameter, &ok);
    // For example, under a decimal comma "12,5" gives 12.5, while "abc" gives 0 instead of
    // raising.
    return ok && std::isfinite(value) ? value : 0.0;
}

void setSessionCompany(DBXConnection& connection, double company) {
    if (!std::isfinite(company))
        throw ModuleError(
            messages::userMessage(messages::UserMessage::NotACompanyCode,
                                  {std::isnan(company)
                                       ? QStringLiteral("não é número")
                                       : (company > 0 ? QStringLiteral("infinito")
                                                      : QStringLiteral("menos infinito"))})
                .toStdString());
    SqlQuery query(connection, host::SetEmpresa);
    query.bind(QStringLiteral("empresa"), company);
    query.exec();
}

} // namespace session
