// What the host's routines worked out from one moment of the host file, kept for that moment.
#pragma once

#include "hostdb/ph_destination_rule.h"

#include <QByteArray>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace hostdb {

// An active pH destination as the verdict routine weighs it.
struct PhDestination {
    QByteArray sigla; // UTF-8
    PhBounds bounds;
};

// The destinations a carcass is fit for, for each way of weighing it: side A, side B, both.
struct CarcassVerdicts {
    // The codes joined by ", " (UTF-8); null when no destination fits or no reading is weighed.
    QByteArray codes[3];
};

// Within one read of the host file nothing the routines read can change, so what they derive
// from it holds until that read ends: a report run judges each carcass once instead of once per
// statement and row. Everything is forgotten when the connection reads another moment: when its
// read of the schema ends, when another connection's commit is seen, or when the connection
// itself changes rows (its own writes are seen at once by its next statement).
class SnapshotCache {
public:
    // Forgets what was kept unless db still reads the moment it was kept for. Call before every
    // lookup, once db reads the routines' schema (HostReader::holdRead); what is kept afterwards
    // belongs to the moment db reads now.
    void check(sqlite3* db);

    // Forgets what was kept once db no longer reads the schema. Never raises: it runs from
    // SQLite's callback at the end of every statement.
    void endStatement(sqlite3* db) noexcept;

    // The active pH destinations in order of priority; empty until read.
    std::optional<std::vector<PhDestination>> destinations;
    // The verdicts of the carcasses judged so far, by carcass.
    std::unordered_map<double, CarcassVerdicts> verdicts;

private:
    struct Moment {
        unsigned dataVersion;  // changes with every commit to the file, by any connection
        sqlite3_int64 changes; // rows changed by the connection itself
        bool operator==(const Moment&) const = default;
    };
    static std::optional<Moment> momentOf(sqlite3* db);
    void forget();

    std::optional<Moment> moment_;
};

} // namespace hostdb
