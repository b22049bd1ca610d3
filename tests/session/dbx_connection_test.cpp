/*
 * Tests how a DBXConnection opens a session on a temporary SQLite host file. The default company
 * text becomes the session company. The set-up statements run in a fixed order without exposing
 * the role password. Refused logons raise errors and leave the connection closed, and two open
 * connections hold distinct QSqlDatabase names. HostFile builds the host file and supplies the
 * configuration and credentials, and OpenSession gives a connection ready for queries.
 * sessionCompany reads the company back with a query, so the checks see what the database itself
 * reports.
 */
#include "open_session.h"
#include "session/database_error.h"
#include "session/module_configuration.h"
#include "session/session_set_up.h"
#include "session/settings_file.h"
#include "session/sql_query.h"
#include "session/statement_counter.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <limits>

using namespace session;
using testing_support::HostFile;
using testing_support::OpenSession;

namespace {

// Reads the session company through the package function. It returns the first column of the first
// row, or a null QVariant when the query yields no row, so callers can tell "no value" from a
// value of zero.
QVariant sessionCompany(DBXConnection& connection) {
    SqlQuery query(connection, QStringLiteral("SELECT KELMO.PKG_KELMO.GET_EMPRESA FROM DUAL"));
    query.exec();
    return query.next() ? query.value(0) : QVariant();
}

// One default-company text passed at connect, and the company number the session should report
// afterwards.
struct CompanyCase {
    const char* parameter;
    double expected;
};

class DefaultCompany : public ::testing::TestWithParam<CompanyCase> {};

TEST_P(DefaultCompany, SetsTheSessionCompanyAtConnect) {
    // The host holds only company 12, with no logo. A text that does not read as a finite number
    // still leaves a company of 0 rather than none, which the isNull check guards.
    OpenSession session({{12, QVariant()}}, QString::fromUtf8(GetParam().parameter));
    const QVariant company = sessionCompany(session.connection);
    ASSERT_FALSE(company.isNull()) << GetParam().parameter;
    EXPECT_DOUBLE_EQ(company.toDouble(), GetParam().expected) << GetParam().parameter;
}

// Only "12" yields a company of 12. The empty text, a word, zero itself and the three non-finite
// spellings all give 0.
INSTANTIATE_TEST_SUITE_P(Parameters, DefaultCompany,
                         ::testing::Values(CompanyCase{"12", 12}, CompanyCase{"", 0},
                                           CompanyCase{"doze", 0}, CompanyCase{"0", 0},
                                           CompanyCase{"nan", 0}, CompanyCase{"inf", 0},
                                           CompanyCase{"-inf", 0}));

// defaultCompanyValue reads with the process default locale, so the test switches it and restores
// it at the end. Only EXPECT checks are used, so a failing check still reaches the restore.
TEST(DefaultCompanyValue, ReadsWithTheLocaleDecimalSeparator) {
    // A default-constructed QLocale copies the current default; it is put back on the last line.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("12")), 12);
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("")), 0);
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("x1")), 0);
    // Under a decimal comma the point is no number's part: not 1234.
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("1.234")), 0);
    // Every spelling of a non-finite value reads as 0 rather than as NaN or infinity.
    for (const char* notFinite : {"nan", "NaN", "inf", "-inf", "infinity"})
        EXPECT_DOUBLE_EQ(defaultCompanyValue(QString::fromLatin1(notFinite)), 0) << notFinite;
    // Under the C locale the point becomes the decimal separator, and a comma makes the whole text
    // unreadable, giving 0.
    QLocale::setDefault(QLocale::c());
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("1,234")), 0);
    EXPECT_DOUBLE_EQ(defaultCompanyValue(QStringLiteral("nan")), 0);
    QLocale::setDefault(saved);
}

