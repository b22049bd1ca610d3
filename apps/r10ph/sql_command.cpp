#include "sql_command.h"

#include "report_ph/statement_catalog.h"
#include "session/dialect_for_driver.h"
#include "session/sql_dialect.h"
#include "session/sql_tokens.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <stdexcept>

int runSqlCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("json"), QStringLiteral("a JSON array")},
        {QStringLiteral("driver"), QStringLiteral("the Qt SQL driver"), QStringLiteral("D"),
         QStringLiteral("QOCI")},
    });
    if (!parser.parse(QStringList{QStringLiteral("r10ph sql")} + arguments))
        throw std::invalid_argument(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument(QStringLiteral("unexpected argument '%1'")
                                        .arg(parser.positionalArguments().first())
                                        .toStdString());
    const auto dialect = session::dialectForDriver(parser.value(QStringLiteral("driver")));
    QTextStream out(stdout);
    QJsonArray statements;
    for (const report_ph::NamedStatement& statement : report_ph::moduleStatements()) {
        const QString text = dialect->render(statement.oracleText);
        const QStringList parameters = session::sqlParameterNames(session::tokenizeSql(text));
        if (parser.isSet(QStringLiteral("json"))) {
            statements.append(
                QJsonObject{{QStringLiteral("name"), statement.name},
                            {QStringLiteral("parameters"), QJsonArray::fromStringList(parameters)},
                            {QStringLiteral("text"), text}});
            continue;
        }
        out << "-- " << statement.name;
        if (!parameters.isEmpty())
            out << " (parameters: " << parameters.join(QStringLiteral(", ")) << ')';
        out << '\n' << text << "\n/\n\n";
    }
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(statements).toJson(QJsonDocument::Indented);
    return 0;
}
