/*
 * Runs one Oracle-written statement through the connection's dialect, with parameters bound by
 * name. setText gets the rendered text and its upper-case parameter names from the connection's
 * statement cache. exec and execBatch first call Private::prepare, which reuses the prepared
 * QSqlQuery while its text and cache generation still match, and otherwise hands the old query
 * back to the cache and takes or prepares another. After a select, describeColumns fills the
 * column descriptions and a ResultRows reader, which next and value then read. The destructor
 * gives the prepared query back to the cache for the next run of its text.
 */
#include "session/sql_query.h"

#include "messages/user_messages.h"
#include "session/column_description.h"
#include "session/database_error.h"
#include "session/dbx_connection.h"
#include "session/sql_dialect.h"
#include "session/statement_cache.h"
#include "session/statement_counter.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace session {

// bind removes a name from lists and bindList removes it from values, so each parameter sits in at
// most one of the two maps.
struct SqlQuery::Private {
    explicit Private(DBXConnection& c) : connection(c) {}

    DBXConnection& connection;
    QSqlQuery query;
    QString renderedText;
    QStringList parameters; // upper case, each once
    // The rendered text query is prepared with, and the cache's generation then; empty when
    // the query is not prepared.
    QString preparedText;
    int preparedIn = 0;
    QHash<QString, QVariant> values;
    QHash<QString, QVariantList> lists;
    QList<ColumnDescription> columns;
    std::unique_ptr<ResultRows> rows; // of the executed select; reads query

    // Strips one leading colon and upper-cases, so ":emp_id", "EMP_ID" and "emp_id" all give
    // "EMP_ID". A name outside the statement raises a ProgramError listing the names it has.
    QString parameterFor(const QString& name) const {
        QString normalised = name.startsWith(u':') ? name.mid(1) : name;
        normalised = normalised.toUpper();
        if (!parameters.contains(normalised))
            throw ProgramError(QStringLiteral("The statement has no parameter :%1 (it has: %2).")
                                   .arg(normalised, parameters.join(QStringLiteral(", ")))
                                   .toStdString());
        return normalised;
    }

    void prepare() {
        if (!connection.isOpen())
            throw ModuleError(
                messages::userMessage(messages::UserMessage::SessionNotOpen).toStdString());
        // Checked on every run, before any reuse, so a statement never runs with a parameter left
        // out.
        for (const QString& parameter : parameters) {
            if (!values.contains(parameter) && !lists.contains(parameter))
                throw ProgramError(QStringLiteral("The statement parameter :%1 was not bound.")
                                       .arg(parameter)
                                       .toStdString());
        }
        // Cleared on every run, even when the prepared query is reused, so nothing from the
        // previous execution is read as this one's result.
        columns.clear();
        rows.reset();
        StatementCache& cache = connection.statementCache();
        // A query prepared before the connection reopened belongs to the closed database.
        if (preparedText == renderedText && preparedIn == cache.generation())
            return;
        // The old query goes back under its own text and generation; giveBack drops it if the
        // generation has changed since it was prepared.
        release();
        if (std::optional<QSqlQuery> kept = cache.take(renderedText)) {
            query = std::move(*kept);
        } else {
            query = QSqlQuery(connection.database());
            // Rows are read once, in order, so the driver need not keep rows already passed.
            query.setForwardOnly(true);
            // On failure the DatabaseError carries the driver's text; preparedText was cleared by
            // release, so the next run prepares again.
            if (!query.prepare(renderedText))
                raiseError();
        }
        preparedText = renderedText;
        preparedIn = cache.generation();
    }

    // Ends the query and gives it to the connection's cache for the next run of its text.
    void release() {
        // rows reads query, so it is dropped before the query is finished and moved away.
        rows.reset();
        query.finish();
        // A query that was never prepared has no text to be kept under, so it is only reset.
        if (!preparedText.isEmpty())
            connection.statementCache().giveBack(preparedText, std::move(query), preparedIn);
        query = QSqlQuery();
        preparedText.clear();
    }

    [[noreturn]] void raiseError() const {
        throw DatabaseError(query.lastError().text().toStdString());
    }

    // Only a select gets column descriptions and a row reader; after any other statement columns
    // stays empty and next returns false.
    void describeColumns() {
        if (!query.isSelect())
            return;
        const int count = query.record().count();
        for (int column = 0; column < count; ++column)
            columns.append(connection.dialect().describeColumn(query, column));
        rows = connection.dialect().resultRows(query);
    }
};

