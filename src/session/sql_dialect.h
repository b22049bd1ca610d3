// How a statement written for Oracle is run on the connected database: text, bound values, columns.
#pragma once

#include "session/field_type.h"

#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace session {

// The rows of an executed select, read in order.
class ResultRows {
public:
    virtual ~ResultRows() = default;
    // Moves to the next row: false after the last. Raises DatabaseError when the database fails
    // to produce a row, so a read never ends early without saying so.
    virtual bool next() = 0;
    // The current row's value, as the driver gives it.
    virtual QVariant value(int column) const = 0;
};

class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // The statement as this database runs it.
    virtual QString render(const QString& oracleText) const = 0;
    // A value as this database binds it.
    virtual QVariant bindValue(const QVariant& value) const = 0;
    // Describes column `column` of an executed query.
    virtual ColumnDescription describeColumn(const QSqlQuery& query, int column) const = 0;

    // Why the database cannot be opened under this name, checked before the driver opens it;
    // empty when nothing stands against it.
    virtual QString refuseDatabaseName(const QString& databaseName) const;
    // Runs once the driver has opened the database, before the session set-up; raises
    // DatabaseError when the database cannot serve as the host's.
    virtual void prepareSession(QSqlDatabase& database) const;
    // Runs the prepared query once per row of `columns` (one list per name of `parameters`, as
    // long as each other, values as bindValue gave them); raises DatabaseError at the first row
    // the database refuses, the rows before it staying written. By default with Qt's batch.
    virtual void execBatch(QSqlQuery& query, const QStringList& parameters,
                           const QList<QVariantList>& columns) const;

    // The rows of query, an executed select. By default read through the Qt driver.
    virtual std::unique_ptr<ResultRows> resultRows(QSqlQuery& query) const;

    // Starts the transaction in which every following statement reads the data as of now, while
    // the session may still write its staging rows; raises DatabaseError.
    virtual void beginSnapshot(QSqlDatabase& database) const = 0;
};

// Oracle runs the statements as written, except the role statement: Oracle cannot bind a value in
// SET ROLE, so "SET ROLE <role> IDENTIFIED BY :password" becomes a DBMS_SESSION.SET_ROLE block
// whose password travels bound instead of in the statement text.
class OracleDialect : public SqlDialect {
public:
    QString render(const QString& oracleText) const override;
    QVariant bindValue(const QVariant& value) const override;
    ColumnDescription describeColumn(const QSqlQuery& query, int column) const override;
    // A serializable transaction (host::SetTransactionSerializable says why).
    void beginSnapshot(QSqlDatabase& database) const override;
};

// The statement as the stand-in host database (SQLite with the host's routines registered as
// functions) runs it:
// - "BEGIN X; END;" blocks become "SELECT X";
// - host routines "A.B.C" become the functions "A_B_C", with "()" added where Oracle calls a
//   routine without parentheses (GET_EMPRESA, SET_NLS_PARAMETERS, SYSDATE, USER);
// - "SET ROLE <role> IDENTIFIED BY :password" becomes "SELECT SET_ROLE('<role>', :password)";
// - "FROM DUAL" is dropped; "DELETE <table>" becomes "DELETE FROM <table>";
// - each chain "a || b || c" becomes "ORA_CONCAT(a, b, c)", which counts a NULL operand as empty
//   text as Oracle does (SQLite's || gives NULL); the operands must be primaries: a dotted name
//   with an optional argument list, a literal, a parameter, "( ... )" or "CASE ... END" (so
//   "1 + a || b" is not read as Oracle reads it); an operand that is none of these after ||
//   is refused with a ModuleError;
// - an integer literal divisor is written as a real ("x / 2" -> "x / 2.0"), as Oracle's division
//   never truncates while SQLite's truncates between two integers; a division by a column or
//   an expression is left as written;
// - an "EXISTS (SELECT <number> FROM <table> [alias] WHERE <table column> = <outer column>
//   [AND conditions naming no other table]) " that is an AND-conjunct of its WHERE itself
//   becomes "<outer column> IN (SELECT <table column> FROM <table> [alias] [WHERE conditions])",
//   the same rows, which SQLite reads from the list instead of probing the table per outer row;
// - "COUNT(*) OVER (PARTITION BY k [ORDER BY k])" in a select list becomes the row count of k
//   read from a grouped copy of the block's FROM and WHERE, joined on k (NULL keys counting
//   together as one partition): the same number for every row, without SQLite carrying every row
//   of the block through the window's sort and partition buffer; left as written are a running
//   count (ORDER BY other than the keys), counts in a block with GROUP BY or HAVING, beside a bare
//   "*" or another aggregate outside a window, in a text whose parentheses do not pair, and those
//   left once the rewrites have grown the text fourfold;
// - a statement that ends inside a quoted text or a /* comment is refused with a ModuleError.
QString renderForHostDb(const QString& oracleText);

} // namespace session
