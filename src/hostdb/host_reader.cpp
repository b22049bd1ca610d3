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
    if (sqlite3_txn_state(db, schema) != SQLITE_TXN_NONE) {
        return;
    }
    if (!hold_) {
        hold_ = std::make_unique<Statement>(
            db, (std::string("SELECT COUNT(*) FROM ") + schema + ".sqlite_master").c_str());
    }
    // A statement stopped on a row keeps its read open; a query run to its end would end it.
    hold_->step();
    holding_ = true;
}

bool HostReader::owns(sqlite3_stmt* statement) const {
    if (hold_ && hold_->handle() == statement) {
        return true;
    }
    return std::any_of(statements_.begin(), statements_.end(),
                       [&](const auto& cached) { return cached.second->handle() == statement; });
}

void HostReader::statementEnded(sqlite3_stmt* statement) noexcept {
    if (holding_ && !owns(statement)) {
        holding_ = false;
        hold_->reset();
    }
}

} // namespace hostdb
