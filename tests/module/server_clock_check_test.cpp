/*
 * Checks module::serverClockAgrees on a fixed local time shifted by whole seconds. It expects
 * agreement up to exactly three hours in either direction and not beyond. It also expects readings
 * in different time zones to be compared by wall-clock time alone.
 */
#include "module/server_clock_check.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

struct ClockCase {
    const char* what;
    qint64 serverAheadSeconds;
    bool agrees;
};

class ServerClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ServerClock, PassesUpToExactlyThreeHoursEitherWay) {
    const QDateTime local(QDate(2026, 3, 1), QTime(1, 30, 0));
    const ClockCase& c = GetParam();
    EXPECT_EQ(module::serverClockAgrees(local.addSecs(c.serverAheadSeconds), local), c.agrees)
        << c.what;
}

// Each limit is tested from both sides: 10800 s agrees and 10801 s does not, ahead or behind.
INSTANTIATE_TEST_SUITE_P(Boundaries, ServerClock,
                         ::testing::Values(ClockCase{"same time", 0, true},
                                           ClockCase{"server 3 h ahead", 3 * 3600, true},
                                           ClockCase{"server 3 h 1 s ahead", 3 * 3600 + 1, false},
                                           ClockCase{"server 3 h behind", -3 * 3600, true},
                                           ClockCase{"server 3 h 1 s behind", -3 * 3600 - 1, false},
                                           ClockCase{"a day apart", 24 * 3600, false}));

TEST(ServerClock, ComparesWallClocksAcrossTimeZones) {
    // SYSDATE has no zone: the same wall-clock reading agrees whatever zone the other value has.
    const QDateTime server(QDate(2026, 3, 1), QTime(12, 0, 0), QTimeZone::utc());
    // Both values read 12:00 but are five hours apart in absolute time, so agreeing here shows the
    // zone is ignored.
    const QDateTime local(QDate(2026, 3, 1), QTime(12, 0, 0), QTimeZone(-5 * 3600));
    EXPECT_TRUE(module::serverClockAgrees(server, local));
}

} // namespace