TEST(SessionSetUp, RunsRoleLanguageAndCompanyInOrder) {
    HostFile host({{3, QVariant()}});
    DBXConnection connection(host.configuration());
    QStringList trace;
    // Tracing must be enabled and the sink installed before open, because the set-up statements
    // run inside open.
    connection.statements().setTraceEnabled(true);
    connection.statements().setTraceSink([&trace](const QString& line) { trace.append(line); });
    // The last argument is the default company text; "3" matches the only company in the host.
    connection.setParameters(host.path(), HostFile::UserName, HostFile::Password,
                             QStringLiteral("3"));
    connection.open();
    // Exactly three statements run, in this order: the role, the language settings and the
    // company. The role password is sent as the :PASSWORD bind value, so no traced line holds its
    // text.
    ASSERT_EQ(trace.size(), 3);
    EXPECT_TRUE(trace[0].contains(QStringLiteral("SET_ROLE('KELMO_USER', :PASSWORD)")));
    EXPECT_TRUE(trace[1].contains(QStringLiteral("KELMO_SET_NLS_PARAMETERS()")));
    EXPECT_TRUE(trace[2].contains(QStringLiteral("KELMO_PKG_KELMO_SET_EMPRESA(:EMPRESA)")));
    for (const QString& line : trace)
        EXPECT_FALSE(line.contains(HostFile::RolePassword));
    EXPECT_TRUE(connection.isOpen());
    // The company set during open is read back from the database.
    EXPECT_DOUBLE_EQ(sessionCompany(connection).toDouble(), 3);
}

// A connection to a fresh host file with another role password, its statements traced.
struct TracedConnection {
    // Members are built in declaration order. So host exists before configurationWith reads it,
    // and configuration exists before connection is built from it; reordering the fields would
    // break this. Tracing is set up before any open, and the default company is left empty.
    explicit TracedConnection(const QString& rolePassword)
        : configuration(configurationWith(host, rolePassword)), connection(configuration) {
        connection.statements().setTraceEnabled(true);
        connection.statements().setTraceSink([this](const QString& line) { trace.append(line); });
        connection.setParameters(host.path(), HostFile::UserName, HostFile::Password, QString());
    }
    // Static, so the initializer list can call it before the object is complete. It copies the
    // host's configuration and replaces only the role password.
    static ModuleConfiguration configurationWith(const HostFile& host, const QString& password) {
        ModuleConfiguration configuration = host.configuration();
        configuration.rolePassword = password;
        return configuration;
    }

    HostFile host;
    // Kept so tests can check that the role password they set never reaches a message or the
    // trace.
    ModuleConfiguration configuration;
    DBXConnection connection;
    // Collects every traced statement text through the sink installed in the constructor.
    QStringList trace;
};

TEST(SessionSetUp, AWrongRolePasswordFailsWithoutShowingIt) {
    // The password is well formed but not the host's, so the role statement itself fails.
    TracedConnection traced(QStringLiteral("Papel-Errado-0815"));
    const ModuleConfiguration& configuration = traced.configuration;
    DBXConnection& connection = traced.connection;
    const QStringList& trace = traced.trace;
    try {
        connection.open();
        FAIL() << "a wrong role password was accepted";
    } catch (const DatabaseError& error) {
        // open must throw DatabaseError carrying ORA-01979, with neither the wrong role password
        // nor the host's real one in its text.
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-01979"))) << error.what();
        EXPECT_FALSE(message.contains(configuration.rolePassword));
        EXPECT_FALSE(message.contains(HostFile::RolePassword));
    }
    ASSERT_EQ(trace.size(), 1); // the statements after the role are not run
    // The one traced line is the role statement, and it must not show the wrong password either.
    EXPECT_FALSE(trace[0].contains(configuration.rolePassword));
    EXPECT_FALSE(connection.isOpen());
}

// A configuration made in code skips the settings file's check: the set-up refuses the password
// before any statement is run with it.
TEST(SessionSetUp, ARolePasswordOracleCannotQuoteRunsNoStatement) {
    // A double quote sits in the role password. open raises SettingsFileError naming the
    // role_password key but not the value.
    TracedConnection traced(QStringLiteral("x\", DBA IDENTIFIED BY \"y"));
    const ModuleConfiguration& configuration = traced.configuration;
    DBXConnection& connection = traced.connection;
    const QStringList& trace = traced.trace;
    try {
        connection.open();
        FAIL() << "the role password was sent";
    } catch (const SettingsFileError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("role_password")))
            << error.what();
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(configuration.rolePassword));
    }
    // An empty trace proves the check ran before the role statement; on failure the whole trace is
    // printed.
    EXPECT_TRUE(trace.isEmpty()) << trace.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(connection.isOpen());
}

// One refused logon: a label, the file, user and password given to setParameters, and the exact
// error text expected.
struct RefusedCase {
    const char* what;
    QString file;
    QString user;
    QString password;
    QString message; // what the user is told
};

