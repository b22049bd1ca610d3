/*
 * Runs SqlQuery against an open session's database and checks what callers rely on: parameter
 * names bound without regard to case, failures raised before a statement runs, error and trace
 * text that never carries bound values, host results that match Oracle's for concatenation,
 * division and partition counts, batches that store what single runs would, the dialect's row
 * reader against the driver's, and statement counting. Each test opens its own OpenSession, builds
 * a SqlQuery on session.connection, binds, calls exec or execBatch, then steps with next and
 * value. The helpers stagedRowCount and stagedRows read KELMO.CLAUSULA_IN back by CHAVE, so tests
 * keep their rows apart by giving each case its own CHAVE.
 */
#include "open_session.h"
#include "session/database_error.h"
#include "session/sql_dialect.h"
#include "session/sql_query.h"
#include "session/statement_counter.h"

#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace session;
using testing_support::OpenSession;

namespace {

// Returns -1 only when the query yields no row at all, so a caller can tell a missing result from
// a count of zero.
int stagedRowCount(DBXConnection& connection, int chave) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT COUNT(*) FROM KELMO.CLAUSULA_IN WHERE CHAVE = :chave"));
    query.bind(QStringLiteral("chave"), chave);
    query.exec();
    return query.next() ? query.value(0).toInt() : -1;
}

TEST(SqlQueryParameters, NamesMatchWithoutRegardToCase) {
    OpenSession session;
    SqlQuery insert(session.connection,
                    QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO) "
                                   "VALUES (:Chave, :numero)"));
    // The rendered text shows parameter names upper-cased: :Chave and :numero become :CHAVE and
    // :NUMERO. That is why binding "CHAVE" and ":Numero" below both find their parameters, and why
    // a leading colon in a bound name is accepted.
    EXPECT_EQ(insert.renderedText(), QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO) "
                                                    "VALUES (:CHAVE, :NUMERO)"));
    insert.bind(QStringLiteral("CHAVE"), 7);
    insert.bind(QStringLiteral(":Numero"), 42);
    insert.exec();
    SqlQuery read(session.connection,
                  QStringLiteral("SELECT NUMERO FROM KELMO.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    read.bind(QStringLiteral("chave"), 7);
    read.exec();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toInt(), 42); // bound, not NULL
}

TEST(SqlQueryParameters, UnknownAndUnboundNamesFailLoudly) {
    OpenSession session;
    SqlQuery query(session.connection,
                   QStringLiteral("DELETE KELMO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    try {
        // "Chaves" names no parameter of the statement; the error gives it upper-cased with a
        // colon, as :CHAVES, which is what the check looks for.
        query.bind(QStringLiteral("Chaves"), 1);
        FAIL() << "an unknown parameter was accepted";
    } catch (const ModuleError& error) {
        EXPECT_NE(std::string(error.what()).find(":CHAVES"), std::string::npos) << error.what();
    }
    // The total is taken before exec so that the check after it shows that the unbound-parameter
    // error is raised before any statement reaches the database.
    const qint64 before = session.connection.statements().total();
    try {
        query.exec();
        FAIL() << "a statement ran with an unbound parameter";
    } catch (const ModuleError& error) {
        EXPECT_NE(std::string(error.what()).find(":CHAVE"), std::string::npos) << error.what();
    }
    EXPECT_EQ(session.connection.statements().total(), before);
}

TEST(SqlQueryErrors, CarryTheDatabaseMessageButNoBoundValue) {
    OpenSession session;
    SqlQuery query(session.connection,
                   QStringLiteral("SELECT KELMO.HORAS(:valor) FROM KELMO_PEC.NAO_EXISTE"));
    // The bound value must stay out of the error text, while the name of the missing table must
    // appear in it.
    query.bind(QStringLiteral("valor"), QStringLiteral("valor-secreto"));
    try {
        query.exec();
        FAIL() << "the statement did not fail";
    } catch (const DatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("NAO_EXISTE"), std::string::npos) << message;
        EXPECT_EQ(message.find("valor-secreto"), std::string::npos) << message;
    }
}

