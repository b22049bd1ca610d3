// One settings file, two programs: a password holding any character the file can carry connects
// through the command line and through r10-host (which hands it to the library) alike.
#include "demo_host.h"
#include "hostdb/host_admin.h"
#include "session/module_configuration.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

using testing_support::DemoHost;
using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::runR10ph;

namespace {

class SettingsPassword : public testing::TestWithParam<const char*> {};

TEST_P(SettingsPassword, ConnectsThroughBothPrograms) {
    const QString password = QString::fromUtf8(GetParam());
    const DemoHost host;
    hostdb::setUser(host.database(), QStringLiteral("R10PH"), password, {1, 2});
    // Oracle's quoted identifier cannot hold a double quote, so the settings refuse one in the
    // role password; the user's password may hold it.
    const QString rolePassword = QString(password).replace(QLatin1Char('"'), QLatin1Char('\''));
    hostdb::setRolePassword(host.database(), QString::fromLatin1(hostdb::ModuleRole), rolePassword);
    // As `r10ph hostdb` writes it.
    session::writeModuleConfiguration(host.settings(),
                                      {QStringLiteral("QSQLITE"), rolePassword,
                                       QStringLiteral("R10PH"), password, QStringLiteral("1")});

    const ProgramRun data = runR10ph(
        {QStringLiteral("data"), QStringLiteral("--db"), host.database(), QStringLiteral("--line"),
         QStringLiteral("1"), QStringLiteral("--date"), DemoHost::date(), QStringLiteral("--csv")});
    EXPECT_EQ(data.exitCode, 0) << data.err.toStdString();

    QProcessEnvironment environment = testing_support::programEnvironment();
    environment.insert(QStringLiteral("R10PH_CONFIG"), host.settings());
    environment.remove(QStringLiteral("R10PH_PASSWORD"));
    const ProgramRun hosted = runProgram(
        QStringLiteral(R10_HOST_PROGRAM),
        {QStringLiteral("--library"), QStringLiteral(R10PH_LIBRARY), QStringLiteral("--server"),
         host.database(), QStringLiteral("--credentials"), host.settings()},
        environment);
    EXPECT_EQ(hosted.exitCode, 0) << hosted.err.toStdString();
    EXPECT_TRUE(hosted.out.contains(QStringLiteral("company 1"))) << hosted.out.toStdString();
    for (const ProgramRun* run : {&data, &hosted})
        EXPECT_FALSE(run->err.contains(password) && password.size() > 2);
}

// Each character that an INI reader, a shell or a connection text treats as special.
INSTANTIATE_TEST_SUITE_P(EachSpecialCharacter, SettingsPassword,
                         testing::Values("semi;colon", "com,ma", "hash#tag", "equals=sign=twice",
                                         "\"quoted\"", "'single'", "back\\slash", "\\x41escape",
                                         " leading blank", "trailing blank ", "tab\tinside",
                                         "[group]", ";starts", "#starts", "%General", "$HOME",
                                         "ação€😀", "a&b|c<d>e`f", "x"),
                         [](const testing::TestParamInfo<const char*>& password) {
                             return "case" + std::to_string(password.index);
                         });

} // namespace