TEST(Connect, RefusedConnectionsRaiseAndStayClosed) {
    HostFile host;
    // A path beside the host file that is never created; the final check shows open does not
    // create it either.
    const QString missing = host.path() + QStringLiteral(".nao-existe");
    const QString notAHost = host.path() + QStringLiteral(".vazio");
    // Opening the QFile write-only creates an empty file, which is closed when the temporary is
    // destroyed at the end of the statement. An empty file is not a host database.
    ASSERT_TRUE(QFile(notAHost).open(QIODevice::WriteOnly));
    const QString logonDenied =
        QStringLiteral("ORA-01017: invalid username/password; logon denied");
    // Both bad logons share one message, so the error does not tell an unknown user from a wrong
    // password.
    const RefusedCase cases[] = {
        {"wrong password", host.path(), HostFile::UserName, QStringLiteral("errada"), logonDenied},
        {"unknown user", host.path(), QStringLiteral("NINGUEM"), HostFile::Password, logonDenied},
        {"missing file", missing, HostFile::UserName, HostFile::Password,
         QStringLiteral("The host database file \"%1\" does not exist.").arg(missing)},
        {"not a host file", notAHost, HostFile::UserName, HostFile::Password,
         QStringLiteral("%1 is not a host database; the connection was left as it was.")
             .arg(notAHost)},
    };
    for (const RefusedCase& c : cases) {
        // Each case gets a fresh connection, so an earlier refusal cannot affect the next.
        DBXConnection connection(host.configuration());
        connection.setParameters(c.file, c.user, c.password, QString());
        try {
            connection.open();
            ADD_FAILURE() << "opened with " << c.what;
        } catch (const DatabaseError& error) {
            // The message must match exactly, paths included.
            EXPECT_EQ(std::string(error.what()), c.message.toStdString()) << c.what;
        }
        EXPECT_FALSE(connection.isOpen()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(Connect, WithoutADriverTheConfigurationIsBlamed) {
    // A default ModuleConfiguration has no driver. open blames the configuration with ModuleError
    // rather than raising DatabaseError, even with no setParameters call.
    DBXConnection connection(ModuleConfiguration{});
    EXPECT_THROW(connection.open(), ModuleError);
}

TEST(Connect, EachConnectionHasItsOwnNameRemovedOnClose) {
    HostFile host;
    // Names registered elsewhere are recorded, so only the two new ones are counted.
    const QStringList before = QSqlDatabase::connectionNames();
    {
        DBXConnection first(host.configuration());
        DBXConnection second(host.configuration());
        for (DBXConnection* connection : {&first, &second}) {
            connection->setParameters(host.path(), HostFile::UserName, HostFile::Password, {});
            connection->open();
        }
        // Two connections to the same file and user still register different names.
        EXPECT_NE(first.database().connectionName(), second.database().connectionName());
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
        // Closing one connection removes just its name and leaves the other open.
        first.close();
        EXPECT_FALSE(first.isOpen());
        EXPECT_TRUE(second.isOpen());
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 1);
    }
    // Leaving the scope destroys both connections, and with them the remaining name, so the list
    // is back to what it was.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

TEST(Company, SetSessionCompanyChangesIt) {
    // The host has two companies and the session starts on 1; setSessionCompany then moves it to
    // 12.
    OpenSession session({{1, QVariant()}, {12, QVariant()}}, QStringLiteral("1"));
    setSessionCompany(session.connection, 12);
    EXPECT_DOUBLE_EQ(sessionCompany(session.connection).toDouble(), 12);
}

TEST(Company, NotANumberAndInfinityAreRefusedAndTheCompanyKept) {
    OpenSession session({{1, QVariant()}, {12, QVariant()}}, QStringLiteral("1"));
    // The company is first set to 12, so each refusal can be checked against a known value.
    setSessionCompany(session.connection, 12);
    // Both signs of NaN share one label, and each label must appear in parentheses in the error
    // message.
    const std::pair<double, const char*> cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "não é número"},
        {-std::numeric_limits<double>::quiet_NaN(), "não é número"},
        {std::numeric_limits<double>::infinity(), "infinito"},
        {-std::numeric_limits<double>::infinity(), "menos infinito"}};
    for (const auto& [company, named] : cases) {
        try {
            setSessionCompany(session.connection, company);
            ADD_FAILURE() << named << " was taken as a company";
        } catch (const ModuleError& error) {
            EXPECT_NE(
                std::string(error.what()).find(std::string("(") + named + ") não é um código"),
                std::string::npos)
                << error.what();
        }
        // After each refused value the company read back is still 12.
        EXPECT_DOUBLE_EQ(sessionCompany(session.connection).toDouble(), 12) << named;
    }
}

} // namespace
