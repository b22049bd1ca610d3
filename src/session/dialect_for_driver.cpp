/*
 * Keeps a process-wide table of dialect factories keyed by the upper-cased driver name;
 * dialectForDriver builds from the registered factory or falls back to OracleDialect, so
 * registration must come before the lookup.
 */
#include "session/dialect_for_driver.h"

#include <QHash>

namespace session {
namespace {

QHash<QString, DialectFactory>& registeredDialects() {
    static QHash<QString, DialectFactory> dialects;
    return dialects;
}

} // namespace

void registerDialect(const QString& driver, DialectFactory factory) {
    registeredDialects().insert(driver.toUpper(), std::move(factory));
}

std::unique_ptr<SqlDialect> dialectForDriver(const QString& driver) {
    const auto registered = registeredDialects().constFind(driver.toUpper());
    if (registered != registeredDialects().constEnd())
        return (*registered)();
    return std::make_unique<OracleDialect>();
}

} // namespace session