TEST(HostSemantics, ConcatenationCountsNullAsEmptyTextAndDivisionNeverTruncates) {
    OpenSession session;
    SqlQuery insert(session.connection,
                    QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)"
                                   " VALUES (5, :N, :TEXTO)"));
    // bindList gives a parameter one value per row: three rows here, and rows 2 and 3 get a NULL
    // CARACTER.
    insert.bindList(QStringLiteral("N"), {1, 2, 3});
    insert.bindList(QStringLiteral("TEXTO"), {QStringLiteral("um"), QVariant(), QVariant()});
    insert.execBatch();
    SqlQuery query(
        session.connection,
        QStringLiteral("SELECT C.NUMERO || ' - ' || C.CARACTER, NULL || C.CARACTER,"
                       " (COUNT(*) OVER ())/2, C.NUMERO/2"
                       "  FROM KELMO.CLAUSULA_IN C WHERE C.CHAVE = 5 ORDER BY C.NUMERO"));
    query.exec();
    QStringList rows;
    while (query.next()) {
        rows.append(
            QStringLiteral("%1|%2|%3|%4")
                .arg(query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString(),
                     query.value(1).isNull() ? QStringLiteral("NULL") : query.value(1).toString(),
                     query.value(2).toString(), query.value(3).toString()));
    }
    // Traced: row 1 gives '1 - um', and NULL || 'um' gives 'um'. In rows 2 and 3 the NULL CARACTER
    // joins as empty text, giving '2 - ', while NULL || NULL stays NULL. COUNT(*) OVER () is 3 and
    // 3/2 reads 1.5; NUMERO/2 reads 0.5, 1 and 1.5.
    EXPECT_EQ(rows, (QStringList{"1 - um|um|1.5|0.5", "2 - |NULL|1.5|1", "3 - |NULL|1.5|1.5"}));
}

// The stand-in reads a count over partitions from a grouped copy of the rows; the counts must
// stay those of the window: per key, NULL keys together, only the rows the WHERE keeps.
TEST(HostSemantics, ACountOverPartitionsCountsTheRowsOfEachKey) {
    OpenSession session;
    SqlQuery insert(session.connection,
                    QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER)"
                                   " VALUES (:CHAVE, :N, :TEXTO)"));
    // A default-constructed QVariant binds as NULL.
    const QVariant null;
    insert.bindList(QStringLiteral("CHAVE"), {5, 5, 5, 5, 5, 5, 6});
    insert.bindList(QStringLiteral("N"), {1, 2, 3, 4, 5, 6, 7});
    insert.bindList(QStringLiteral("TEXTO"),
                    {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), null, null,
                     null, QStringLiteral("a")});
    insert.execBatch();
    SqlQuery query(session.connection,
                   QStringLiteral("SELECT DISTINCT C.CARACTER, (COUNT(*) OVER (PARTITION BY"
                                  " C.CARACTER ORDER BY C.CARACTER))/2 METADE"
                                  "  FROM KELMO.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE"
                                  " ORDER BY METADE"));
    query.bind(QStringLiteral("CHAVE"), 5);
    query.exec();
    QStringList rows;
    while (query.next()) {
        rows.append(QStringLiteral("%1|%2").arg(query.value(0).isNull() ? QStringLiteral("NULL")
                                                                        : query.value(0).toString(),
                                                query.value(1).toString()));
    }
    // Traced: the WHERE keeps rows 1 to 6 only. 'a' appears twice, giving 2/2 = 1; 'b' once,
    // giving 0.5; the three NULL keys count together as 3, giving 1.5. Row 7 is also 'a' but
    // carries CHAVE 6, so 'a' must not read 3/2. DISTINCT collapses the repeats, and ORDER BY
    // METADE puts them in the order 0.5, 1, 1.5.
    EXPECT_EQ(rows, (QStringList{"b|0.5", "a|1", "NULL|1.5"}));
}

// What each staged row holds, with SQLite's type of each value.
QStringList stagedRows(DBXConnection& connection, int chave) {
    // With TYPEOF in each row, comparing batch rows with single rows catches a value stored under
    // another type, not only one printed differently.
    SqlQuery query(
        connection,
        QStringLiteral("SELECT TYPEOF(NUMERO) || ':' || NUMERO || '|' || TYPEOF(CARACTER)"
                       " || ':' || CARACTER FROM KELMO.CLAUSULA_IN WHERE CHAVE = :CHAVE"
                       " ORDER BY ROWID"));
    query.bind(QStringLiteral("CHAVE"), chave);
    query.exec();
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    return rows;
}

