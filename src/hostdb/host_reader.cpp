#include "hostdb/host_reader.h"

#include "hostdb/host_database.h"

namespace hostdb {

HostReader::HostReader(QString file) : file_(std::move(file)) {}

HostReader::Query HostReader::query(std::string_view sql) {
    if (!connection_) {
        if (file_.isEmpty()) {
            throw HostDatabaseError("The host session is not on a host file, so its routines "
                                    "have nothing to read; nothing was read.");
        }
        connection_ = std::make_unique<SqliteFile>(file_, SQLITE_OPEN_READONLY);
        begin_ = std::make_unique<Statement>(connection_->handle(), "BEGIN");
        commit_ = std::make_unique<Statement>(connection_->handle(), "COMMIT");
    }
    if (sqlite3_get_autocommit(connection_->handle()) != 0) {
        begin_->run();
    }
    auto cached = statements_.find(sql);
    if (cached == statements_.end()) {
        std::string text(sql);
        auto statement = std::make_unique<Statement>(connection_->handle(), text.c_str());
        cached = statements_.emplace(std::move(text), std::move(statement)).first;
    }
    return Query(*cached->second);
}

void HostReader::endStatement() noexcept {
    if (!connection_ || sqlite3_get_autocommit(connection_->handle()) != 0) {
        return;
    }
    // Ending a read cannot fail once the routines' statements are reset, as they are after every
    // call; should it fail all the same, the snapshot is ended by the next statement's end.
    try {
        commit_->run();
    } catch (const HostDatabaseError&) {
    }
}

} // namespace hostdb
