// The stand-in host database: a SQLite file that carries the host's schemas, tables and routines.
#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

class QSqlDatabase;

namespace hostdb {

// Raised when the host database file cannot be created, attached or filled.
class HostDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates FILE holding every host table (empty), the host settings and the permission tables.
// Fails when FILE already exists, so that a host database is never overwritten by accident.
void createDatabase(const QString& file);

// Turns a freshly opened QSQLITE connection (databaseName = the host file) into a host session:
// checks db.userName()/db.password() against the host's users, attaches the file under every
// schema name (KELMO_PEC, KELMO_MAT, KELMO_PCP, KELMO_FIS, KELMO_VEN), attaches a private
// in-memory database as KELMO holding CLAUSULA_IN, and registers the host's procedures and
// functions on the connection. Raises HostDatabaseError with the database's message otherwise.
void prepareConnection(QSqlDatabase& db);

// A statement that reads the host file under each name prepareConnection attached it by, so that
// inside a transaction the snapshots of all of them start together.
const char* snapshotStatement();

// Sizes and seed of the demo data; the same options always give the same file.
struct DemoOptions {
    quint32 seed = 1;
    int days = 3;
    int heads = 300; // carcasses slaughtered per day and line
};

// Fills an empty host database FILE (see createDatabase) with a realistic plant.
void generateDemo(const QString& file, const DemoOptions& options);

} // namespace hostdb
