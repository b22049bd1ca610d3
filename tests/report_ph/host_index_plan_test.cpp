// The host file's indexes serve the report's statements: each one reaches the chamber openings
// and their readings through an index, never by reading a whole table of the plant's history.
#include "open_session.h"
#include "report_ph/report_queries.h"
#include "session/sql_dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace queries = report_ph::queries;

namespace {

// The lines of SQLite's plan for a statement as the host file runs it, every parameter bound 0.
QStringList planOf(session::DBXConnection& connection, const QString& oracleText) {
    const QString text = session::renderForHostDb(oracleText);
    QSqlQuery plan(connection.database());
    EXPECT_TRUE(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + text))
        << plan.lastError().text().toStdString();
    static const QRegularExpression parameter(QStringLiteral(":(\\w+)"));
    for (auto match = parameter.globalMatch(text); match.hasNext();)
        plan.bindValue(match.next().captured(0), 0);
    EXPECT_TRUE(plan.exec()) << plan.lastError().text().toStdString();
    QStringList lines;
    while (plan.next())
        lines.append(plan.value(3).toString());
    return lines;
}

struct PlanCase {
    const char* name;
    QString (*statement)();
    // Each alias of the history tables the statement reads, with the index it must search by.
    QList<std::pair<const char*, const char*>> searches;
};

QString itemsAsRun() {
    return queries::relatorioItemFor(2);
}

class HostIndexPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(HostIndexPlan, ReadsTheOpeningsAndTheirReadingsThroughAnIndex) {
    testing_support::OpenSession session;
    const QStringList plan = planOf(session.connection, GetParam().statement());
    ASSERT_FALSE(plan.isEmpty());
    for (const auto& [alias, index] : GetParam().searches) {
        const QString search = QStringLiteral("SEARCH %1 USING INDEX %2 ")
                                   .arg(QString::fromLatin1(alias), QString::fromLatin1(index));
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(),
                                [&](const QString& line) { return line.startsWith(search); }))
            << search.toStdString() << "not in:\n"
            << plan.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN %1").arg(QString::fromLatin1(alias))))
            << alias << " read whole:\n"
            << plan.join(QLatin1Char('\n')).toStdString();
    }
}

void PrintTo(const PlanCase& planCase, std::ostream* out) {
    *out << planCase.name;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, HostIndexPlan,
    ::testing::Values(
        PlanCase{"relatorio",
                 queries::relatorio,
                 {{"H", "HISTORICO_ABERTURA_CAMARA_LINHA"},
                  {"HI", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}},
        PlanCase{"relatorioItem",
                 itemsAsRun,
                 {{"I", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"},
                  {"H", "HISTORICO_ABERTURA_CAMARA_CAMARA"}}},
        PlanCase{"lotes", queries::lotes, {{"I", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}},
        PlanCase{"total", queries::total, {{"I", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}},
        PlanCase{
            "totalGeral", queries::totalGeral, {{"I", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}},
        PlanCase{"legenda", queries::legenda, {{"HA", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}},
        PlanCase{"anomalias",
                 queries::anomalias,
                 {{"H", "HISTORICO_ABERTURA_CAMARA_LINHA"},
                  {"HI", "HISTORICO_ABERTURA_CAMARA_ITEM_ABERTURA"}}}),
    [](const ::testing::TestParamInfo<PlanCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

// The grand total reads the openings staged under key 8, the legend the texts staged under key 5:
// both find them in the staging index alone.
TEST(StagingIndexPlan, KeyAndNumberLookupsAndKeyListsReadTheIndexAlone) {
    testing_support::OpenSession session;
    const QStringList grandTotal = planOf(session.connection, queries::totalGeral());
    EXPECT_TRUE(grandTotal.contains(
        QStringLiteral("SEARCH CI USING COVERING INDEX CLAUSULA_IN_CHAVE (CHAVE=?)")))
        << grandTotal.join(QLatin1Char('\n')).toStdString();
    const QStringList legend = planOf(session.connection, queries::legenda());
    EXPECT_TRUE(legend.contains(QStringLiteral(
        "SEARCH KELMO.CLAUSULA_IN USING COVERING INDEX CLAUSULA_IN_CHAVE (CHAVE=?)")))
        << legend.join(QLatin1Char('\n')).toStdString();
}

} // namespace
