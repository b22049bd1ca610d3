// The library driven through r10-host by a careless or hostile host: malformed connection texts
// and exports called out of order. Each call ends with a message or succeeds; nothing crashes,
// and under the sanitizer build nothing reads or writes out of bounds.
#include "host_file.h"
#include "host_program_run.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Writes connectionText to a file beside the host file and runs r10-host on it, with the calls
// passed as one comma-separated --calls argument, e.g. "DBSyncXE,SetEmpresa=1".
ProgramRun runCalls(const HostFile& host, const QByteArray& connectionText, const QString& calls) {
    const QString textFile = host.path() + QStringLiteral(".text");
    QFile out(textFile);
    // Truncate keeps the file equal to connectionText even when the path already held a longer
    // text.
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(connectionText);
    out.close();
    return runHost({QStringLiteral("--connection"), textFile, QStringLiteral("--calls"), calls},
                   host.writeConfiguration());
}

// A well-formed connection text: upper-case names, CRLF breaks, the host's path, user and
// password, and company as DEFAULT COMPANY, so goodText(h, "inf") writes DEFAULT COMPANY=inf.
QByteArray goodText(const HostFile& host, const QByteArray& company = "12") {
    return "SERVER NAME=" + host.path().toUtf8() + "\r\nUSER NAME=" + HostFile::UserName.toUtf8() +
           "\r\nPASSWORD=" + HostFile::Password.toUtf8() + "\r\nDEFAULT COMPANY=" + company +
           "\r\n";
}

// One scenario: text builds the connection text from the host, because a usable text needs the
// host's path; what names the case in failure messages and in the test's name.
struct HostCase {
    const char* what;
    QByteArray (*text)(const HostFile&);
    const char* calls;
    // What each call of the list must print, in order: "returned" or part of its error.
    QStringList outcomes;
};

void PrintTo(const HostCase& c, std::ostream* out) {
    *out << c.what;
}

class CarelessHost : public testing::TestWithParam<HostCase> {};

TEST_P(CarelessHost, GetsAMessageForEachCallItMayNotMake) {
    const HostCase& c = GetParam();
    // Codes 1 and 12 are the ones the cases pass to SetEmpresa and as the default company.
    const HostFile host({{1, QVariant()}, {12, QVariant()}});
    const ProgramRun run = runCalls(host, c.text(host), QString::fromLatin1(c.calls));
    // An exit code of -1 is reported as a crash, and the remaining checks are skipped.
    ASSERT_NE(run.exitCode, -1) << "crashed:\n" << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Sanitizer"))) << run.err.toStdString();
    // A call keeps its argument, so SetEmpresa=1 is looked for as "r10-host: SetEmpresa=1
    // returned" on stdout or "r10-host: SetEmpresa=1: ..." on stderr.
    const QStringList calls = QString::fromLatin1(c.calls).split(QLatin1Char(','));
    // Calls and outcomes pair by position, so their counts must match.
    ASSERT_EQ(calls.size(), c.outcomes.size());
    bool anyFailed = false;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QString& expected = c.outcomes.at(i);
        if (expected == QLatin1String("returned")) {
            EXPECT_TRUE(run.out.contains(QStringLiteral("r10-host: ") + calls.at(i) +
                                         QStringLiteral(" returned")))
                << c.what << ": " << calls.at(i).toStdString() << "\n"
                << run.err.toStdString();
        } else {
            anyFailed = true;
            // indexOf finds the first error line for that call text. In "calls after LibExit" the
            // first DBSyncXE returned on stdout, so the match in stderr is the later, refused
            // DBSyncXE.
            const qsizetype at =
                run.err.indexOf(QStringLiteral("r10-host: ") + calls.at(i) + QStringLiteral(": "));
            ASSERT_GE(at, 0) << c.what << ": " << calls.at(i).toStdString() << "\n"
                             << run.err.toStdString();
            // Only the rest of that one line is searched, so the expected text must be in that
            // call's own message.
            EXPECT_TRUE(run.err.mid(at).section(QLatin1Char('\n'), 0, 0).contains(expected))
                << c.what << ": " << run.err.toStdString();
        }
    }
    // One failed call is enough for exit code 1; when every call returned, the code must be 0.
    EXPECT_EQ(run.exitCode, anyFailed ? 1 : 0);
    // The password given in the text must not be echoed on either stream, whether the calls failed
    // or not.
    EXPECT_FALSE(run.err.contains(HostFile::Password) || run.out.contains(HostFile::Password));
}

