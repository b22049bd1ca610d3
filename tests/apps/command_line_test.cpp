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

// Hashes the whole file with SHA-256, or returns an empty array if it cannot be opened; equal
// digests before and after a run show the file was left byte for byte unchanged.
QByteArray digestOf(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// The report and data commands on the demo host, with extra arguments.
QStringList reportArguments(const DemoHost& host, const QString& line, const QString& date,
                            const QStringList& extra) {
    // Options after the date come from extra, so one prefix serves both the refused reports and
    // the full-disk cases.
    return QStringList{QStringLiteral("report"),
                       QStringLiteral("--db"),
                       host.database(),
                       QStringLiteral("--line"),
                       line,
                       QStringLiteral("--date"),
                       date} +
           extra;
}

// One refused report: the line, date and PDF path given, what is put at that path before the run,
// the expected exit status and the error line; what names the case in failure output and in its
// generated test name.
struct BadReport {
    const char* what;
    QString line;
    QString date;
    QString pdf; // relative to the host's folder; what the folder is made to hold there first
    // Nothing leaves the path as it is; the others put there a FIFO, a folder, a symbolic link to
    // a "nada" that is never made, or a hard link to the host's database.
    enum Prepared { Nothing, Fifo, Folder, DanglingLink, HardLinkToDatabase } prepared;
    // Status 1 for an output or line the program refuses, 2 for a date it cannot read, as the
    // cases below show.
    int exitCode;
    QString message; // the whole error line, %1 standing for the host's folder
};

// Lets gtest print a failing parameter as its description instead of its raw bytes.
void PrintTo(const BadReport& c, std::ostream* out) {
    *out << c.what;
}

class RefusedReport : public testing::TestWithParam<BadReport> {};

// Prepares the path, records the database and settings digests and the folder listing, runs the
// report, then checks that the message is the first line of stderr and that none of these changed.
TEST_P(RefusedReport, SaysWhyOnItsOwnLineAndWritesNothing) {
    const BadReport& c = GetParam();
    const DemoHost host;
    // An absolute c.pdf such as /dev/null is returned unchanged by QDir::filePath, so the same
    // field serves paths outside the host.
    const QString target = QDir(host.folder()).filePath(c.pdf);
    switch (c.prepared) {
    case BadReport::Nothing:
        break;
    case BadReport::Fifo:
        // ASSERT stops the case if the FIFO cannot be made, instead of going on to test a plain
        // missing file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
    case BadReport::Folder:
        ASSERT_TRUE(QDir().mkpath(target));
        break;
    case BadReport::DanglingLink:
        ASSERT_TRUE(QFile::link(host.folder() + QStringLiteral("/nada"), target));
        break;
    case BadReport::HardLinkToDatabase:
        // A hard link gives the database a second name with a different path, so only file
        // identity, not path text, can show the two are one file.
        ASSERT_EQ(::link(QFile::encodeName(host.database()).constData(),
                         QFile::encodeName(target).constData()),
                  0);
        break;
    }
    const QByteArray database = digestOf(host.database());
    const QByteArray settings = digestOf(host.settings());
    // A session opens the database's journal files beside it; nothing else may appear.
    const auto entries = [&host] {
        // QDir::System makes the FIFO appear in the listing; the negative lookahead removes
        // exactly host.db-wal and host.db-shm, which a session may create.
        return QDir(host.folder())
            .entryList(QDir::AllEntries | QDir::System)
            .filter(QRegularExpression(QStringLiteral("^(?!host\\.db-(wal|shm)$)")));
    };
    const QStringList before = entries();

    const ProgramRun run =
        runR10ph(reportArguments(host, c.line, c.date, {QStringLiteral("--pdf"), target}));
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    // Ending the expected prefix with a newline requires the message to be the whole first line;
    // arg fills every %1, so "%1/host.db" twice takes one call.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("r10ph report: ") + c.message.arg(host.folder()) +
                                   QLatin1Char('\n')))
        << c.what << "\n"
        << run.err.toStdString();
    EXPECT_EQ(digestOf(host.database()), database) << c.what;
    EXPECT_EQ(digestOf(host.settings()), settings) << c.what;
    EXPECT_EQ(entries(), before) << c.what;
    // lstat does not follow links, so this confirms the path is still the FIFO the test made and
    // was not replaced by a regular file.
    if (c.prepared == BadReport::Fifo) {
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
    }
}

