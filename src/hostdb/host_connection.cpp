#include "hostdb/host_database.h"
#include "hostdb/host_routines.h"
#include "hostdb/host_schema.h"
#include "hostdb/oracle_builtins.h"
#include "hostdb/password_hash.h"
#include "hostdb/sqlite_handle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace hostdb {

namespace {

constexpr const char* hostSchemas[] = {"KELMO_PEC", "KELMO_MAT", "KELMO_PCP", "KELMO_FIS",
                                       "KELMO_VEN"};

sqlite3* sqliteHandleOf(QSqlDatabase& db) {
    if (db.driverName() != QLatin1String("QSQLITE") || !db.isOpen()) {
        throw HostDatabaseError(
            "A host session needs an open QSQLITE connection to the host file.");
    }
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw HostDatabaseError("The QSQLITE driver did not hand out its SQLite connection.");
    }
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    if (sqlite == nullptr) {
        throw HostDatabaseError("The QSQLITE connection has no SQLite connection.");
    }
    return sqlite;
}

void checkLogon(sqlite3* sqlite, const QString& userName, const QString& password) {
    bool isHostFile = false;
    {
        Statement tables(sqlite, "SELECT 1 FROM main.sqlite_master WHERE name = 'HOST_USUARIO'");
        isHostFile = tables.step();
    }
    if (!isHostFile) {
        throw HostDatabaseError(
            QStringLiteral("%1 is not a host database; the connection was left as it was.")
                .arg(QString::fromUtf8(sqlite3_db_filename(sqlite, "main")))
                .toStdString());
    }
    Statement user(sqlite, "SELECT SAL, HASH_SENHA FROM main.HOST_USUARIO WHERE NOME_USUARIO = ?");
    user.bind(1, userName);
    if (!user.step() || !passwordMatches(password, user.text(0), user.text(1))) {
        throw HostDatabaseError("ORA-01017: invalid username/password; logon denied");
    }
}

void attach(sqlite3* sqlite, const QString& file, const char* schema) {
    const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + schema;
    try {
        Statement(sqlite, sql.constData()).bind(1, file).run();
    } catch (const HostDatabaseError& error) {
        throw HostDatabaseError(
            QStringLiteral("Cannot attach the host schema %1: %2")
                .arg(QString::fromLatin1(schema), QString::fromUtf8(error.what()))
                .toStdString());
    }
}

// The report reads inside one long transaction; in WAL mode the plant's writers do not wait for it.
// A file made before WAL was the rule is switched now; when another program holds it, the switch
// waits for a later session and this one reads as before.
void requireWriteAheadLog(sqlite3* sqlite) {
    try {
        Statement(sqlite, "PRAGMA main.journal_mode = WAL").step();
    } catch (const HostDatabaseError&) {
    }
}

} // namespace

const char* snapshotStatement() {
    return "SELECT (SELECT COUNT(*) FROM main.sqlite_master),"
           " (SELECT COUNT(*) FROM KELMO_PEC.sqlite_master),"
           " (SELECT COUNT(*) FROM KELMO_MAT.sqlite_master),"
           " (SELECT COUNT(*) FROM KELMO_PCP.sqlite_master),"
           " (SELECT COUNT(*) FROM KELMO_FIS.sqlite_master),"
           " (SELECT COUNT(*) FROM KELMO_VEN.sqlite_master)";
}

void prepareConnection(QSqlDatabase& db) {
    checkSqliteVersion();
    sqlite3* sqlite = sqliteHandleOf(db);
    const QString userName = db.userName().trimmed().toUpper();
    checkLogon(sqlite, userName, db.password());

    requireWriteAheadLog(sqlite);
    const QString file = QString::fromUtf8(sqlite3_db_filename(sqlite, "main"));
    for (const char* schema : hostSchemas) {
        attach(sqlite, file, schema);
    }
    // Each connection gets its own staging table, so no session sees another's lists.
    Statement(sqlite, "ATTACH DATABASE ':memory:' AS KELMO").run();
    execScript(sqlite, stagingSchemaScript());
    // Oracle's LIKE tells upper from lower case; SQLite's does not unless told so.
    Statement(sqlite, "PRAGMA case_sensitive_like = ON").run();
    // A name in double quotes is always a name, as in Oracle: SQLite would otherwise read an
    // unknown one as a text literal and compare against it silently.
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    auto session = std::make_shared<HostSession>();
    session->userName = userName;
    registerOracleBuiltins(sqlite, session);
    registerHostRoutines(sqlite, session);
    endStatementsOf(sqlite, *session);
}

} // namespace hostdb
