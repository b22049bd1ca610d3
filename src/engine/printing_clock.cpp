/*
 * Gives the printing moment: the local clock, or the fixed UTC moment that SOURCE_DATE_EPOCH
 * names.
 */
#include "engine/printing_clock.h"

#include "engine/page_flow.h"

#include <QTimeZone>

namespace engine {

QDateTime printingMoment() {
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return QDateTime::currentDateTime();
    bool whole = false;
    const qint64 seconds = epoch.toLongLong(&whole);
    // Non-numeric, fractional, out-of-range or negative values fail here, and nothing is printed.
    if (!whole || seconds < 0)
        throw LayoutError("SOURCE_DATE_EPOCH '" + epoch.toStdString() +
                          "' is not a whole number of seconds since 1970: no page was produced");
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

} // namespace engine
