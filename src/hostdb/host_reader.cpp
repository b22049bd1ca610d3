#include "hostdb/host_reader.h"

#include "hostdb/host_database.h"

namespace hostdb {

HostReader::HostReader(QString file) : file_(std::move(file)) {}

HostReader::Query HostReader::query(std::string_view sql) {
    auto cached = statements_.find(sql);
    if (cached == statements_.end()) {
        if (!connection_) {
            if (file_.isEmpty()) {
                throw HostDatabaseError("The host session is not on a host file, so its routines "
                                        "have nothing to read; nothing was read.");
            }
            connection_ = std::make_unique<SqliteFile>(file_, SQLITE_OPEN_READONLY);
        }
        std::string text(sql);
        auto statement = std::make_unique<Statement>(connection_->handle(), text.c_str());
        cached = statements_.emplace(std::move(text), std::move(statement)).first;
    }
    return Query(*cached->second);
}

} // namespace hostdb
