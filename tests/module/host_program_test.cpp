// r10-host, a host program without Qt, against a temporary host file: each run is a process of
// its own, so the library starts with its own application object.
#include "host_file.h"
#include "host_program_run.h"
#include "hostdb/host_admin.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

using namespace testing_support;

namespace {

QString writeFile(const HostFile& host, const QString& name, const QByteArray& contents) {
    const QString file = host.path() + name;
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(contents);
    return file;
}

QStringList credentials(const HostFile& host) {
    return {QStringLiteral("--server"),
            host.path(),
            QStringLiteral("--user"),
            HostFile::UserName,
            QStringLiteral("--password-file"),
            writeFile(host, QStringLiteral(".password"), HostFile::Password.toUtf8() + "\n")};
}

TEST(HostProgram, ConnectsSetsTheCompanyAndExits) {
    const HostFile host({{12, QVariant()}});
    const ProgramRun run =
        runHost(credentials(host) + QStringList{QStringLiteral("--company"), QStringLiteral("12")},
                host.writeConfiguration());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("connected")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("company 12")));
}

TEST(HostProgram, TakesTheCredentialsFromTheCommandLinesConfiguration) {
    const HostFile host({{7, QVariant()}});
    const QString configuration =
        writeFile(host, QStringLiteral(".full.conf"),
                  "[connection]\ndriver=QSQLITE\nrole_password=" + HostFile::RolePassword.toUtf8() +
                      "\nuser_name=" + HostFile::UserName.toUtf8() +
                      "\npassword=" + HostFile::Password.toUtf8() + "\ndefault_company=7\n");
    const ProgramRun run = runHost(
        {QStringLiteral("--server"), host.path(), QStringLiteral("--credentials"), configuration},
        configuration);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("company 7")));
    EXPECT_FALSE(run.out.contains(HostFile::Password));
}

TEST(HostProgram, ReadsTheConnectionTextAsTheHostWritesIt) {
    const HostFile host;
    hostdb::setUser(host.path(), QStringLiteral("OUTRO"), QStringLiteral("a=b=c"), {});
    // Lower-case names, LF and CR breaks, a name with a blank before "=" that does not count,
    // and a password holding "=".
    const QByteArray text = "server name=" + host.path().toLocal8Bit() +
                            "\nUSER NAME =NINGUEM\ruser name=OUTRO\npassword=a=b=c\n";
    const ProgramRun run =
        runHost({QStringLiteral("--connection"), writeFile(host, QStringLiteral(".txt"), text)},
                host.writeConfiguration());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

TEST(HostProgram, AWrongRolePasswordIsReportedWithoutIt) {
    const HostFile host;
    const QString configuration =
        writeFile(host, QStringLiteral(".bad.conf"),
                  "[connection]\ndriver=QSQLITE\nrole_password=Papel-Errado-0815\n");
    const ProgramRun run = runHost(credentials(host), configuration);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ORA-01979"))) << run.err.toStdString();
    for (const QString& secret :
         {QStringLiteral("Papel-Errado-0815"), HostFile::RolePassword, HostFile::Password}) {
        EXPECT_FALSE(run.err.contains(secret));
        EXPECT_FALSE(run.out.contains(secret));
    }
}

TEST(HostProgram, AMissingConfigurationIsNamedAtConnect) {
    const HostFile host;
    const ProgramRun run = runHost(credentials(host), host.path() + QStringLiteral(".nada.conf"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(host.path() + QStringLiteral(".nada.conf, não existe")))
        << run.err.toStdString();
}

// The host as a user runs it: the window stays open until the user closes it, so the test reads
// how far the host got and then ends the process.
struct OpenReportCase {
    const char* mode;
    const char* lastLine; // the host's last line while the window is open
    const char* absent;   // a line that must not have come while the window is open, if any
};

void PrintTo(const OpenReportCase& c, std::ostream* out) {
    *out << c.mode;
}

class HostProgramReport : public ::testing::TestWithParam<OpenReportCase> {};

TEST_P(HostProgramReport, ShowsTheWindowUntilTheUserClosesIt) {
    const OpenReportCase& c = GetParam();
    const HostFile host;
    QProcess process;
    process.setProcessEnvironment(hostEnvironment(host.writeConfiguration()));
    process.start(QStringLiteral(R10_HOST_PROGRAM),
                  hostArguments(credentials(host) + QStringList{QStringLiteral("--open-report"),
                                                                QString::fromLatin1(c.mode)}));
    QString out;
    while (!out.contains(QString::fromLatin1(c.lastLine)) && process.waitForReadyRead(30000))
        out += QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString::fromLatin1(c.lastLine))) << out.toStdString();
    // The window is open: the host waits for it.
    EXPECT_FALSE(process.waitForFinished(1000)) << process.readAllStandardError().toStdString();
    out += QString::fromLocal8Bit(process.readAllStandardOutput());
    if (c.absent != nullptr) {
        EXPECT_FALSE(out.contains(QString::fromLatin1(c.absent))) << out.toStdString();
    }
    process.kill();
    process.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HostProgramReport,
    ::testing::Values(
        // Modal: the export has not returned.
        OpenReportCase{"--modal", "opening the report modally", "the report export returned"},
        // Modeless: the export returned at once, and the host runs its own event loop.
        OpenReportCase{"--modeless",
                       "the report export returned\nr10-host: running the host's "
                       "event loop",
                       "LibExit"}));

// A modeless report under the host's loop, with a script that closes the window: the host ends by
// itself. Without GLib (QT_NO_GLIB) Qt runs on a dispatcher of its own, which the host's plain
// loop drives instead.
struct CloseAfterCase {
    const char* loop;
    bool withoutGlib;
};

void PrintTo(const CloseAfterCase& c, std::ostream* out) {
    *out << c.loop;
}

class HostProgramCloseAfter : public ::testing::TestWithParam<CloseAfterCase> {};

TEST_P(HostProgramCloseAfter, EndsByItselfOnceItsScriptHasClosedTheWindow) {
    const CloseAfterCase& c = GetParam();
    const HostFile host;
    QProcessEnvironment environment = hostEnvironment(host.writeConfiguration());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (c.withoutGlib)
        environment.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    const ProgramRun run = runProgram(
        QStringLiteral(R10_HOST_PROGRAM),
        hostArguments(credentials(host) +
                      QStringList{QStringLiteral("--open-report"), QStringLiteral("--modeless"),
                                  QStringLiteral("--close-after"), QStringLiteral("300")}),
        environment);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QStringList expected{
        QStringLiteral("the report export returned"),
        QStringLiteral("running the host's event loop (") + QString::fromLatin1(c.loop),
        QStringLiteral("closing the module's windows"),
        QStringLiteral("the host's event loop ended"), QStringLiteral("r10-host: LibExit")};
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = run.out.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString() << " missing or out of order:\n"
                         << run.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, HostProgramCloseAfter,
                         ::testing::Values(CloseAfterCase{"GLib", false},
                                           CloseAfterCase{"a plain loop", true}));

TEST(HostProgram, HelpPrintsTheUsageAndLoadsNothing) {
    const ProgramRun run = runHost({QStringLiteral("--help")}, QString());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("usage: r10-host [options]\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--close-after MS"))) << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
}

TEST(HostProgram, RefusesCloseAfterWithoutAModelessReport) {
    const HostFile host;
    const ProgramRun run = runHost(credentials(host) + QStringList{QStringLiteral("--open-report"),
                                                                   QStringLiteral("--close-after"),
                                                                   QStringLiteral("100")},
                                   host.writeConfiguration());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("--close-after"))) << run.err.toStdString();
}

} // namespace
