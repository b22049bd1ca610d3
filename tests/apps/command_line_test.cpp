// What a user sees when r10ph is given something it must not act on: a clear message on a line of
// its own, before any work, and nothing written or replaced.
#include "demo_host.h"
#include "hostdb/host_admin.h"
#include "hostdb/sqlite_handle.h"
#include "session/module_configuration.h"
#include "small_disk.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using testing_support::DemoHost;
using testing_support::ProgramRun;
using testing_support::runR10ph;

namespace {

QByteArray digestOf(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// The report and data commands on the demo host, with extra arguments.
QStringList reportArguments(const DemoHost& host, const QString& line, const QString& date,
                            const QStringList& extra) {
    return QStringList{QStringLiteral("report"),
                       QStringLiteral("--db"),
                       host.database(),
                       QStringLiteral("--line"),
                       line,
                       QStringLiteral("--date"),
                       date} +
           extra;
}

struct BadReport {
    const char* what;
    QString line;
    QString date;
    QString pdf; // relative to the host's folder; what the folder is made to hold there first
    enum Prepared { Nothing, Fifo, Folder, DanglingLink, HardLinkToDatabase } prepared;
    int exitCode;
    QString message; // the whole error line, %1 standing for the host's folder
};

void PrintTo(const BadReport& c, std::ostream* out) {
    *out << c.what;
}

class RefusedReport : public testing::TestWithParam<BadReport> {};

TEST_P(RefusedReport, SaysWhyOnItsOwnLineAndWritesNothing) {
    const BadReport& c = GetParam();
    const DemoHost host;
    const QString target = QDir(host.folder()).filePath(c.pdf);
    switch (c.prepared) {
    case BadReport::Nothing:
        break;
    case BadReport::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
    case BadReport::Folder:
        ASSERT_TRUE(QDir().mkpath(target));
        break;
    case BadReport::DanglingLink:
        ASSERT_TRUE(QFile::link(host.folder() + QStringLiteral("/nada"), target));
        break;
    case BadReport::HardLinkToDatabase:
        ASSERT_EQ(::link(QFile::encodeName(host.database()).constData(),
                         QFile::encodeName(target).constData()),
                  0);
        break;
    }
    const QByteArray database = digestOf(host.database());
    const QByteArray settings = digestOf(host.settings());
    // A session opens the database's journal files beside it; nothing else may appear.
    const auto entries = [&host] {
        return QDir(host.folder())
            .entryList(QDir::AllEntries | QDir::System)
            .filter(QRegularExpression(QStringLiteral("^(?!host\\.db-(wal|shm)$)")));
    };
    const QStringList before = entries();

    const ProgramRun run =
        runR10ph(reportArguments(host, c.line, c.date, {QStringLiteral("--pdf"), target}));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("r10ph report: ") + c.message.arg(host.folder()) +
                                   QLatin1Char('\n')))
        << c.what << "\n"
        << run.err.toStdString();
    EXPECT_EQ(digestOf(host.database()), database) << c.what;
    EXPECT_EQ(digestOf(host.settings()), settings) << c.what;
    EXPECT_EQ(entries(), before) << c.what;
    if (c.prepared == BadReport::Fifo) {
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
    }
}

