/*
 * Wraps SQLite connections and prepared statements so that each failure becomes a
 * HostDatabaseError carrying SQLite's message. SqliteFile opens a file only after checking that
 * the run-time library matches the headers it was built with. Statement prepares one SQL text on a
 * connection, binds parameters, steps through rows and reads columns. execScript runs
 * parameterless statements on any connection. Statement reads its error text from the connection
 * it was prepared on.
 */
#include "hostdb/sqlite_handle.h"

#include "hostdb/host_database.h"

#include <QFile>

namespace hostdb {

void checkSqliteVersion() {
    // The static makes the comparison run once per process, on the first call; every later call
    // reuses that answer.
    static const bool agrees = sqlite3_libversion_number() == SQLITE_VERSION_NUMBER;
    if (!agrees) {
        throw HostDatabaseError(
            QStringLiteral("The SQLite library loaded at run time (%1) is not the one the host "
                           "database was built against (%2); nothing was opened.")
                .arg(QString::fromLatin1(sqlite3_libversion()), QStringLiteral(SQLITE_VERSION))
                .toStdString());
    }
}

void raiseSqliteError(sqlite3* db, const QString& doing) {
    throw HostDatabaseError(
        QStringLiteral("%1: %2").arg(doing, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    // A length of -1 reads sql up to its NUL; only its first statement is compiled, because the
    // tail pointer is not asked for.
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        raiseSqliteError(db, QStringLiteral("Preparing a host statement failed"));
    }
}

Statement::~Statement() {
    // Finalizing a null handle is a no-op in SQLite.
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int position, qint64 value) {
    sqlite3_bind_int64(statement_, position, value);
    return *this;
}

Statement& Statement::bind(int position, double value) {
    sqlite3_bind_double(statement_, position, value);
    return *this;
}

Statement& Statement::bind(int position, const QString& value) {
    if (value.isNull()) {
        return bindNull(position);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this method returns.
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(statement_, position, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int position, const QByteArray& blob) {
    // Only a null QByteArray binds NULL; an empty but non-null one binds a zero-length blob.
    if (blob.isNull()) {
        return bindNull(position);
    }
    sqlite3_bind_blob(statement_, position, blob.constData(), static_cast<int>(blob.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int position, const char* utf8) {
    if (utf8 == nullptr) {
        return bindNull(position);
    }
    sqlite3_bind_text(statement_, position, utf8, -1, SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindText(int position, std::string_view utf8) {
    // The size is passed explicitly, so the view need not end in a NUL.
    sqlite3_bind_text64(statement_, position, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    return *this;
}

Statement& Statement::bindNull(int position) {
    sqlite3_bind_null(statement_, position);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        // The message is copied before sqlite3_reset, so that the reset cannot change what is
        // reported. The reset leaves the statement ready to run again after the throw.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
        throw HostDatabaseError(
            QStringLiteral("A host statement failed: %1").arg(message).toStdString());
    }
    return false;
}

// Rows are stepped over and discarded, so this suits statements whose rows are not read.
void Statement::run() {
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(statement_);
    // After clear_bindings every parameter is NULL, so a parameter not bound again before the next
    // run reads NULL instead of its earlier value.
    sqlite3_clear_bindings(statement_);
}

// Check this before integer or real: for a NULL column they give 0 and 0.0, which cannot be told
// apart from stored zeros.
bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

QString Statement::text(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes, so that the byte count is that of
    // the UTF-8 text. A NULL column gives a null QString.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (bytes == nullptr) {
        return {};
    }
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

SqliteFile::SqliteFile(const QString& file, int flags) {
    checkSqliteVersion();
    const QByteArray path = QFile::encodeName(file);
    // SQLite usually hands back a connection even when opening fails, so it is closed here before
    // throwing.
    if (sqlite3_open_v2(path.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw HostDatabaseError(QStringLiteral("Cannot open the host database %1: %2")
                                    .arg(file, message)
                                    .toStdString());
    }
    // A lock held elsewhere is waited on for up to 5000 ms before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteFile::~SqliteFile() {
    // sqlite3_close_v2 postpones the close while statements of the connection are still
    // unfinalized.
    sqlite3_close_v2(db_);
}

void SqliteFile::exec(const char* sql) {
    execScript(db_, sql);
}

void execScript(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // SQLite allocates error itself; it is copied into message before sqlite3_free releases it.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw HostDatabaseError(
            QStringLiteral("A host statement failed: %1").arg(message).toStdString());
    }
}

} // namespace hostdb
