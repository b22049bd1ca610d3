#include "session/statement_progress.h"

#include "session/dbx_connection.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace session {

namespace {

// Engine steps between two ticks: some ten microseconds of work, so that even a short statement
// ticks; a tick that has nothing to do costs far less.
constexpr int kStepsPerTick = 1000;

sqlite3* sqliteHandleOf(QSqlDatabase& database) {
    if (database.driverName() != QLatin1String("QSQLITE") || !database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The latest progress object alive on this thread.
thread_local StatementProgress* current = nullptr;

} // namespace

StatementProgress::StatementProgress(DBXConnection& connection, std::function<bool()> tick)
    : connection_(connection), tick_(std::move(tick)), outer_(current) {
    current = this;
    if (sqlite3* handle = sqliteHandleOf(connection_.database()))
        sqlite3_progress_handler(handle, kStepsPerTick, &StatementProgress::onProgress, this);
}

StatementProgress::~StatementProgress() {
    current = outer_;
    if (sqlite3* handle = sqliteHandleOf(connection_.database()))
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
}

bool StatementProgress::tick() {
    // Also called from inside the database engine: nothing may be thrown through it.
    try {
        if (!interrupted_ && !tick_())
            interrupted_ = true;
    } catch (...) {
        interrupted_ = true;
    }
    return !interrupted_;
}

int StatementProgress::onProgress(void* self) {
    return static_cast<StatementProgress*>(self)->tick() ? 0 : 1;
}

bool StatementProgress::rowFetched(DBXConnection& connection) {
    StatementProgress* progress = current;
    if (progress == nullptr || &progress->connection_ != &connection)
        return true;
    if (progress->interrupted_)
        return false;
    if (++progress->rowsSinceTick_ < kRowsPerTick)
        return true;
    progress->rowsSinceTick_ = 0;
    return progress->tick();
}

} // namespace session
