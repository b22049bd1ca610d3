#include "hostdb/snapshot_cache.h"

#include "hostdb/host_reader.h"

namespace hostdb {

std::optional<SnapshotCache::Moment> SnapshotCache::momentOf(sqlite3* db) {
    // The data version of a file nobody reads is the one of its last read, not of the file now.
    if (sqlite3_txn_state(db, HostReader::schema) == SQLITE_TXN_NONE) {
        return std::nullopt;
    }
    unsigned dataVersion = 0;
    if (sqlite3_file_control(db, HostReader::schema, SQLITE_FCNTL_DATA_VERSION, &dataVersion) !=
        SQLITE_OK) {
        return std::nullopt;
    }
    return Moment{dataVersion, sqlite3_total_changes64(db)};
}

void SnapshotCache::check(sqlite3* db) {
    const std::optional<Moment> now = momentOf(db);
    // Without a moment, what the coming call reads cannot be told apart from a later read.
    if (!now || now != moment_) {
        forget();
    }
    moment_ = now;
}

void SnapshotCache::endStatement(sqlite3* db) noexcept {
    const bool holdsAny = destinations || !verdicts.empty();
    if (holdsAny && sqlite3_txn_state(db, HostReader::schema) == SQLITE_TXN_NONE) {
        forget();
        moment_.reset();
    }
}

void SnapshotCache::forget() {
    destinations.reset();
    // Not clear(): it would keep the buckets a large run left.
    if (!verdicts.empty()) {
        verdicts = {};
    }
}

} // namespace hostdb
