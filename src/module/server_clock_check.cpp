/*
 * Compares the server's and the workstation's clock readings as wall-clock times without zones,
 * allowing three hours either way.
 */
#include "module/server_clock_check.h"

#include <QTimeZone>

namespace module {
namespace {

constexpr qint64 allowedDifferenceMs = 3 * 60 * 60 * 1000; // 0.125 day

// Rebuilding the date and time in UTC drops each zone, so msecsTo compares the readings as
// displayed.
QDateTime wallClock(const QDateTime& moment) {
    return QDateTime(moment.date(), moment.time(), QTimeZone::utc());
}

} // namespace

bool serverClockAgrees(const QDateTime& server, const QDateTime& local) {
    const qint64 difference = wallClock(local).msecsTo(wallClock(server));
    return difference <= allowedDifferenceMs && difference >= -allowedDifferenceMs;
}

} // namespace module
