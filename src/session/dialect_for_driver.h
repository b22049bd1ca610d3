// Which dialect runs the statements on a Qt SQL driver.
#pragma once

#include "session/sql_dialect.h"

#include <QString>
#include <memory>

namespace session {

// QSQLITE is the stand-in host database, anything else Oracle.
std::unique_ptr<SqlDialect> dialectForDriver(const QString& driver);

} // namespace session
