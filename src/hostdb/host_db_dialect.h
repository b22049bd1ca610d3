// The dialect of the stand-in host database, registered with the session for the QSQLITE driver.
#pragma once

#include "session/sql_dialect.h"

namespace hostdb {

// SQLite with the host's routines registered as functions:
// - statements are rendered by renderForHostDb;
// - dates bind as "YYYY-MM-DD HH:MM:SS" text, small integers as int and floats as double;
// - columns are described from their declared (Oracle) types;
// - the host file must exist before it is opened (SQLite would create an empty one in its
//   place); once open, the user is checked, the host's schemas attached and its routines
//   registered.
class HostDbDialect : public session::SqlDialect {
public:
    QString render(const QString& oracleText) const override;
    QVariant bindValue(const QVariant& value) const override;
    session::ColumnDescription describeColumn(const QSqlQuery& query, int column) const override;
    QString refuseDatabaseName(const QString& databaseName) const override;
    void prepareSession(QSqlDatabase& database) const override;
    // Row by row on the query's own SQLite statement: Qt's batch binds and looks up every value
    // of every row by placeholder name, which took most of the time of a big day's staging.
    void execBatch(QSqlQuery& query, const QStringList& parameters,
                   const QList<QVariantList>& columns) const override;
    // Reads the rows from the query's own SQLite statement, texts as UTF-8: the driver has
    // SQLite turn every text into UTF-16 first and keeps each row in a cache of its own.
    std::unique_ptr<session::ResultRows> resultRows(QSqlQuery& query) const override;
    // One read transaction on the host file, its snapshot taken at once under every schema name;
    // the staging table lives in the session's own in-memory database, so the plant's writers
    // (the file is in WAL mode) never wait for a report.
    void beginSnapshot(QSqlDatabase& database) const override;
};

// Makes every DBXConnection on the QSQLITE driver run with HostDbDialect. Called once at start-up
// by each program and library that works on a host file.
void registerHostDbDialect();

} // namespace hostdb
