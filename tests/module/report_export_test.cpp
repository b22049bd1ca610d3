#include "hostdb/host_admin.h"
#include "module/report_export.h"
#include "module/server_clock_check.h"
#include "open_session.h"
#include "session/database_error.h"

#include <gtest/gtest.h>

using testing_support::OpenSession;

namespace {

struct ExportCase {
    const char* what;
    qint64 serverAheadSeconds;
    bool modal;
    bool warns; // else the not-yet-built report window is reported
};

class ReportExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ReportExport, ChecksTheServerClockOnlyForAModalReport) {
    const ExportCase& c = GetParam();
    OpenSession session;
    hostdb::setServerClockOffset(session.host.path(), c.serverAheadSeconds);
    QStringList warnings;
    const auto warn = [&warnings](const QString& message) { warnings.append(message); };
    if (c.warns) {
        EXPECT_NO_THROW(module::Ex_F_RMapaRegistroPHV6(session.connection, c.modal, warn));
        EXPECT_EQ(warnings, QStringList{QString::fromUtf8(module::ClockWarning)}) << c.what;
    } else {
        EXPECT_THROW(module::Ex_F_RMapaRegistroPHV6(session.connection, c.modal, warn),
                     session::ModuleError)
            << c.what;
        EXPECT_TRUE(warnings.isEmpty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ReportExport,
    ::testing::Values(ExportCase{"modal, clocks agree", 60, true, false},
                      ExportCase{"modal, server 5 h ahead", 5 * 3600, true, true},
                      ExportCase{"modal, server 4 h behind", -4 * 3600, true, true},
                      ExportCase{"modeless, server 5 h ahead", 5 * 3600, false, false}));

TEST(ReportExport, AFailingServerClockQueryRaisesItsErrorWithoutAWarning) {
    OpenSession session;
    // The server's clock is read from the host's settings: without them the clock query fails.
    session.host.execute(QStringLiteral("DROP TABLE HOST_CONFIGURACAO"));
    QStringList warnings;
    EXPECT_THROW(module::Ex_F_RMapaRegistroPHV6(
                     session.connection, true,
                     [&warnings](const QString& message) { warnings.append(message); }),
                 session::DatabaseError);
    EXPECT_TRUE(warnings.isEmpty());
}

} // namespace
