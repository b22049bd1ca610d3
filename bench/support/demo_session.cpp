/*
 * Opens the session a benchmark runs on. It makes credentials on the host file for the name bench
 * and registers the host database dialect. It then builds a QSQLITE connection that carries the
 * role password, sets the file, user, password and default company on it, and opens it.
 */
#include "demo_session.h"

#include "hostdb/host_admin.h"
#include "hostdb/host_db_dialect.h"
#include "session/module_configuration.h"

namespace benchsupport {

std::unique_ptr<session::DBXConnection> openDemoSession(const QString& hostFile) {
    const hostdb::HostCredentials credentials =
        hostdb::createCredentials(hostFile, QStringLiteral("bench"));
    hostdb::registerHostDbDialect();
    session::ModuleConfiguration configuration;
    configuration.driver = QStringLiteral("QSQLITE");
    configuration.rolePassword = credentials.rolePassword;
    auto connection = std::make_unique<session::DBXConnection>(configuration);
    connection->setParameters(hostFile, credentials.userName, credentials.password,
                              QString::number(credentials.defaultCompany));
    connection->open();
    return connection;
}

} // namespace benchsupport
