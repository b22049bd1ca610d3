#include "hostdb/host_reader.h"

#include <algorithm>

namespace hostdb {

HostReader::Query HostReader::query(sqlite3* db, std::string_view sql) {
    holdRead(db);
    auto cached = statements_.find(sql);
    if (cached == statements_.end()) {
        std::string text(sql);
        auto statement = std::make_unique<Statement>(db, text.c_str());
        cached = statements_.emplace(std::move(text), std::move(statement)).first;
    }
    return Query(*cached->second);
}

void HostReader::holdRead(sqlite3* db) {
    if (oneMoment_) {
        return;
    }
    if (sqlite3_txn_state(db, schema) == SQLITE_TXN_NONE) {
        if (!hold_) {
            hold_ = std::make_unique<Statement>(
                db, (std::string("SELECT COUNT(*) FROM ") + schema + ".sqlite_master").c_str());
        }
        // A statement stopped on a row keeps its read open; a query run to its end would end it.
        hold_->step();
        holding_ = true;
    }
    oneMoment_ = true;
}

bool HostReader::owns(sqlite3_stmt* statement) const {
    if (hold_ && hold_->handle() == statement) {
        return true;
    }
    return std::any_of(statements_.begin(), statements_.end(),
                       [&](const auto& cached) { return cached.second->handle() == statement; });
}

void HostReader::statementEnded(sqlite3* db) noexcept {
    if (holding_) {
        holding_ = false;
        hold_->reset();
    }
    // SQLite may report a statement reset before its end before it ends the statement's read, so
    // outside a transaction the moment ends with every statement of the caller; inside one, once
    // the connection wrote to the schema.
    if (oneMoment_ &&
        (sqlite3_get_autocommit(db) != 0 || sqlite3_txn_state(db, schema) != SQLITE_TXN_READ)) {
        oneMoment_ = false;
    }
}

} // namespace hostdb
