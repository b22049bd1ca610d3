/*
 * Helpers over QSQLITE connections to the fixture's host file. openSession opens a numbered
 * connection, passes it to prepareConnection and records its name for TearDown. execute, scalar
 * and errorOf each run one statement through run and differ only in how they report a failure.
 */
#include "host_fixture.h"

#include "hostdb/host_database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Values bind by position in list order. It returns false on a failed prepare or exec, and the
// error stays on query for the caller to read.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!query.prepare(sql)) {
        return false;
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    return query.exec();
}

} // namespace

void HostFixture::TearDown() {
    for (const QString& name : connections_) {
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase HostFixture::openSession(const QString& user, const QString& password) {
    // Sessions are named by count (hostdb-test-0, hostdb-test-1 and so on), and the name is
    // recorded before opening so that even a failed open is removed.
    const QString name = QStringLiteral("hostdb-test-%1").arg(connections_.size());
    connections_.append(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file());
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open()) {
        ADD_FAILURE() << db.lastError().text().toStdString();
    }
    hostdb::prepareConnection(db);
    return db;
}

void execute(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    EXPECT_TRUE(run(query, sql, values))
        << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    if (!run(query, sql, values)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        // On an error the result is an invalid QVariant, the same as a query with no row, so only
        // the recorded failure tells the two apart.
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

QString errorOf(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    return run(query, sql, values) ? QString() : query.lastError().text();
}
