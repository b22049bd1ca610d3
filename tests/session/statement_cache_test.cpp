/*
 * Checks when the connection's statement cache hands a prepared query back for reuse. A query run
 * again gets its new bound values and starts from its first row, even after an earlier run left
 * rows unread. A query prepared before the connection closed is not taken again once it reopens. A
 * live SqlQuery executed again after a reopen is prepared in the new database. The helpers run the
 * company query through SqlQuery and read the rendered text that the cache is looked up by.
 */
#include "open_session.h"
#include "session/sql_query.h"
#include "session/statement_cache.h"

#include <gtest/gtest.h>

using namespace session;
using testing_support::HostFile;
using testing_support::OpenSession;

namespace {

const QString kCompanies = QStringLiteral("SELECT CODIGO_EMPRESA FROM KELMO_FIS.EMPRESA "
                                          "WHERE CODIGO_EMPRESA >= :DESDE ORDER BY CODIGO_EMPRESA");

// A negative rowsRead reads every row; otherwise reading stops after rowsRead codes. With 901 and
// 902 present, from 901 and rowsRead 1 return {901} and leave 902 unread when the query is
// destroyed.
QList<int> companiesFrom(DBXConnection& connection, int from, int rowsRead = -1) {
    SqlQuery query(connection, kCompanies);
    query.bind(QStringLiteral("DESDE"), from);
    query.exec();
    QList<int> codes;
    while ((rowsRead < 0 || codes.size() < rowsRead) && query.next())
        codes.append(query.value(0).toInt());
    return codes;
}

void addCompany(DBXConnection& connection, int code) {
    SqlQuery insert(connection, QStringLiteral("INSERT INTO KELMO_FIS.EMPRESA (CODIGO_EMPRESA, "
                                               "RAZAO_SOCIAL) VALUES (:CODIGO, 'Nova')"));
    insert.bind(QStringLiteral("CODIGO"), code);
    insert.exec();
}

// The text of kCompanies as rendered for the connection's dialect, which is the key take() looks a
// cached statement up by.
const QString& renderedCompanies(DBXConnection& connection) {
    return connection.statementCache().rendered(connection.dialect(), kCompanies).text;
}

TEST(StatementCache, AStatementRunAgainTakesItsQueryBackWithNewValuesAndFromItsFirstRow) {
    OpenSession session;
    // A second connection on the same host file, so rows can be written while the session's first
    // run stays partly read.
    DBXConnection plant(session.host.configuration());
    plant.setParameters(session.host.path(), HostFile::UserName, HostFile::Password, {});
    plant.open();
    addCompany(plant, 901);
    addCompany(plant, 902);

    EXPECT_EQ(companiesFrom(session.connection, 901, 1), QList<int>{901}); // left with a row unread
    // Given back ended: the session holds no read, so it sees what the plant writes meanwhile.
    addCompany(plant, 903);
    SqlQuery count(session.connection, QStringLiteral("SELECT COUNT(*) FROM KELMO_FIS.EMPRESA "
                                                      "WHERE CODIGO_EMPRESA >= 901"));
    count.exec();
    ASSERT_TRUE(count.next());
    // Three rows: 903, written by the other connection after the partial read, is already visible
    // to the session.
    EXPECT_EQ(count.value(0).toInt(), 3);
    EXPECT_EQ(companiesFrom(session.connection, 901), (QList<int>{901, 902, 903}));
    EXPECT_EQ(companiesFrom(session.connection, 903), QList<int>{903});
    // The statement was given back to the cache after the last run, so take finds it.
    EXPECT_TRUE(session.connection.statementCache().take(renderedCompanies(session.connection)));
}

TEST(StatementCache, QueriesPreparedBeforeTheConnectionClosesAreNotTakenAgain) {
    OpenSession session;
    {
        // This query is still alive when the connection closes and opens again, so it outlives the
        // database it was prepared in.
        SqlQuery openAcrossTheClose(session.connection, kCompanies);
        openAcrossTheClose.bind(QStringLiteral("DESDE"), 0);
        openAcrossTheClose.exec();
        companiesFrom(session.connection, 0);
        session.connection.close();
        session.connection.open();
    } // ends after the database it was prepared in
    // Nothing is taken: the only prepared copy belongs to the closed database.
    EXPECT_FALSE(session.connection.statementCache().take(renderedCompanies(session.connection)));

    addCompany(session.connection, 904);
    // A fresh preparation in the reopened database still returns the new row.
    EXPECT_EQ(companiesFrom(session.connection, 904), QList<int>{904});
}

TEST(StatementCache, AQueryRunAgainAfterTheConnectionReopenedIsPreparedInTheNewDatabase) {
    OpenSession session;
    addCompany(session.connection, 905);
    SqlQuery query(session.connection, kCompanies);
    query.bind(QStringLiteral("DESDE"), 905);
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 905);
    session.connection.close();
    session.connection.open();

    addCompany(session.connection, 906);
    // The same SqlQuery object is bound and executed again after the reopen; only 906 matches,
    // since 905 is below the new bound.
    query.bind(QStringLiteral("DESDE"), 906);
    query.exec();
    QList<int> codes;
    while (query.next())
        codes.append(query.value(0).toInt());
    EXPECT_EQ(codes, QList<int>{906});
}

} // namespace
