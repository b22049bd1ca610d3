// The per-connection host session and the plumbing that registers C++ routines on a connection.
#pragma once

#include "hostdb/host_reader.h"
#include "hostdb/snapshot_cache.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace hostdb {

// What a host session remembers between statements; owned by the connection's functions.
struct HostSession {
    // Called whenever a statement of the session's connection ends; those of the routines
    // themselves end inside the caller's statement.
    void endStatement(sqlite3_stmt* statement) noexcept {
        if (!reader.owns(statement)) {
            reader.statementEnded(sqlite3_db_handle(statement));
            if (!reader.readsOneMoment()) {
                snapshot.forget();
            }
        }
    }
    // Called when the session's connection is about to close.
    void close() noexcept { reader.close(); }

    QString userName; // upper case, as the host reports it
    QVariant company; // set by SET_EMPRESA; null until then
    QChar decimalSeparator = QLatin1Char('.');
    QChar groupSeparator = QLatin1Char(',');
    HostReader reader;
    SnapshotCache snapshot;
};

using SqlFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);

// Runs body and turns any exception into the statement's error, so none crosses SQLite's C frames.
template <SqlFunctionBody body>
void guarded(sqlite3_context* context, int count, sqlite3_value** arguments) {
    try {
        body(context, count, arguments);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// Registers function under name with count arguments (-1: any number). Each registration keeps a
// share of session, so the session lives exactly as long as the connection's functions.
void registerFunction(sqlite3* db, const char* name, int count, SqlFunctionBody function,
                      const std::shared_ptr<HostSession>& session, bool deterministic);

HostSession& sessionOf(sqlite3_context* context);

// Calls session.endStatement(statement) whenever a statement of db finishes or is reset, and
// session.close() when db is about to close. The session must outlive the connection's
// statements, as it does when registered with the connection's functions.
void endStatementsOf(sqlite3* db, HostSession& session);

bool isNull(sqlite3_value* value);
QString textOf(sqlite3_value* value); // null gives a null QString
// The text of a text (or blob) value made of ASCII characters alone, as SQLite holds it: what
// textOf gives, without building a QString. nullopt for any other value.
std::optional<std::string_view> asciiTextOf(sqlite3_value* value);
// The same for a text (or blob) value whose bytes are valid UTF-8: exactly the bytes that
// textOf(value).toUtf8() gives, read in place. nullopt for any other value.
std::optional<std::string_view> utf8TextOf(sqlite3_value* value);
void resultText(sqlite3_context* context, QStringView text); // a null QString gives NULL

} // namespace hostdb
