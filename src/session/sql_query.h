// A transient query on the session's connection: one statement, bound by name, released after use.
#pragma once

#include "session/field_type.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace session {

class DBXConnection;

class SqlQuery {
public:
    // oracleText is the statement as Oracle runs it; the connection's dialect renders it.
    SqlQuery(DBXConnection& connection, const QString& oracleText);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    // Replaces the statement (and forgets the bound values), keeping the same query object.
    void setText(const QString& oracleText);
    // The statement as the database runs it, with its parameter names in upper case.
    const QString& renderedText() const;

    // Parameter names match without regard to case; binding a name the statement lacks raises.
    // Executing with a parameter left unbound raises too.
    void bind(const QString& name, const QVariant& value);
    // Binds one list per parameter for execBatch().
    void bindList(const QString& name, const QVariantList& values);

    void exec();      // raises DatabaseError; counts one statement
    void execBatch(); // one round trip for all bound lists; counts one statement

    bool next();
    const QList<ColumnDescription>& columns() const;
    // Value of the current row converted to the column's delivered type (null stays null).
    QVariant value(int column) const;
    QVariant value(const QString& column) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace session