const QString day = DemoHost::date();
const QString one = QStringLiteral("1");

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedReport,
    testing::Values(
        BadReport{"the database itself", one, day, QStringLiteral("host.db"), BadReport::Nothing, 1,
                  QStringLiteral("The PDF file %1/host.db is the same file as %1/host.db; it was "
                                 "kept and nothing was written.")},
        BadReport{"the settings file", one, day, QStringLiteral("host.db.conf"), BadReport::Nothing,
                  1,
                  QStringLiteral("The PDF file %1/host.db.conf is the same file as "
                                 "%1/host.db.conf; it was kept and nothing was written.")},
        BadReport{"another name of the database", one, day, QStringLiteral("other.db"),
                  BadReport::HardLinkToDatabase, 1,
                  QStringLiteral("The PDF file %1/other.db is the same file as %1/host.db; it "
                                 "was kept and nothing was written.")},
        BadReport{"a FIFO", one, day, QStringLiteral("pipe"), BadReport::Fifo, 1,
                  QStringLiteral("The PDF file %1/pipe is a named pipe (FIFO); a PDF is written "
                                 "only to a new file or over a regular file. Nothing was "
                                 "written.")},
        BadReport{"a folder", one, day, QStringLiteral("folder"), BadReport::Folder, 1,
                  QStringLiteral("The PDF file %1/folder is a folder; a PDF is written only to a "
                                 "new file or over a regular file. Nothing was written.")},
        BadReport{"a link to nothing", one, day, QStringLiteral("link.pdf"),
                  BadReport::DanglingLink, 1,
                  QStringLiteral("The PDF file %1/link.pdf is a symbolic link to nothing; "
                                 "nothing was written.")},
        BadReport{"a missing folder", one, day, QStringLiteral("nada/R10.pdf"), BadReport::Nothing,
                  1,
                  QStringLiteral("The PDF file %1/nada/R10.pdf cannot be created: its folder "
                                 "%1/nada is missing.")},
        BadReport{"text after the date", one, QStringLiteral("2026-12-01 xx"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date must be a date YYYY-MM-DD, not '2026-12-01 xx'")},
        BadReport{"a time after the date", one, QStringLiteral("2026-12-01T25:99:99"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date must be a date YYYY-MM-DD, not '2026-12-01T25:99:99'")},
        BadReport{"a day that does not exist", one, QStringLiteral("2026-02-30"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date must be a date YYYY-MM-DD, not '2026-02-30'")},
        BadReport{"a short year", one, QStringLiteral("26-12-01"), QStringLiteral("R10.pdf"),
                  BadReport::Nothing, 2,
                  QStringLiteral("--date must be a date YYYY-MM-DD, not '26-12-01'")},
        BadReport{"a line of another process type", QStringLiteral("3"), day,
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 1,
                  QStringLiteral("The production line 3 \"DESOSSA\" is not offered to this user: "
                                 "its process type is 'D', not 'M'.")},
        BadReport{"an inactive line", QStringLiteral("4"), day, QStringLiteral("R10.pdf"),
                  BadReport::Nothing, 1,
                  QStringLiteral("The production line 4 \"ABATE BOVINOS - ANTIGA\" is not offered "
                                 "to this user: it is not active.")},
        BadReport{"a line that does not exist", QStringLiteral("99"), day,
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 1,
                  QStringLiteral("There is no production line 99.")}),
    [](const testing::TestParamInfo<BadReport>& c) {
        QString name = QString::fromLatin1(c.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST(CommandLine, AcceptsExactlyTheLinesTheWindowOffers) {
    const DemoHost host;
    // The user may work for company 1 only: line 5 of company 2 is not offered.
    hostdb::setUser(host.database(), QStringLiteral("R10PH"), QStringLiteral("Outra-Senha-1"), {1});
    QFile settings(host.settings());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray text = settings.readAll();
    settings.close();
    const qsizetype start = text.indexOf("\npassword=") + 10;
    text.replace(start, text.indexOf('\n', start) - start, "Outra-Senha-1");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(text);
    settings.close();

    const struct {
        const char* line;
        int exitCode;
        const char* message;
    } cases[] = {
        {"1", 0, ""},
        {"2", 0, ""},
        {"5", 1,
         "r10ph data: The production line 5 \"ABATE BOVINOS\" is not offered to this user: this "
         "user may not work for its company 2.\n"},
        {"6", 1,
         "r10ph data: The production line 6 \"ABATE SUÍNOS\" is not offered to this user: it is "
         "not active; its process type is 'S', not 'M'; this user may not work for its company "
         "2.\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            runR10ph({QStringLiteral("data"), QStringLiteral("--db"), host.database(),
                      QStringLiteral("--line"), QString::fromLatin1(c.line),
                      QStringLiteral("--date"), DemoHost::date()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.line << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_EQ(run.err.toStdString(), c.message);
        }
    }
}

TEST(CommandLine, TheDatabasePathIsNamedForWhatItIs) {
    const DemoHost host;
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(host.folder() + QStringLiteral("/pipe")).constData(), 0600), 0);
    const struct {
        QString database;
        QString message;
    } cases[] = {
        {host.folder(), QStringLiteral("The host database %1 is a folder, not a file")},
        {host.folder() + QStringLiteral("/pipe"),
         QStringLiteral("The host database %1 is a named pipe (FIFO), not a file")},
        {QStringLiteral("/dev/null"),
         QStringLiteral("The host database %1 is a character device, not a file")},
        {host.folder() + QStringLiteral("/nada.db"),
         QStringLiteral("The host database %1 does not exist")},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runR10ph({QStringLiteral("data"), QStringLiteral("--db"), c.database,
                                         QStringLiteral("--line"), QStringLiteral("1"),
                                         QStringLiteral("--date"), DemoHost::date()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  QStringLiteral("r10ph data: ") + c.message.arg(c.database) + QLatin1Char('\n'));
    }
}

// The PDF's folder goes away while the pages are laid out: the error after the progress text
// starts a line of its own.
TEST(CommandLine, AnErrorAfterTheProgressStandsOnItsOwnLine) {
    const DemoHost host(4000);
    const QString folder = host.folder() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess process;
    process.setProcessEnvironment(testing_support::programEnvironment());
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(R10PH_PROGRAM),
                  reportArguments(host, QStringLiteral("1"), DemoHost::date(),
                                  {QStringLiteral("--progress"), QStringLiteral("--pdf"),
                                   folder + QStringLiteral("/R10.pdf")}));
    QByteArray err;
    while (!err.contains("pass ") && process.waitForReadyRead(30000))
        err += process.readAllStandardError();
    ASSERT_TRUE(err.contains("pass ")) << "no progress shown";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 1);
    const QList<QByteArray> lines = err.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith("r10ph report: Não foi possível gravar "))
        << err.toStdString();
    EXPECT_TRUE(lines.at(lines.size() - 3).startsWith("\rpass") ||
                lines.at(lines.size() - 3).contains("\rpass"))
        << err.toStdString();
}

struct FullDiskCase {
    const char* what;
    int freePercent; // of the report's size
};

class ReportOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// The report does not fit: yesterday's file stays, nothing else is left and the exit says why.
TEST_P(ReportOnAFullDisk, KeepsTheOldFileAndFails) {
    const FullDiskCase& c = GetParam();
    const DemoHost host(200);
    const QString roomy = host.folder() + QStringLiteral("/R10.pdf");
    const QStringList arguments = reportArguments(host, QStringLiteral("1"), DemoHost::date(), {});
    ASSERT_EQ(runR10ph(arguments + QStringList{QStringLiteral("--pdf"), roomy}).exitCode, 0);
    const qint64 reportSize = QFileInfo(roomy).size();
    const testing_support::SmallDisk disk(QStringLiteral("4m"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    const QString pdf = disk.path(QStringLiteral("R10.pdf"));
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("yesterday's report");
    earlier.close();
    disk.fillBut(reportSize * c.freePercent / 100);

    const ProgramRun run = runR10ph(arguments + QStringList{QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("r10ph report: Não foi possível gravar o arquivo %1: o disco está cheio")
            .arg(pdf)))
        << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.trimmed().endsWith(QStringLiteral("o arquivo anterior foi mantido.")))
        << run.err.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "yesterday's report") << c.what;
    QStringList left =
        QDir(disk.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{"R10.pdf", "filler"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ReportOnAFullDisk,
                         testing::Values(FullDiskCase{"no byte free", 0},
                                         FullDiskCase{"room for half the report", 50}));

// r10ph demo on a day of 5 heads on each of the lines 1, 2 and 5: 10 half carcasses a line, so 30
// readings, and line 1 is the busiest (the lowest line of a tie).
TEST(DemoCommand, SummarisesTheHostAndWritesTheBusiestReport) {
    const DemoHost host;
    const QString pdf = host.folder() + QStringLiteral("/R10.pdf");
    const ProgramRun run = runR10ph({QStringLiteral("demo"), QStringLiteral("--db"),
                                     host.database(), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("Host database ") + host.database());
    const QString moment = QStringLiteral("(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)");
    const QRegularExpressionMatch sessionLine =
        QRegularExpression(
            QStringLiteral("^Session: user R10PH, server time %1, company 1$").arg(moment))
            .match(lines.at(1));
    EXPECT_TRUE(sessionLine.hasMatch()) << lines.at(1).toStdString();
    // Company 2 has no logo.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("  2 | KELMO CARNES DO CERRADO LTDA | 4321 | Rio Verde-GO | 0 | 1")));
    // Each opening's hours are the time from closing to opening, as hours:minutes.
    const QRegularExpression opening(
        QStringLiteral("^  \\d \\| [^|]+ \\| [^|]+ \\| %1 \\| %1 \\| (\\d+):(\\d\\d) \\| \\d+$")
            .arg(moment));
    int openings = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = opening.match(line);
        if (!match.hasMatch())
            continue;
        ++openings;
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        const qint64 minutes = QDateTime::fromString(match.captured(1), format)
                                   .secsTo(QDateTime::fromString(match.captured(2), format)) /
                               60;
        EXPECT_EQ(match.captured(3).toLongLong() * 60 + match.captured(4).toLongLong(), minutes)
            << line.toStdString();
    }
    EXPECT_EQ(openings, 8) << run.out.toStdString();
    EXPECT_EQ(lines
                  .filter(QRegularExpression(QStringLiteral(
                      "^Readings: 30 half carcasses, \\d+ conforming; \\d+ anomalies")))
                  .size(),
              1)
        << run.out.toStdString();
    EXPECT_EQ(lines.at(lines.size() - 2), pdf);
    EXPECT_TRUE(run.err.contains(QStringLiteral("R10 of line 1 on 2026-12-01: ")))
        << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// The report shown is the line and day with the most readings; every demo line has as many, so
// taking one reading from line 1 makes line 2 the busiest.
TEST(DemoCommand, ReportsTheLineWithTheMostReadings) {
    const DemoHost host;
    {
        hostdb::SqliteFile file(host.database(), SQLITE_OPEN_READWRITE);
        hostdb::Statement(file.handle(), R"sql(
            DELETE FROM HISTORICO_ABERTURA_CAMARA_ITEM WHERE ROWID = (
                SELECT MIN(I.ROWID) FROM HISTORICO_ABERTURA_CAMARA_ITEM I
                  JOIN HISTORICO_ABERTURA_CAMARA H
                    ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA
                 WHERE H.ID_LINHA_PRODUCAO = 1))sql")
            .step();
    }
    const ProgramRun run =
        runR10ph({QStringLiteral("demo"), QStringLiteral("--db"), host.database(),
                  QStringLiteral("--pdf"), host.folder() + QStringLiteral("/R10.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("R10 of line 2 on 2026-12-01: ")))
        << run.err.toStdString();
}

// The session is the one the settings describe: their user, with that user's companies, and
// their default company.
TEST(DemoCommand, OpensTheSessionOfTheSettings) {
    const DemoHost host;
    hostdb::setUser(host.database(), QStringLiteral("R10PH"), QStringLiteral("Outra-Senha-1"), {1});
    std::optional<session::ModuleConfiguration> configuration =
        session::readModuleConfiguration(host.settings());
    ASSERT_TRUE(configuration);
    configuration->password = QStringLiteral("Outra-Senha-1");
    configuration->defaultCompany = QStringLiteral("2");
    const QString settings = host.folder() + QStringLiteral("/company-2.conf");
    session::writeModuleConfiguration(settings, *configuration);

    const ProgramRun run = runR10ph({QStringLiteral("demo"), QStringLiteral("--db"),
                                     host.database(), QStringLiteral("--config"), settings});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(", company 2"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("  1 |")) &&
                lines.at(4).endsWith(QStringLiteral(" | 1")))
        << lines.at(4).toStdString();
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("  2 |")) &&
                lines.at(5).endsWith(QStringLiteral(" | 0")))
        << lines.at(5).toStdString();
}

} // namespace