// Parts of the library's messages for calls made before a connection and after LibExit; "returned"
// marks a call expected to succeed.
const QString beforeConnect = QStringLiteral("ainda não foi conectado");
const QString afterExit = QStringLiteral("já foi encerrado");
const QString returned = QStringLiteral("returned");

INSTANTIATE_TEST_SUITE_P(
    Library, CarelessHost,
    testing::Values(
        HostCase{"calls before DBSyncXE",
                 [](const HostFile& h) { return goodText(h); },
                 "SetEmpresa=1,Ex_F_RMapaRegistroPHV6=1,Ex_F_RMapaRegistroPHV6=0,DBSyncXE,"
                 "SetEmpresa=1",
                 {beforeConnect, beforeConnect, beforeConnect, returned, returned}},
        HostCase{"DBSyncXE twice",
                 [](const HostFile& h) { return goodText(h); },
                 "DBSyncXE,DBSyncXE,SetEmpresa=12",
                 {returned, returned, returned}},
        HostCase{"calls after LibExit",
                 [](const HostFile& h) { return goodText(h); },
                 "DBSyncXE,LibExit,LibExit,SetEmpresa=1,DBSyncXE,Ex_F_RMapaRegistroPHV6=1",
                 {returned, returned, returned, afterExit, afterExit, afterExit}},
        HostCase{"a company that is no number",
                 [](const HostFile& h) { return goodText(h); },
                 "DBSyncXE,SetEmpresa=nan,SetEmpresa=inf,SetEmpresa=-inf,SetEmpresa=1",
                 {returned, QStringLiteral("não é um código de empresa"),
                  QStringLiteral("não é um código de empresa"),
                  QStringLiteral("não é um código de empresa"), returned}},
        HostCase{"an empty text",
                 [](const HostFile&) { return QByteArray(); },
                 "DBSyncXE,SetEmpresa=1",
                 {QStringLiteral("host"), beforeConnect}},
        HostCase{"no name=value line at all",
                 [](const HostFile&) { return QByteArray("\r\r\n\n===\r\nSERVER NAME\n"); },
                 "DBSyncXE",
                 {QStringLiteral("host")}},
        HostCase{"a NUL ends the text early",
                 [](const HostFile& h) {
                     // The explicit length 1 keeps the NUL byte. A full good text follows it, yet
                     // the case expects ORA-01017, so reading must stop at the NUL.
                     return "SERVER NAME=" + h.path().toUtf8() + QByteArray("\0", 1) + goodText(h);
                 },
                 "DBSyncXE",
                 {QStringLiteral("ORA-01017")}},
        HostCase{"bytes that are not UTF-8",
                 [](const HostFile& h) {
                     // Invalid UTF-8 bytes follow a complete text, and both calls must still
                     // return.
                     return goodText(h) + "\xff\xfe\xc3(\xe2\x82=\xf0\x28\x8c\xbc\r\n";
                 },
                 "DBSyncXE,SetEmpresa=1",
                 {returned, returned}},
        HostCase{"a megabyte line, past the connection text's limit",
                 [](const HostFile& h) { return QByteArray(1 << 20, 'x') + "\n" + goodText(h); },
                 "DBSyncXE",
                 {QStringLiteral("passa de 256 KiB")}},
        HostCase{"a wrong password",
                 [](const HostFile& h) {
                     QByteArray text = goodText(h);
                     // replace swaps the password for "nada", so DBSyncXE fails and SetEmpresa
                     // then finds no connection.
                     return text.replace(HostFile::Password.toUtf8(), "nada");
                 },
                 "DBSyncXE,SetEmpresa=1",
                 {QStringLiteral("ORA-01017"), beforeConnect}},
        HostCase{"a folder as the server",
                 [](const HostFile& h) {
                     QByteArray text = goodText(h);
                     // The server name becomes /tmp, a directory, and the error must mention
                     // "host".
                     return text.replace(h.path().toUtf8(), "/tmp");
                 },
                 "DBSyncXE",
                 {QStringLiteral("host")}},
        HostCase{"a company that is no number in the text",
                 [](const HostFile& h) { return goodText(h, "inf"); },
                 "DBSyncXE,SetEmpresa=1",
                 {returned, returned}}),
    [](const testing::TestParamInfo<HostCase>& c) {
        // Test names may hold only letters, digits and underscores, so "DBSyncXE twice" becomes
        // DBSyncXE_twice.
        std::string name = c.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
