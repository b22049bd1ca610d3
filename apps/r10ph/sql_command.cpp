/*
 * Prints every statement of the module as rendered in the dialect of the chosen driver, together
 * with the parameter names found by tokenizing the rendered text. The output is plain text, or one
 * indented JSON array with --json.
 */
#include "sql_command.h"

#include "command_options.h"
#include "report_ph/statement_catalog.h"
#include "session/dialect_for_driver.h"
#include "session/sql_dialect.h"
#include "session/sql_tokens.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

int runSqlCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    // --driver (-D) defaults to QOCI; any positional argument is rejected.
    parseOptions(parser, {switchOption("json"), valueOption("driver", "D", QStringLiteral("QOCI"))},
                 arguments);
    rejectPositionalArguments(parser);
    const auto dialect = session::dialectForDriver(parser.value(QStringLiteral("driver")));
    QTextStream out(stdout);
    QJsonArray statements;
    for (const report_ph::NamedStatement& statement : report_ph::moduleStatements()) {
        const QString text = dialect->render(statement.oracleText);
        // Names are taken from the rendered text, so they match what the driver receives.
        const QStringList parameters = session::sqlParameterNames(session::tokenizeSql(text));
        if (parser.isSet(QStringLiteral("json"))) {
            statements.append(
                QJsonObject{{QStringLiteral("name"), statement.name},
                            {QStringLiteral("parameters"), QJsonArray::fromStringList(parameters)},
                            {QStringLiteral("text"), text}});
            // In JSON mode nothing is printed in the loop; the array is written once after it.
            continue;
        }
        out << "-- " << statement.name;
        if (!parameters.isEmpty())
            out << " (parameters: " << parameters.join(QStringLiteral(", ")) << ')';
        // Each statement ends with a line holding only a slash, followed by a blank line.
        out << '\n' << text << "\n/\n\n";
    }
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(statements).toJson(QJsonDocument::Indented);
    return 0;
}
