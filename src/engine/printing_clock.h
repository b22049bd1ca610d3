// The moment a report is printed: the clock, or SOURCE_DATE_EPOCH for reproducible output.
#pragma once

#include <QDateTime>

namespace engine {

// With SOURCE_DATE_EPOCH set (seconds since 1970-01-01 UTC, the convention of reproducible
// builds) that moment in UTC, so that two runs on the same data give the same pages and files;
// else the local clock with its zone. A value that is not a whole number of seconds raises
// LayoutError naming it.
QDateTime printingMoment();

} // namespace engine
