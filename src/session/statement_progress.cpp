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

} // namespace

StatementProgress::StatementProgress(DBXConnection& connection, std::function<bool()> tick)
    : connection_(connection), tick_(std::move(tick)) {
    if (sqlite3* handle = sqliteHandleOf(connection_.database()))
        sqlite3_progress_handler(handle, kStepsPerTick, &StatementProgress::onProgress, this);
}

StatementProgress::~StatementProgress() {
    if (sqlite3* handle = sqliteHandleOf(connection_.database()))
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
}

int StatementProgress::onProgress(void* self) {
    auto* progress = static_cast<StatementProgress*>(self);
    // Called from inside the database engine: nothing may be thrown through it.
    try {
        if (!progress->interrupted_ && !progress->tick_())
            progress->interrupted_ = true;
    } catch (...) {
        progress->interrupted_ = true;
    }
    return progress->interrupted_ ? 1 : 0;
}

} // namespace session
