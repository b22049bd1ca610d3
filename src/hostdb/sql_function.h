// The per-connection host session and the plumbing that registers C++ routines on a connection.
#pragma once

#include "hostdb/host_reader.h"
#include "hostdb/ph_destination_rule.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hostdb {

// An active pH destination as the verdict routine weighs it.
struct PhDestination {
    QByteArray sigla; // UTF-8
    PhBounds bounds;
};

// A pH reading of a carcass as the verdict routine weighs it, with the side it was taken on.
struct CarcassReading {
    std::optional<double> ph;
    bool matured; // taken in an opening with maturation
    bool sideA;   // BANDA 1
    bool sideB;   // BANDA 2
};

// What a host session remembers between statements; owned by the connection's functions.
struct HostSession {
    // hostFile: the file of the session's connection, read by the reader.
    explicit HostSession(const QString& hostFile) : reader(hostFile) {}

    // Ends the reader's snapshot and forgets what was read for the statement that ended.
    void endStatement() noexcept {
        reader.endStatement();
        phDestinations.reset();
        // Not clear(): it would wipe the buckets a large statement left, at every statement's end.
        if (!carcassReadings.empty()) {
            carcassReadings = {};
        }
    }

    QString userName; // upper case, as the host reports it
    QVariant company; // set by SET_EMPRESA; null until then
    QChar decimalSeparator = QLatin1Char('.');
    QChar groupSeparator = QLatin1Char(',');
    HostReader reader;
    // The active pH destinations in order of priority, read once per statement of the session.
    std::optional<std::vector<PhDestination>> phDestinations;
    // The readings of the carcasses judged during the statement, by carcass: a statement judges
    // the two sides of a carcass on two of its rows.
    std::unordered_map<double, std::vector<CarcassReading>> carcassReadings;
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

// Calls session.endStatement() whenever a statement of db finishes or is reset. The session must
// outlive the connection's statements, as it does when registered with the connection's functions.
void endStatementsOf(sqlite3* db, HostSession& session);

bool isNull(sqlite3_value* value);
QString textOf(sqlite3_value* value); // null gives a null QString
// The text of a text (or blob) value made of ASCII characters alone, as SQLite holds it: what
// textOf gives, without building a QString. nullopt for any other value.
std::optional<std::string_view> asciiTextOf(sqlite3_value* value);
// The same for a text (or blob) value whose bytes are valid UTF-8: exactly the bytes that
// textOf(value).toUtf8() gives, read in place. nullopt for any other value.
std::optional<std::string_view> utf8TextOf(sqlite3_value* value);
void resultText(sqlite3_context* context, const QString& text); // a null QString gives NULL

} // namespace hostdb
