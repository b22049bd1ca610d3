// The check that refuses the modal report when the server's clock is far from the workstation's.
#pragma once

#include <QDateTime>

namespace module {

// True when the two clocks are at most 0.125 day (three hours) apart, either way; exactly three
// hours passes. Both are compared as wall-clock readings, as the server's SYSDATE carries no zone.
bool serverClockAgrees(const QDateTime& server, const QDateTime& local);

} // namespace module
