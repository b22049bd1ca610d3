/*
 * Turns the shared report options into ReportParameters and opens the session the report and
 * screenshot commands work on. Situation names map to report_ph constants. A date must be exactly
 * YYYY-MM-DD and name a real day. List options are normalised into one value per line. Opening a
 * session checks the database file, reads the settings file, then opens the connection.
 * openSessionOf also accepts only a production line the report window offers.
 */
#include "report_options.h"

#include "command_options.h"
#include "file_checks.h"
#include "messages/user_messages.h"
#include "report_ph/production_lines.h"
#include "session/module_configuration.h"
#include "session/settings_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;

// The option defaults to "todas"; any other unlisted name is a wrong call.
int situationOf(const QString& name) {
    if (name == QLatin1String("conforme"))
        return report_ph::Conforme;
    if (name == QLatin1String("nao-conforme"))
        return report_ph::NaoConforme;
    if (name == QLatin1String("todas"))
        return report_ph::Todas;
    wrongCall(userMessage(UserMessage::InvalidSituation, {name}));
}

// Exactly YYYY-MM-DD, a day that exists; nothing before or after it.
QDate dateOf(const QString& text) {
    // The pattern refuses texts QDate could still parse loosely, such as "2024-1-5" or one with
    // blanks around it. A well-formed text naming a day that does not exist, such as month 13,
    // gives an invalid QDate and is refused too.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QDate date = shape.match(text).hasMatch()
                           ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))
                           : QDate();
    if (!date.isValid())
        wrongCall(userMessage(UserMessage::InvalidDate, {text}));
    return date;
}

// A list option as the text of a list field, one value a line: values separated by commas lose
// the blanks around them; a line without a comma is taken as typed, as the window takes it.
QString listField(const QCommandLineParser& parser, const QString& option) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines;
    // Splits on any line-break style. For example, "a, b\nc d" becomes the lines "a", "b" and "c
    // d". An unset option gives one empty line, so the field is empty.
    for (const QString& line : parser.value(option).split(lineBreak)) {
        if (!line.contains(QLatin1Char(','))) {
            lines.append(line);
            continue;
        }
        for (const QString& value : line.split(QLatin1Char(',')))
            lines.append(value.trimmed());
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QList<QCommandLineOption> reportOptions() {
    return {
        valueOption("db", "ARQUIVO"),
        valueOption("config", "CONF"),
        valueOption("line", "ID"),
        valueOption("date", "AAAA-MM-DD"),
        valueOption("destinations", "TEXTO"),
        valueOption("lots", "TEXTO"),
        valueOption("chambers", "TEXTO"),
        valueOption("situation", "S", QStringLiteral("todas")),
    };
}

void parseReportOptions(QCommandLineParser& parser, const QList<QCommandLineOption>& ownOptions,
                        const QStringList& arguments) {
    // The command's own options are added to the shared ones before parsing, so both are accepted
    // in any order.
    parseOptions(parser, reportOptions() + ownOptions, arguments);
    rejectPositionalArguments(parser);
    requireOptions(parser, {"db", "line", "date"});
}

report_ph::ReportParameters reportParametersOf(const QCommandLineParser& parser) {
    report_ph::ReportParameters parameters;
    bool ok = false;
    // The line must be a whole number; openSessionOf later reads the same text again without a
    // check, relying on this one having run first.
    parameters.productionLineId = parser.value(QStringLiteral("line")).toLongLong(&ok);
    if (!ok)
        wrongCall(userMessage(UserMessage::InvalidLine, {parser.value(QStringLiteral("line"))}));
    parameters.slaughterDate = dateOf(parser.value(QStringLiteral("date")));
    parameters.situation = situationOf(parser.value(QStringLiteral("situation")));
    parameters.destinations = listField(parser, QStringLiteral("destinations"));
    parameters.lots = listField(parser, QStringLiteral("lots"));
    parameters.chambers = listField(parser, QStringLiteral("chambers"));
    return parameters;
}

QString configurationPathOf(const QCommandLineParser& parser) {
    // Without --config, "--db host.db" gives "host.db.conf".
    return parser.isSet(QStringLiteral("config"))
               ? parser.value(QStringLiteral("config"))
               : parser.value(QStringLiteral("db")) + QStringLiteral(".conf");
}

QStringList sessionFiles(const QString& database, const QString& configurationFile) {
    QStringList files{database, configurationFile};
    // For example, "host.db" adds "host.db-wal", "host.db-shm" and "host.db-journal", whether or
    // not they exist.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        files.append(database + QLatin1String(journal));
    return files;
}

session::ModuleConfiguration readCommandSettings(const QString& configurationFile) {
    std::optional<session::ModuleConfiguration> configuration;
    try {
        configuration = session::readModuleConfiguration(configurationFile);
    } catch (const session::SettingsFileError& error) {
        throw std::runtime_error(
            userMessage(UserMessage::SettingsUnusable, {QString::fromUtf8(error.what())})
                .toStdString());
    }
    // A SettingsFileError means the file is unusable. An empty result means there are no settings
    // at all, and that message names the path.
    if (!configuration)
        throw std::runtime_error(
            userMessage(UserMessage::SettingsMissing, {configurationFile}).toStdString());
    return *configuration;
}

std::unique_ptr<session::DBXConnection> openSession(const QString& database,
                                                    const QString& configurationFile) {
    // The database is checked before the settings are read, so a wrong --db is reported first.
    requireDatabaseFile(database);
    const session::ModuleConfiguration configuration = readCommandSettings(configurationFile);
    auto connection = std::make_unique<session::DBXConnection>(configuration);
    // The user name, password and company come from the settings file; the database path comes
    // from the command line.
    connection->setParameters(database, configuration.userName, configuration.password,
                              configuration.defaultCompany);
    connection->open();
    return connection;
}

std::unique_ptr<session::DBXConnection> openSessionOf(const QCommandLineParser& parser) {
    auto connection = openSession(parser.value(QStringLiteral("db")), configurationPathOf(parser));
    // Raises session::ModuleError when the line is not one the report window offers.
    report_ph::requireOfferedProductionLine(*connection,
                                            parser.value(QStringLiteral("line")).toLongLong());
    return connection;
}
