// An EXISTS that looks one table up by one outer column, run as that column IN the table's
// column on the host file, gives the same rows.
#include "open_session.h"
#include "session/sql_dialect.h"
#include "session/sql_query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace session;
using testing_support::OpenSession;

namespace {

// The staged numbers the EXISTS looks up: duplicates and a NULL among them.
void stage(DBXConnection& connection, int chave, const QVariantList& numbers) {
    SqlQuery insert(connection, QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO) "
                                               "VALUES (:CHAVE, :NUMERO)"));
    insert.bind(QStringLiteral("CHAVE"), chave);
    insert.bindList(QStringLiteral("NUMERO"), numbers);
    insert.execBatch();
}

const QString lookup = QStringLiteral(
    "SELECT O.NUMERO FROM KELMO.CLAUSULA_IN O"
    " WHERE O.CHAVE = 1"
    "   AND EXISTS (SELECT 1 FROM KELMO.CLAUSULA_IN CI WHERE CI.NUMERO = O.NUMERO AND CHAVE = 8)"
    " ORDER BY O.NUMERO");

QStringList rowsOf(QSqlQuery& query) {
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString());
    return rows;
}

// The statement as SQLite reads it unrendered, EXISTS and all, and as the host file runs it.
std::pair<QStringList, QStringList> bothForms(DBXConnection& connection) {
    QSqlQuery asWritten(connection.database());
    EXPECT_TRUE(asWritten.exec(lookup)) << asWritten.lastError().text().toStdString();
    const QStringList written = rowsOf(asWritten);
    QSqlQuery rendered(connection.database());
    EXPECT_NE(renderForHostDb(lookup), lookup);
    EXPECT_TRUE(rendered.exec(renderForHostDb(lookup)))
        << rendered.lastError().text().toStdString();
    return {written, rowsOf(rendered)};
}

struct StagingCase {
    const char* name;
    QVariantList outer;
    QVariantList staged;
    QStringList expected;
};

class SemiJoinRows : public ::testing::TestWithParam<StagingCase> {};

TEST_P(SemiJoinRows, TheInGivesTheRowsOfTheExists) {
    OpenSession session;
    stage(session.connection, 1, GetParam().outer);
    if (!GetParam().staged.isEmpty())
        stage(session.connection, 8, GetParam().staged);
    const auto [written, rendered] = bothForms(session.connection);
    EXPECT_EQ(written, GetParam().expected);
    EXPECT_EQ(rendered, GetParam().expected);
}

void PrintTo(const StagingCase& c, std::ostream* out) {
    *out << c.name;
}

const QVariant null = QVariant::fromValue(nullptr);

INSTANTIATE_TEST_SUITE_P(
    Staging, SemiJoinRows,
    ::testing::Values(
        // An outer row comes once however often its number is staged; a NULL matches nothing.
        StagingCase{"duplicatesAndNulls",
                    {1, 2, 3, null, 2},
                    {2, 2, 1, null, 1, 9},
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}},
        StagingCase{"onlyNullsStaged", {1, 2, null}, {null, null}, {}},
        StagingCase{"nothingStaged", {1, 2, null}, {}, {}},
        StagingCase{"noOuterRowStaged", {4, 5}, {1, 2, 3}, {}}),
    [](const ::testing::TestParamInfo<StagingCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
