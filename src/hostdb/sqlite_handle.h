// Thin RAII wrappers over the SQLite C API for the stand-in host's own reads and writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace hostdb {

// Raises HostDatabaseError unless the SQLite library loaded at run time is the one compiled
// against.
void checkSqliteVersion();

// One prepared statement; finalized on destruction. Binding positions start at 1.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int position, qint64 value);
    Statement& bind(int position, int value) { return bind(position, qint64{value}); }
    Statement& bind(int position, double value);
    Statement& bind(int position, const QString& value);   // a null QString binds NULL
    Statement& bind(int position, const QByteArray& blob); // a null QByteArray binds NULL
    Statement& bind(int position, const char* utf8);       // nullptr binds NULL
    Statement& bindText(int position, std::string_view utf8);
    template <typename T> Statement& bind(int position, const std::optional<T>& value) {
        return value ? bind(position, *value) : bindNull(position);
    }
    Statement& bindNull(int position);

    bool step(); // true while a row is available; raises on error
    void run();  // steps to the end and resets, ready for the next binding
    void reset();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;

    sqlite3_stmt* handle() const { return statement_; }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// A connection of our own to a host file, closed on destruction.
class SqliteFile {
public:
    // flags as for sqlite3_open_v2; raises HostDatabaseError naming the file on failure.
    SqliteFile(const QString& file, int flags);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return db_; }
    void exec(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

// Runs statements without parameters; raises HostDatabaseError with SQLite's message.
void execScript(sqlite3* db, const char* sql);

// Raises HostDatabaseError with SQLite's message for db, prefixed by what was being done.
[[noreturn]] void raiseSqliteError(sqlite3* db, const QString& doing);

} // namespace hostdb
