// Which dialect runs the statements on a Qt SQL driver: Oracle's unless another was registered.
#pragma once

#include "session/sql_dialect.h"

#include <QString>
#include <functional>
#include <memory>

namespace session {

using DialectFactory = std::function<std::unique_ptr<SqlDialect>()>;

// Makes dialectForDriver(driver) build its dialects with factory from now on (the driver's name
// compared without regard to case). A database other than the host's Oracle one, such as the
// stand-in host file, registers its dialect here at start-up; the session itself knows none.
void registerDialect(const QString& driver, DialectFactory factory);

// The dialect registered for driver; OracleDialect for any driver without one.
std::unique_ptr<SqlDialect> dialectForDriver(const QString& driver);

} // namespace session
