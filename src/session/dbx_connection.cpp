/*
 * DBXConnection holds one named Qt SQL connection in a Private, together with its dialect,
 * statement counter and statement cache. setParameters only stores the credentials. open closes
 * any previous connection, registers the driver under a name unique to this object, lets the
 * dialect refuse the database name, and opens. It then runs the dialect's session preparation and
 * the after-connect setup, closing again if either throws. close drops cached prepared statements
 * before closing and unregistering the named connection.
 */
#include "session/dbx_connection.h"

#include "messages/user_messages.h"
#include "session/database_error.h"
#include "session/dialect_for_driver.h"
#include "session/module_configuration.h"
#include "session/session_set_up.h"
#include "session/sql_dialect.h"
#include "session/statement_cache.h"
#include "session/statement_counter.h"

#include <QSqlError>
#include <atomic>

namespace session {
namespace {

// Unique in the process even when several copies of this code are loaded (the library and a
// program that links the session statically): the counter is per copy, the address is not.
QString uniqueConnectionName(const void* owner) {
    // The counter is atomic, so connections built on different threads still get distinct numbers.
    static std::atomic<int> next{0};
    return QStringLiteral("OracleConnection-%1-%2").arg(quintptr(owner), 0, 16).arg(++next);
}

} // namespace

struct DBXConnection::Private {
    ModuleConfiguration configuration;
    // The name is fixed for the object's life, so every open registers under the same name.
    // Removing it in close frees the name for the next open.
    QString connectionName = uniqueConnectionName(this);
    std::unique_ptr<SqlDialect> dialect;
    StatementCounter statements;
    StatementCache statementCache;
    QSqlDatabase database;
    QString databaseName;
    QString userName;
    QString password;
    QString defaultCompany;
};

DBXConnection::DBXConnection(const ModuleConfiguration& configuration)
    : d(std::make_unique<Private>()) {
    d->configuration = configuration;
    // The dialect is chosen once, from the driver configured at construction.
    d->dialect = dialectForDriver(configuration.driver);
}

DBXConnection::~DBXConnection() {
    close();
}

void DBXConnection::setParameters(const QString& database, const QString& userName,
                                  const QString& password, const QString& defaultCompany) {
    d->databaseName = database;
    d->userName = userName;
    d->password = password;
    d->defaultCompany = defaultCompany;
}

void DBXConnection::open() {
    close();
    const QString& driver = d->configuration.driver;
    if (driver.isEmpty())
        throw ModuleError(
            messages::userMessage(messages::UserMessage::NoDatabaseDriver).toStdString());
    {
        // A driver that is not available still yields a handle, but an invalid one, which is
        // reported as a missing driver below.
        QSqlDatabase database = QSqlDatabase::addDatabase(driver, d->connectionName);
        QString failure;
        if (!database.isValid())
            failure = messages::userMessage(messages::UserMessage::DatabaseDriverMissing, {driver});
        else
            failure = d->dialect->refuseDatabaseName(d->databaseName);
        if (failure.isEmpty()) {
            database.setDatabaseName(d->databaseName);
            database.setUserName(d->userName);
            database.setPassword(d->password);
            if (!database.open())
                failure = database.lastError().text();
        }
        if (!failure.isEmpty()) {
            // The local handle is released before removeDatabase so that no copy of the connection
            // remains when its name is removed.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->connectionName);
            throw DatabaseError(failure.toStdString());
        }
        d->database = database;
    }
    try {
        // The dialect's preparation runs before DBXConnectionAfterConnect, which receives the role
        // password and the default company.
        d->dialect->prepareSession(d->database);
        DBXConnectionAfterConnect(*this, d->configuration.rolePassword, d->defaultCompany);
    } catch (...) {
        // A session that is not set up is not left open.
        close();
        throw;
    }
}

void DBXConnection::close() {
    // Closing before any open, or closing twice, does nothing.
    if (!d->database.isValid())
        return;
    // Cached prepared statements are dropped first, while the connection they were prepared on
    // still exists.
    d->statementCache.forgetPrepared();
    d->database.close();
    d->database = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connectionName);
}

bool DBXConnection::isOpen() const {
    return d->database.isValid() && d->database.isOpen();
}

QSqlDatabase& DBXConnection::database() {
    return d->database;
}

const SqlDialect& DBXConnection::dialect() const {
    return *d->dialect;
}

StatementCounter& DBXConnection::statements() {
    return d->statements;
}

StatementCache& DBXConnection::statementCache() {
    return d->statementCache;
}

} // namespace session
