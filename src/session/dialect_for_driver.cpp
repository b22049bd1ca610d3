#include "session/dialect_for_driver.h"

#include "session/host_db_dialect.h"

namespace session {

std::unique_ptr<SqlDialect> dialectForDriver(const QString& driver) {
    if (driver.compare(QLatin1StringView("QSQLITE"), Qt::CaseInsensitive) == 0)
        return std::make_unique<HostDbDialect>();
    return std::make_unique<OracleDialect>();
}

} // namespace session
