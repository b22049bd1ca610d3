/*
 * Runs `hostdb init FILE` or `hostdb demo FILE`. It checks the call, creates the database, fills
 * it with demo data for `demo`, then creates credentials for the command-line user and writes
 * FILE.conf. Each finished step prints a user message on standard output. If demo generation
 * raises HostDatabaseError, the database and its -wal and -shm files are removed before the error
 * is re-raised.
 */
#include "hostdb_command.h"

#include "command_options.h"
#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"
#include "messages/user_messages.h"
#include "session/module_configuration.h"
#include "session/settings_file.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;

// The user the command line creates in the host database for itself.
constexpr const char* commandLineUser = "R10PH";

// An unset option gives fallback. A set one must parse as a whole number in 0..maximum, else the
// call is wrong: "--days -3" and "--days abc" are both refused. Callers pass the largest value of
// the type they cast to, so the casts below cannot overflow.
qint64 numberOption(const QCommandLineParser& parser, const QString& name, qint64 fallback,
                    qint64 maximum) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < 0 || value > maximum)
        wrongCall(userMessage(
            UserMessage::InvalidWholeNumber,
            {QStringLiteral("--") + name, QString::number(maximum), parser.value(name)}));
    return value;
}

// FILE.conf, in the module's settings format, readable by its owner only.
QString writeConnectionSettings(const QString& databaseFile,
                                const hostdb::HostCredentials& credentials) {
    // For example, "host.db" gives "host.db.conf", the path configurationPathOf defaults to.
    const QString path = databaseFile + QStringLiteral(".conf");
    try {
        session::writeModuleConfiguration(
            path, {QStringLiteral("QSQLITE"), credentials.rolePassword, credentials.userName,
                   credentials.password, QString::number(credentials.defaultCompany)});
    } catch (const session::SettingsFileError& error) {
        throw std::runtime_error(userMessage(UserMessage::SettingsNotWritten,
                                             {QString::fromUtf8(error.what()), databaseFile})
                                     .toStdString());
    }
    return path;
}

} // namespace

int runHostdbCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parseOptions(parser,
                 {valueOption("seed", "N"), valueOption("days", "N"), valueOption("heads", "N")},
                 arguments);
    const QStringList positional = parser.positionalArguments();
    // Exactly an action and a file, in that order; extra or missing positionals are a wrong call.
    if (positional.size() != 2)
        wrongCall(userMessage(UserMessage::HostdbActionAndFile));
    const QString& action = positional.at(0);
    const QString& file = positional.at(1);
    const bool demo = action == QLatin1String("demo");
    if (!demo && action != QLatin1String("init"))
        wrongCall(userMessage(UserMessage::UnknownHostdbAction, {action}));
    // `init` refuses these options even when their value equals the default, because any set
    // option counts.
    if (!demo && (parser.isSet(QStringLiteral("seed")) || parser.isSet(QStringLiteral("days")) ||
                  parser.isSet(QStringLiteral("heads"))))
        wrongCall(userMessage(UserMessage::DemoOnlyOptions));

    hostdb::DemoOptions options;
    // Each option falls back to the default DemoOptions already holds.
    options.seed = static_cast<quint32>(
        numberOption(parser, QStringLiteral("seed"), options.seed, 0xFFFFFFFF));
    options.days =
        static_cast<int>(numberOption(parser, QStringLiteral("days"), options.days, 0x7FFFFFFF));
    options.heads =
        static_cast<int>(numberOption(parser, QStringLiteral("heads"), options.heads, 0x7FFFFFFF));

    QTextStream out(stdout);
    QElapsedTimer timer;
    // Started before createDatabase, so the reported time covers creation and generation together.
    timer.start();
    hostdb::createDatabase(file);
    if (demo) {
        try {
            hostdb::generateDemo(file, options);
        } catch (const hostdb::HostDatabaseError&) {
            // Only HostDatabaseError triggers this removal; other exception types propagate
            // without it. The rethrow lets main report the failure and exit with status 1.
            for (const char* suffix : {"", "-wal", "-shm"}) { // leave no half-filled host behind
                QFile::remove(file + QLatin1String(suffix));
            }
            throw;
        }
        out << userMessage(UserMessage::HostdbDemoWritten,
                           {file, QString::number(options.days), QString::number(options.heads),
                            QString::number(options.seed), QString::number(timer.elapsed())})
            << "\n";
    } else {
        out << userMessage(UserMessage::HostdbEmptyWritten, {file}) << "\n";
    }
    // Reached for both actions, after the data is written; the credentials then go into the
    // settings file.
    const hostdb::HostCredentials credentials =
        hostdb::createCredentials(file, QString::fromLatin1(commandLineUser));
    out << userMessage(UserMessage::HostdbSettingsWritten,
                       {credentials.userName, writeConnectionSettings(file, credentials)})
        << "\n";
    return 0;
}
