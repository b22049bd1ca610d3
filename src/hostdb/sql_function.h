// The per-connection host session and the plumbing that registers C++ routines on a connection.
#pragma once

#include "hostdb/host_reader.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <sqlite3.h>

namespace hostdb {

// What a host session remembers between statements; owned by the connection's functions.
struct HostSession {
    // hostFile: the file of the session's connection, read by the reader.
    explicit HostSession(const QString& hostFile) : reader(hostFile) {}

    QString userName; // upper case, as the host reports it
    QVariant company; // set by SET_EMPRESA; null until then
    QChar decimalSeparator = QLatin1Char('.');
    QChar groupSeparator = QLatin1Char(',');
    HostReader reader;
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

bool isNull(sqlite3_value* value);
QString textOf(sqlite3_value* value);                           // null gives a null QString
void resultText(sqlite3_context* context, const QString& text); // a null QString gives NULL

} // namespace hostdb