TEST(SqlQueryBatch, WritesEachRowAsARunOfItsOwnWouldAndStopsAtTheRowRefused) {
    OpenSession session;
    const QString insertText = QStringLiteral(
        "INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:CHAVE, :N, :TEXTO)");
    // The numbers cover an integer, a real, an integer past 32 bits, NULL and a negative value.
    // The texts cover non-ASCII text, a null QString, an empty string, plain text and a
    // QByteArray.
    const QVariantList numbers{7, 2.5, qint64(1) << 40, QVariant(), -3};
    const QVariantList texts{QStringLiteral("CÂMARA ß"), QString(), QStringLiteral(""),
                             QStringLiteral("x"), QByteArray("raw")};
    SqlQuery batch(session.connection, insertText);
    batch.bind(QStringLiteral("CHAVE"), 1);
    batch.bindList(QStringLiteral("N"), numbers);
    batch.bindList(QStringLiteral("TEXTO"), texts);
    batch.execBatch();
    // Each row inserted alone under CHAVE 2 is the reference that the batch rows under CHAVE 1
    // must match, both read in ROWID order.
    for (qsizetype row = 0; row < numbers.size(); ++row) {
        SqlQuery single(session.connection, insertText);
        single.bind(QStringLiteral("CHAVE"), 2);
        single.bind(QStringLiteral("N"), numbers[row]);
        single.bind(QStringLiteral("TEXTO"), texts[row]);
        single.exec();
    }
    EXPECT_EQ(stagedRows(session.connection, 1).size(), numbers.size());
    EXPECT_EQ(stagedRows(session.connection, 1), stagedRows(session.connection, 2));

    // The temporary trigger aborts only an insert with NUMERO 2 and CHAVE 3. Earlier rows pass,
    // and the next batch fails on its second row.
    SqlQuery refuse(session.connection,
                    QStringLiteral("CREATE TEMP TRIGGER REFUSE_TWO BEFORE INSERT ON "
                                   "KELMO.CLAUSULA_IN WHEN NEW.NUMERO = 2 AND NEW.CHAVE = 3"
                                   " BEGIN SELECT RAISE(ABORT, 'two refused'); END"));
    refuse.exec();
    // The same SqlQuery is reused: bind and bindList replace the earlier values.
    batch.bind(QStringLiteral("CHAVE"), 3);
    batch.bindList(QStringLiteral("N"), {1, 2, 3});
    batch.bindList(QStringLiteral("TEXTO"),
                   {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    try {
        batch.execBatch();
        FAIL() << "a refused row passed";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("two refused"), std::string::npos) << error.what();
    }
    // Only the first row is kept: the batch stops at the refused second row, the third never runs,
    // and the first is not undone.
    EXPECT_EQ(stagedRows(session.connection, 3), QStringList{"integer:1|text:a"});
    // After a failed batch, the same query still runs a new one.
    batch.bind(QStringLiteral("CHAVE"), 4);
    batch.bindList(QStringLiteral("N"), {5});
    batch.bindList(QStringLiteral("TEXTO"), {QStringLiteral("e")});
    batch.execBatch();
    EXPECT_EQ(stagedRows(session.connection, 4), QStringList{"integer:5|text:e"});
}

// Reads every row of text through the dialect's reader, or through the driver's when asDriver.
QList<QVariantList> readRows(DBXConnection& connection, const QString& text, bool asDriver) {
    // The text runs on a plain QSqlQuery rather than a SqlQuery, so between the two calls only the
    // row reader differs.
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    EXPECT_TRUE(query.exec(text)) << query.lastError().text().toStdString();
    const SqlDialect& dialect = connection.dialect();
    // The qualified call dialect.SqlDialect::resultRows skips virtual dispatch and takes the base
    // class's reader, which reads as the driver does. The unqualified call takes whatever the
    // connection's dialect overrides.
    const auto rows = asDriver ? dialect.SqlDialect::resultRows(query) : dialect.resultRows(query);
    QList<QVariantList> read;
    while (rows->next()) {
        QVariantList row;
        for (int column = 0; column < query.record().count(); ++column)
            row.append(rows->value(column));
        read.append(row);
    }
    return read;
}

TEST(SqlQueryRows, TheDialectReadsEachValueAsTheDriverDoes) {
    OpenSession session;
    // NULL, an integer past 32 bits, a real, texts in ASCII and not, a blob, a text that is no
    // valid UTF-8, an empty text; and a select without rows.
    const QString values = QStringLiteral(
        "SELECT NULL, 1099511627776, -2.5, 'pH 5,8', 'CÂMARA ß €', X'00FF41', "
        "CAST(X'41FF42' AS TEXT), '' UNION ALL SELECT 7, 0, 1e300, 'x', 'y', X'', 'z', 'w'");
    const QList<QVariantList> native = readRows(session.connection, values, false);
    const QList<QVariantList> driver = readRows(session.connection, values, true);
    // UNION ALL yields exactly two rows. The second puts other values in each column, so a reader
    // that keeps a type from one row to the next would show up.
    ASSERT_EQ(native.size(), 2);
    ASSERT_EQ(native.size(), driver.size());
    for (qsizetype row = 0; row < native.size(); ++row) {
        for (qsizetype column = 0; column < native[row].size(); ++column) {
            const QVariant& mine = native[row][column];
            const QVariant& theirs = driver[row][column];
            EXPECT_EQ(mine.metaType(), theirs.metaType()) << row << ", " << column;
            EXPECT_EQ(mine.isNull(), theirs.isNull()) << row << ", " << column;
            EXPECT_EQ(mine, theirs)
                << row << ", " << column << ": " << mine.toString().toStdString();
        }
    }
    // WHERE 0 yields no row, so the dialect's reader must return false on the first next rather
    // than fail.
    const QString none = QStringLiteral("SELECT 1 WHERE 0");
    EXPECT_TRUE(readRows(session.connection, none, false).isEmpty());
}

// The parameter chooses the reader: true takes the base class's and false the dialect's. The names
// at the instantiation label the two cases.
class SqlQueryRowFailure : public testing::TestWithParam<bool> {};

// A row the database cannot produce ends the read with its error, through either reader; the
// rows before it were read.
TEST_P(SqlQueryRowFailure, EndsTheReadWithTheDatabaseError) {
    OpenSession session;
    SqlQuery stage(session.connection, QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, "
                                                      "NUMERO, CARACTER) VALUES (9, :N, :TEXTO)"));
    stage.bindList(QStringLiteral("N"), {1, 2, 3});
    stage.bindList(QStringLiteral("TEXTO"),
                   {QStringLiteral("12"), QStringLiteral("doze"), QStringLiteral("13")});
    stage.execBatch();
    QSqlQuery query(session.connection.database());
    query.setForwardOnly(true);
    // '12' formats as ' 012', as checked below. 'doze' is no number, so the second row fails while
    // it is being stepped to, not when the query first runs.
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT TO_CHAR(CARACTER, '000') FROM KELMO.CLAUSULA_IN"
                                          " WHERE CHAVE = 9 ORDER BY NUMERO")));
    const SqlDialect& dialect = session.connection.dialect();
    const auto rows =
        GetParam() ? dialect.SqlDialect::resultRows(query) : dialect.resultRows(query);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).toString(), QStringLiteral(" 012"));
    try {
        // The second next must throw: returning false would make the failing row look like the end
        // of the result.
        rows->next();
        FAIL() << "the row that failed ended the read as if it were the last";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("ORA-01722"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, SqlQueryRowFailure, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& reader) {
                             return reader.param ? "driver" : "dialect";
                         });