const QString day = DemoHost::date();
const QString one = QStringLiteral("1");

// Cases for an output that is the database or settings, another name for the database, a special
// file, a missing or non-folder parent, an unreadable date, or a line not offered to the user.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedReport,
    testing::Values(
        BadReport{"the database itself", one, day, QStringLiteral("host.db"), BadReport::Nothing, 1,
                  QStringLiteral("O arquivo PDF %1/host.db é o mesmo arquivo que %1/host.db; ele "
                                 "foi mantido e nada foi gravado.")},
        BadReport{"the settings file", one, day, QStringLiteral("host.db.conf"), BadReport::Nothing,
                  1,
                  QStringLiteral("O arquivo PDF %1/host.db.conf é o mesmo arquivo que "
                                 "%1/host.db.conf; ele foi mantido e nada foi gravado.")},
        BadReport{"another name of the database", one, day, QStringLiteral("other.db"),
                  BadReport::HardLinkToDatabase, 1,
                  QStringLiteral("O arquivo PDF %1/other.db é o mesmo arquivo que %1/host.db; ele "
                                 "foi mantido e nada foi gravado.")},
        BadReport{"a FIFO", one, day, QStringLiteral("pipe"), BadReport::Fifo, 1,
                  QStringLiteral("O arquivo PDF %1/pipe é um pipe nomeado (FIFO); um PDF só é "
                                 "gravado num arquivo novo ou sobre um arquivo comum. Nada foi "
                                 "gravado.")},
        BadReport{"a folder", one, day, QStringLiteral("folder"), BadReport::Folder, 1,
                  QStringLiteral("O arquivo PDF %1/folder é uma pasta; um PDF só é gravado num "
                                 "arquivo novo ou sobre um arquivo comum. Nada foi gravado.")},
        BadReport{"a link to nothing", one, day, QStringLiteral("link.pdf"),
                  BadReport::DanglingLink, 1,
                  QStringLiteral("O arquivo PDF %1/link.pdf é um link simbólico que não leva a "
                                 "nada; nada foi gravado.")},
        BadReport{"a missing folder", one, day, QStringLiteral("nada/R10.pdf"), BadReport::Nothing,
                  1,
                  QStringLiteral("O arquivo PDF %1/nada/R10.pdf não pode ser criado: a pasta "
                                 "%1/nada não existe. Nada foi gravado.")},
        BadReport{"a file for a folder", one, day, QStringLiteral("host.db/R10.pdf"),
                  BadReport::Nothing, 1,
                  QStringLiteral("O arquivo PDF %1/host.db/R10.pdf não pode ser criado: %1/host.db "
                                 "é um arquivo comum, e não uma pasta. Nada foi gravado.")},
        BadReport{
            "a device", one, day, QStringLiteral("/dev/null"), BadReport::Nothing, 1,
            QStringLiteral("O arquivo PDF /dev/null é um dispositivo de caracteres; um PDF só "
                           "é gravado num arquivo novo ou sobre um arquivo comum. Nada foi "
                           "gravado.")},
        BadReport{"text after the date", one, QStringLiteral("2026-12-01 xx"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date deve ser um dia que exista, escrito AAAA-MM-DD, e não "
                                 "'2026-12-01 xx'; nada foi feito.")},
        BadReport{"a time after the date", one, QStringLiteral("2026-12-01T25:99:99"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date deve ser um dia que exista, escrito AAAA-MM-DD, e não "
                                 "'2026-12-01T25:99:99'; nada foi feito.")},
        BadReport{"a day that does not exist", one, QStringLiteral("2026-02-30"),
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 2,
                  QStringLiteral("--date deve ser um dia que exista, escrito AAAA-MM-DD, e não "
                                 "'2026-02-30'; nada foi feito.")},
        BadReport{"a short year", one, QStringLiteral("26-12-01"), QStringLiteral("R10.pdf"),
                  BadReport::Nothing, 2,
                  QStringLiteral("--date deve ser um dia que exista, escrito AAAA-MM-DD, e não "
                                 "'26-12-01'; nada foi feito.")},
        BadReport{"a line of another process type", QStringLiteral("3"), day,
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 1,
                  QStringLiteral("A linha de produção 3 \"DESOSSA\" não é oferecida a este "
                                 "usuário: o tipo de processo dela é 'D', e não 'M'. Nada foi "
                                 "feito.")},
        BadReport{"an inactive line", QStringLiteral("4"), day, QStringLiteral("R10.pdf"),
                  BadReport::Nothing, 1,
                  QStringLiteral("A linha de produção 4 \"ABATE BOVINOS - ANTIGA\" não é "
                                 "oferecida a este usuário: ela não está ativa. Nada foi feito.")},
        BadReport{"a line that does not exist", QStringLiteral("99"), day,
                  QStringLiteral("R10.pdf"), BadReport::Nothing, 1,
                  QStringLiteral("A linha de produção 99 não existe; nada foi feito.")}),
    [](const testing::TestParamInfo<BadReport>& c) {
        // Makes the description a valid test name by turning each run of non-alphanumerics into
        // one underscore, so "a link to nothing" becomes a_link_to_nothing.
        QString name = QString::fromLatin1(c.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

// One misuse of a subcommand and the error line expected before its usage text.
struct WrongCall {
    const char* what;
    QStringList arguments; // "DB" stands for the demo host's database
    QString message;       // the error line without "r10ph COMMAND: "
};

void PrintTo(const WrongCall& c, std::ostream* out) {
    *out << c.what;
}

class CalledWrongly : public testing::TestWithParam<WrongCall> {};

// Status 2, the fault and that nothing was done on a line of its own, then the command's usage.
TEST_P(CalledWrongly, SaysWhatWasWrongThenHowToCallIt) {
    const WrongCall& c = GetParam();
    const DemoHost host;
    QStringList arguments = c.arguments;
    // The anchored pattern replaces only an argument that is exactly DB, leaving any other
    // argument untouched.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DB$")), host.database());
    const ProgramRun run = runR10ph(arguments);
    EXPECT_EQ(run.exitCode, 2);
    // The first argument is the subcommand, which prefixes both the error line and the first usage
    // line.
    const QString command = arguments.first();
    // Expects the error line, a blank line, "Uso:" and then the command indented by two spaces.
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("r10ph %1: %2\n\nUso:\n  %1 ").arg(command, c.message)))
        << run.err.toStdString();
    // A refused call must print nothing on stdout.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

const QString kDb = QStringLiteral("DB");

// Parsing cases: unknown or single-dash options, a missing value, a value for a switch, a missing
// option, an extra argument, bad numbers or choices, two outputs, and misuses of hostdb and
// screenshot.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CalledWrongly,
    testing::Values(
        WrongCall{"an unknown option",
                  {"report", "--db", kDb, "--line", "1", "--date", day, "--pfd", "R10.pdf"},
                  QStringLiteral("a opção '--pfd' não existe; nada foi feito.")},
        WrongCall{"a long option with one dash",
                  {"data", "-db", kDb, "--line", "1", "--date", day},
                  QStringLiteral("a opção '-db' não existe; nada foi feito.")},
        WrongCall{"an option without its value",
                  {"data", "--db", kDb, "--line", "1", "--date"},
                  QStringLiteral("a opção '--date' precisa de um valor depois dela; nada foi "
                                 "feito.")},
        WrongCall{"a value given to a switch",
                  {"data", "--db", kDb, "--line", "1", "--date", day, "--csv=sim"},
                  QStringLiteral("a opção '--csv' não aceita valor; nada foi feito.")},
        WrongCall{"a missing option",
                  {"data", "--db", kDb, "--line", "1"},
                  QStringLiteral("falta a opção --date; nada foi feito.")},
        WrongCall{"an argument too many",
                  {"demo", "--db", kDb, "R10.pdf"},
                  QStringLiteral("o argumento 'R10.pdf' não era esperado; nada foi feito.")},
        WrongCall{"a line that is no number",
                  {"data", "--db", kDb, "--line", "um", "--date", day},
                  QStringLiteral("--line deve ser um número, e não 'um'; nada foi feito.")},
        WrongCall{"an unknown situation",
                  {"data", "--db", kDb, "--line", "1", "--date", day, "--situation", "boa"},
                  QStringLiteral("--situation deve ser conforme, nao-conforme ou todas, e não "
                                 "'boa'; nada foi feito.")},
        WrongCall{
            "two outputs",
            {"report", "--db", kDb, "--line", "1", "--date", day, "--print", "--pdf", "R10.pdf"},
            QStringLiteral("escolha uma só saída: --pdf PDF, --print ou --preview; nada "
                           "foi feito.")},
        WrongCall{"a third signer",
                  {"report", "--db", kDb, "--line", "1", "--date", day, "--signer", "2", "--pdf",
                   "R10.pdf"},
                  QStringLiteral("--signer deve ser 0 ou 1, e não '2'; nada foi feito.")},
        WrongCall{"an unknown host action",
                  {"hostdb", "criar", "x.db"},
                  QStringLiteral("a ação 'criar' não existe: use init ou demo; nada foi feito.")},
        WrongCall{"a demo option on init",
                  {"hostdb", "init", "x.db", "--heads", "5"},
                  QStringLiteral("--seed, --days e --heads só valem com a ação demo; nada foi "
                                 "feito.")},
        WrongCall{"heads that are no number",
                  {"hostdb", "demo", "x.db", "--heads", "-5"},
                  QStringLiteral("--heads deve ser um número inteiro de 0 a 2147483647, e não "
                                 "'-5'; nada foi feito.")},
        WrongCall{"an unknown picture",
                  {"screenshot", "--db", kDb, "--out", "fotos", "--only", "tela"},
                  QStringLiteral("não há imagem chamada 'tela' (há preview, report_window, "
                                 "search_dialog e multi_search_dialog); nada foi feito.")}),
    [](const testing::TestParamInfo<WrongCall>& c) {
        // The same naming rule as for the refused reports.
        QString name = QString::fromLatin1(c.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

// An unknown command gets status 2 and the general usage, which lists every command, rather than a
// command's own.
TEST(CommandLine, AnUnknownCommandIsNamedBeforeTheUsage) {
    const ProgramRun run = runR10ph({QStringLiteral("relatorio")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("r10ph: o comando 'relatorio' não existe; nada foi feito.\n\nUso: r10ph "
                       "<comando> [argumentos]\n\nComandos:\n  hostdb init ARQUIVO ")))
        << run.err.toStdString();
}

// Every command's usage is in the general help, and each command's help is its own.
TEST(CommandLine, TheHelpIsInPortuguese) {
    const ProgramRun help = runR10ph({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso: r10ph <comando> [argumentos]\n")));
    // Each command's own help must succeed and begin with its usage line.
    for (const char* command : {"hostdb", "demo", "data", "report", "screenshot", "sql"}) {
        const QString name = QString::fromLatin1(command);
        const ProgramRun own = runR10ph({name, QStringLiteral("--help")});
        EXPECT_EQ(own.exitCode, 0) << command;
        EXPECT_TRUE(own.out.startsWith(QStringLiteral("Uso:\n  ") + name + QLatin1Char(' ')))
            << own.out.toStdString();
        // mid(5) drops the five characters "Uso:\n", so each command's usage text must appear
        // verbatim inside the general help.
        EXPECT_TRUE(help.out.contains(own.out.mid(5))) << command;
    }
    EXPECT_TRUE(help.out.contains(QStringLiteral("--pdf-plain grava um PDF menor")));
}

TEST(CommandLine, AcceptsExactlyTheLinesTheWindowOffers) {
    const DemoHost host;
    // The user may work for company 1 only: line 5 of company 2 is not offered.
    hostdb::setUser(host.database(), QStringLiteral("R10PH"), QStringLiteral("Outra-Senha-1"), {1});
    QFile settings(host.settings());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray text = settings.readAll();
    settings.close();
    // indexOf finds the newline before "password=", and adding its 10 characters puts start at the
    // value; the value is replaced up to the next newline, leaving the other settings as they
    // were.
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
         "r10ph data: A linha de produção 5 \"ABATE BOVINOS\" não é oferecida a este usuário: "
         "este usuário não pode trabalhar para a empresa dela, 2. Nada foi feito.\n"},
        {"6", 1,
         "r10ph data: A linha de produção 6 \"ABATE SUÍNOS\" não é oferecida a este usuário: ela "
         "não está ativa; o tipo de processo dela é 'S', e não 'M'; este usuário não pode "
         "trabalhar para a empresa dela, 2. Nada foi feito.\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run =
            runR10ph({QStringLiteral("data"), QStringLiteral("--db"), host.database(),
                      QStringLiteral("--line"), QString::fromLatin1(c.line),
                      QStringLiteral("--date"), DemoHost::date()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.line << run.err.toStdString();
        if (c.exitCode != 0) {
            // The whole of stderr must equal the message, with one trailing newline and no usage
            // text.
            EXPECT_EQ(run.err.toStdString(), c.message);
        }
    }
}

// Each kind of path that is not a regular database file gets its own message naming what it is.
TEST(CommandLine, TheDatabasePathIsNamedForWhatItIs) {
    const DemoHost host;
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(host.folder() + QStringLiteral("/pipe")).constData(), 0600), 0);
    // The link points at a name that is never created, so it leads nowhere.
    ASSERT_TRUE(QFile::link(host.folder() + QStringLiteral("/nada"),
                            host.folder() + QStringLiteral("/link.db")));
    const struct {
        QString database;
        QString message;
    } cases[] = {
        {host.folder(),
         QStringLiteral("O banco de dados %1 é uma pasta, e não um arquivo; nada foi feito.")},
        {host.folder() + QStringLiteral("/pipe"),
         QStringLiteral("O banco de dados %1 é um pipe nomeado (FIFO), e não um arquivo; nada foi "
                        "feito.")},
        {QStringLiteral("/dev/null"),
         QStringLiteral("O banco de dados %1 é um dispositivo de caracteres, e não um arquivo; "
                        "nada foi feito.")},
        {host.folder() + QStringLiteral("/nada.db"),
         QStringLiteral("O banco de dados %1 não existe; nada foi feito.")},
        {host.folder() + QStringLiteral("/link.db"),
         QStringLiteral("O banco de dados %1 é um link simbólico que não leva a nada; nada foi "
                        "feito.")},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runR10ph({QStringLiteral("data"), QStringLiteral("--db"), c.database,
                                         QStringLiteral("--line"), QStringLiteral("1"),
                                         QStringLiteral("--date"), DemoHost::date()});
        EXPECT_EQ(run.exitCode, 1);
        // Equality on all of stderr, not a prefix: these refusals exit with 1 and print no usage,
        // unlike the calls refused with status 2.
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
    // Making stderr the read channel lets waitForReadyRead return when progress text arrives.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(R10PH_PROGRAM),
                  reportArguments(host, QStringLiteral("1"), DemoHost::date(),
                                  {QStringLiteral("--progress"), QStringLiteral("--pdf"),
                                   folder + QStringLiteral("/R10.pdf")}));
    QByteArray err;
    // Reads until "passagem " has appeared or 30 seconds pass with nothing new; the folder is
    // removed only after progress is shown, so the failure comes from the write itself.
    while (!err.contains("passagem ") && process.waitForReadyRead(30000))
        err += process.readAllStandardError();
    ASSERT_TRUE(err.contains("passagem ")) << "no progress shown";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The program must finish within 60 seconds; the remaining stderr is read after it exits.
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 1);
    // Splitting leaves an empty last entry after the final newline, so the error is second to last
    // and the progress text third to last; the progress redraws with carriage returns, hence
    // "\rpassagem ".
    const QList<QByteArray> lines = err.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith("r10ph report: Não foi possível gravar "))
        << err.toStdString();
    EXPECT_TRUE(lines.at(lines.size() - 3).contains("\rpassagem ")) << err.toStdString();
}

// A full-disk case: its name and how much room, as a percentage of the report's size, is left on
// the small disk.
struct FullDiskCase {
    const char* what;
    int freePercent; // of the report's size
};

class ReportOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// The report does not fit: yesterday's file stays, nothing else is left and the exit says why.
TEST_P(ReportOnAFullDisk, KeepsTheOldFileAndFails) {
    const FullDiskCase& c = GetParam();
    // The report is first written in the host's folder to learn its size, which sets how much room
    // the small disk keeps.
    const DemoHost host(200);
    const QString roomy = host.folder() + QStringLiteral("/R10.pdf");
    const QStringList arguments = reportArguments(host, QStringLiteral("1"), DemoHost::date(), {});
    ASSERT_EQ(runR10ph(arguments + QStringList{QStringLiteral("--pdf"), roomy}).exitCode, 0);
    const qint64 reportSize = QFileInfo(roomy).size();
    // A 4m tmpfs; where mounting it is not permitted the case is skipped, not failed.
    const testing_support::SmallDisk disk(QStringLiteral("4m"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    const QString pdf = disk.path(QStringLiteral("R10.pdf"));
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("yesterday's report");
    earlier.close();
    // The argument is reportSize * freePercent / 100: 0 for the first case, half the report's size
    // for the second.
    disk.fillBut(reportSize * c.freePercent / 100);

    const ProgramRun run = runR10ph(arguments + QStringList{QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("r10ph report: Não foi possível gravar o arquivo %1: o disco está cheio")
            .arg(pdf)))
        << c.what << ": " << run.err.toStdString();
    // trimmed drops the trailing newline so the message's last words can be matched.
    EXPECT_TRUE(run.err.trimmed().endsWith(QStringLiteral("o arquivo anterior foi mantido.")))
        << run.err.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "yesterday's report") << c.what;
    QStringList left =
        QDir(disk.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    // Only the earlier PDF and the filler may remain; QDir::Hidden lists dot-files too, so a
    // leftover hidden file would show up here.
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
    // Splitting leaves an empty entry after the final newline, so the PDF path printed last is at
    // size - 2.
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("Banco de dados ") + host.database());
    // One capture group matching a server date and time, used both in the session line and twice
    // in each opening row.
    const QString moment = QStringLiteral("(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)");
    const QRegularExpressionMatch sessionLine =
        QRegularExpression(
            QStringLiteral("^Sessão: usuário R10PH, hora do servidor %1, empresa 1$").arg(moment))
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
        // The first timestamp's secsTo the second, in whole minutes: 08:00:00 to 10:30:00 is 9000
        // seconds, 150 minutes, which must print as 2:30.
        const qint64 minutes = QDateTime::fromString(match.captured(1), format)
                                   .secsTo(QDateTime::fromString(match.captured(2), format)) /
                               60;
        EXPECT_EQ(match.captured(3).toLongLong() * 60 + match.captured(4).toLongLong(), minutes)
            << line.toStdString();
    }
    // The demo host must list eight openings, each with hours that agree with its two timestamps.
    EXPECT_EQ(openings, 8) << run.out.toStdString();
    // Exactly one summary line, with the 30 half carcasses counted in the comment above.
    EXPECT_EQ(lines
                  .filter(QRegularExpression(QStringLiteral(
                      "^Leituras: 30 meias carcaças, \\d+ conformes; \\d+ anomalias")))
                  .size(),
              1)
        << run.out.toStdString();
    EXPECT_EQ(lines.at(lines.size() - 2), pdf);
    // The chosen line and day are reported on stderr, not stdout.
    EXPECT_TRUE(run.err.contains(QStringLiteral("R10 da linha 1 em 2026-12-01: ")))
        << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// The report shown is the line and day with the most readings; every demo line has as many, so
// taking one reading from line 1 makes line 2 the busiest.
TEST(DemoCommand, ReportsTheLineWithTheMostReadings) {
    const DemoHost host;
    {
        // The inner scope closes the SQLite file before r10ph opens the database.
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
    EXPECT_TRUE(run.err.contains(QStringLiteral("R10 da linha 2 em 2026-12-01: ")))
        << run.err.toStdString();
}

// The session is the one the settings describe: their user, with that user's companies, and
// their default company.
TEST(DemoCommand, OpensTheSessionOfTheSettings) {
    const DemoHost host;
    hostdb::setUser(host.database(), QStringLiteral("R10PH"), QStringLiteral("Outra-Senha-1"), {1});
    // The settings are copied to company-2.conf with the new password and default company 2 and
    // passed with --config, so the host's own settings file stays as it was.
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
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(", empresa 2"))) << lines.at(1).toStdString();
    // The rows for companies 1 and 2 must end in 1 and 0, whereas with the demo settings company
    // 2's row ends in 1.
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("  1 |")) &&
                lines.at(4).endsWith(QStringLiteral(" | 1")))
        << lines.at(4).toStdString();
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("  2 |")) &&
                lines.at(5).endsWith(QStringLiteral(" | 0")))
        << lines.at(5).toStdString();
}

} // namespace
