/*
 * Reads the CREATE TABLE statements of a schema script. For each table with NUMBER columns, it
 * writes SQLite triggers that abort an insert or update storing a non-numeric value or one too
 * large for the declared precision. It also writes the matching DROP TRIGGER script. A table's
 * body runs up to the first ");" after its name. A column counts when its name and NUMBER start
 * the body or follow a comma.
 */
#include "hostdb/column_type_checks.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace hostdb {
namespace {

struct NumberColumn {
    QString name;
    int precision = 0; // 0: a plain NUMBER, without a limit of its own
    int scale = 0;
};

// With precision false, it writes one typeof test per column. With true, it writes an abs bound
// only for columns with a precision: NUMBER(5,2) gives abs(NEW.x) >= 1e3, so 999.99 passes and
// 1000 aborts. The tests are joined with OR.
QString conditionsOf(const QList<NumberColumn>& columns, bool precision) {
    QStringList conditions;
    for (const NumberColumn& column : columns) {
        const QString value = QStringLiteral("NEW.") + column.name;
        if (!precision)
            conditions
                << QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')").arg(value);
        else if (column.precision > 0)
            conditions << QStringLiteral("abs(%1) >= 1e%2")
                              .arg(value)
                              .arg(column.precision - column.scale);
    }
    return conditions.join(QStringLiteral(" OR "));
}

QString triggersOf(const QString& table, const QList<NumberColumn>& columns) {
    QString script;
    // One trigger per event, named <table>_NUMBER_INSERT and <table>_NUMBER_UPDATE, the same names
    // the drop script uses.
    for (const char* event : {"INSERT", "UPDATE"}) {
        script += QStringLiteral("CREATE TRIGGER %1_NUMBER_%2 AFTER %2 ON %1 BEGIN\n")
                      .arg(table, QLatin1String(event));
        script += QStringLiteral("SELECT RAISE(ABORT, 'ORA-01722: invalid number') WHERE %1;\n")
                      .arg(conditionsOf(columns, false));
        const QString tooLarge = conditionsOf(columns, true);
        // When every column is a plain NUMBER, the precision statement is left out rather than
        // written with an empty WHERE.
        if (!tooLarge.isEmpty())
            script += QStringLiteral("SELECT RAISE(ABORT, 'ORA-01438: value larger than specified "
                                     "precision allowed for this column') WHERE %1;\n")
                          .arg(tooLarge);
        script += QStringLiteral("END;\n");
    }
    return script;
}

} // namespace

QStringList checkedTables(const char* schemaScript) {
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Matches the same columns as the pattern in columnTypeCheckScript without capturing, so the
    // drop script names the tables that got triggers.
    static const QRegularExpression number(QStringLiteral(R"((?:^|,)\s*\w+ NUMBER)"));
    QStringList tables;
    // The script is read as Latin-1.
    auto found = table.globalMatch(QString::fromLatin1(schemaScript));
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        if (number.match(match.captured(2)).hasMatch())
            tables << match.captured(1);
    }
    return tables;
}

std::string columnTypeCheckDropScript(const char* schemaScript) {
    QString script;
    for (const QString& table : checkedTables(schemaScript))
        for (const char* event : {"INSERT", "UPDATE"})
            script +=
                QStringLiteral("DROP TRIGGER %1_NUMBER_%2;\n").arg(table, QLatin1String(event));
    return script.toStdString();
}

std::string columnTypeCheckScript(const char* schemaScript) {
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression number(
        QStringLiteral(R"((?:^|,)\s*(\w+) NUMBER(?:\((\d+)(?:,(\d+))?\))?)"));
    QString script;
    auto tables = table.globalMatch(QString::fromLatin1(schemaScript));
    while (tables.hasNext()) {
        const QRegularExpressionMatch found = tables.next();
        QList<NumberColumn> columns;
        auto numbers = number.globalMatch(found.captured(2));
        while (numbers.hasNext()) {
            const QRegularExpressionMatch column = numbers.next();
            columns.append(
                {column.captured(1), column.captured(2).toInt(), column.captured(3).toInt()});
        }
        // A table without NUMBER columns gets no triggers.
        if (!columns.isEmpty())
            script += triggersOf(found.captured(1), columns);
    }
    return script.toStdString();
}

} // namespace hostdb