SqlQuery::SqlQuery(DBXConnection& connection, const QString& oracleText)
    : d(std::make_unique<Private>(connection)) {
    setText(oracleText);
}

SqlQuery::~SqlQuery() {
    d->release();
}

// The prepared query is not released here: prepare compares the new rendered text with
// preparedText and releases the old query only when they differ. Bound values are forgotten
// because the new text may name other parameters.
void SqlQuery::setText(const QString& oracleText) {
    d->rows.reset();
    d->query.finish();
    d->values.clear();
    d->lists.clear();
    d->columns.clear();
    // The rendering comes from the cache, so each Oracle text is rendered and tokenised once until
    // the cache is emptied.
    const StatementCache::Rendered& rendered =
        d->connection.statementCache().rendered(d->connection.dialect(), oracleText);
    d->renderedText = rendered.text;
    d->parameters = rendered.parameters;
}

const QString& SqlQuery::renderedText() const {
    return d->renderedText;
}

// Binding a single value replaces any list bound earlier for the same parameter.
void SqlQuery::bind(const QString& name, const QVariant& value) {
    const QString parameter = d->parameterFor(name);
    d->lists.remove(parameter);
    d->values.insert(parameter, value);
}

void SqlQuery::bindList(const QString& name, const QVariantList& values) {
    const QString parameter = d->parameterFor(name);
    d->values.remove(parameter);
    d->lists.insert(parameter, values);
}

void SqlQuery::exec() {
    // prepare has checked that every parameter is in values or lists; with lists empty, each one
    // has a value here.
    if (!d->lists.isEmpty())
        throw ProgramError("A statement with bound lists runs with execBatch().");
    d->prepare();
    const SqlDialect& dialect = d->connection.dialect();
    for (const QString& parameter : std::as_const(d->parameters))
        d->query.bindValue(u':' + parameter, dialect.bindValue(d->values.value(parameter)));
    // Counted before execution, so a statement the database refuses still counts.
    d->connection.statements().count(d->renderedText, d->parameters);
    if (!d->query.exec())
        d->raiseError();
    d->describeColumns();
}

// Every bound list must have the same length: lists of 3 and 2 rows raise a ProgramError. Rows of
// 0 return before anything is prepared or counted.
void SqlQuery::execBatch() {
    qsizetype rows = -1;
    for (auto it = d->lists.cbegin(); it != d->lists.cend(); ++it) {
        if (rows >= 0 && it.value().size() != rows)
            throw ProgramError(QStringLiteral("The lists bound for a batch differ in length (:%1).")
                                   .arg(it.key())
                                   .toStdString());
        rows = it.value().size();
    }
    if (rows < 0)
        throw ProgramError("execBatch() needs at least one list bound with bindList().");
    if (rows == 0)
        return; // nothing to send
    d->prepare();
    const SqlDialect& dialect = d->connection.dialect();
    QList<QVariantList> columns;
    columns.reserve(d->parameters.size());
    // Columns follow the order of parameters, one list each, as the dialect's execBatch expects. A
    // parameter bound with bind repeats its value on every row.
    for (const QString& parameter : std::as_const(d->parameters)) {
        QVariantList& column = columns.emplace_back();
        column.reserve(rows);
        const auto list = d->lists.constFind(parameter);
        for (qsizetype row = 0; row < rows; ++row) {
            const QVariant& value =
                list != d->lists.cend() ? list->at(row) : d->values.value(parameter);
            column.append(dialect.bindValue(value));
        }
    }
    d->connection.statements().count(d->renderedText, d->parameters, rows);
    dialect.execBatch(d->query, d->parameters, columns);
}

bool SqlQuery::next() {
    // False when no row reader exists: before any exec, after a statement that is not a select, or
    // after execBatch.
    return d->rows && d->rows->next();
}

const QList<ColumnDescription>& SqlQuery::columns() const {
    return d->columns;
}

QVariant SqlQuery::value(int column) const {
    // columns is filled only by describeColumns, which also sets rows, so a valid column number
    // implies a row reader.
    if (column < 0 || column >= d->columns.size())
        throw ProgramError(
            QStringLiteral("The result has no column number %1.").arg(column).toStdString());
    return deliverColumnValue(d->rows->value(column), d->columns.at(column));
}

QVariant SqlQuery::value(const QString& column) const {
    // Names match through sameColumnName; the first matching column wins.
    for (int i = 0; i < d->columns.size(); ++i) {
        if (sameColumnName(d->columns.at(i).name, column))
            return value(i);
    }
    throw ProgramError(QStringLiteral("The result has no column %1.").arg(column).toStdString());
}

} // namespace session