TEST(StatementCounting, EveryStatementCountsAndABatchCountsOnce) {
    OpenSession session;
    StatementCounter& counter = session.connection.statements();
    QStringList trace;
    counter.setTraceEnabled(true);
    counter.setTraceSink([&trace](const QString& line) { trace.append(line); });
    // Reset comes after tracing is switched on, so the count and the trace both start here and
    // leave out whatever ran before.
    counter.reset();

    SqlQuery insert(session.connection, QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN "
                                                       "(CHAVE, NUMERO) VALUES (:CHAVE, :N)"));
    insert.bind(QStringLiteral("chave"), 3);
    insert.bindList(QStringLiteral("n"), {1, 2, 3, 4, 5});
    insert.execBatch();
    // The five-row batch counts as one statement; the select in stagedRowCount brings the total to
    // two.
    EXPECT_EQ(counter.total(), 1);
    EXPECT_EQ(stagedRowCount(session.connection, 3), 5);
    EXPECT_EQ(counter.total(), 2);
    ASSERT_EQ(trace.size(), 2);
    // The batch's trace line gives the number of rows and the upper-cased parameter names.
    EXPECT_TRUE(trace[0].contains(QStringLiteral("batch of 5 rows"))) << trace[0].toStdString();
    EXPECT_TRUE(trace[0].contains(QStringLiteral("[parameters: CHAVE, N]")))
        << trace[0].toStdString();
}

TEST(StatementCounting, TheTraceShowsNamesNeverValues) {
    OpenSession session;
    QStringList trace;
    session.connection.statements().setTraceEnabled(true);
    session.connection.statements().setTraceSink(
        [&trace](const QString& line) { trace.append(line); });
    SqlQuery insert(session.connection,
                    QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN "
                                   "(CHAVE, CARACTER) VALUES (:CHAVE, :TEXTO)"));
    insert.bind(QStringLiteral("chave"), 9);
    insert.bind(QStringLiteral("texto"), QStringLiteral("valor-do-usuario"));
    insert.exec();
    // One statement gives one trace line, which shows the statement text but not the bound text.
    ASSERT_EQ(trace.size(), 1);
    EXPECT_TRUE(trace[0].contains(QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN")));
    EXPECT_FALSE(trace[0].contains(QStringLiteral("valor-do-usuario")));
}

} // namespace
