/*
 * Checks how a search's operator word, typed value and case option become a WHERE line with one
 * bound parameter named valor_pesquisa. Predicado maps the operator to a comparison and a bound
 * value, adding LIKE wildcards where the word asks for them. searchCondition adds the quoted
 * column and the case function. SearchStatement keeps the WHERE and ORDER BY blocks after the base
 * query, replacing a repeated clause rather than stacking it.
 */
#include "forms/search_statement.h"
#include "session/database_error.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

struct PredicateCase {
    const char* operador;
    const char* valor;
    const char* comparison;
    const char* value;
};

// Each PredicateCase gives an operator word and a typed value, then the comparison text and bound
// value expected back.
class PredicadoTable : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(PredicadoTable, GivesTheComparisonAndTheBoundValue) {
    const PredicateCase& c = GetParam();
    const Predicate predicate =
        Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
    EXPECT_EQ(predicate.comparison, QString::fromUtf8(c.comparison));
    EXPECT_EQ(predicate.value, QString::fromUtf8(c.value));
}

// Iniciado puts % after the value, Finalizado before it and Contendo on both sides, so an empty
// Contendo value gives "%%", which matches any non-null text. Only these words add wildcards: the
// symbols pass into the comparison as written, and the value is only trimmed, so " 12 " becomes
// "12".
INSTANTIATE_TEST_SUITE_P(
    Comparisons, PredicadoTable,
    ::testing::Values(PredicateCase{"Iniciado", "Boi", "LIKE :valor_pesquisa", "Boi%"},
                      PredicateCase{"Finalizado", "Boi", "LIKE :valor_pesquisa", "%Boi"},
                      PredicateCase{"Contendo", "Boi", "LIKE :valor_pesquisa", "%Boi%"},
                      // Blanks and control characters around the word go; inner ones stay.
                      PredicateCase{"Contendo", " \t a b\r\n", "LIKE :valor_pesquisa", "%a b%"},
                      PredicateCase{"Contendo", "", "LIKE :valor_pesquisa", "%%"},
                      // The user's own pattern characters keep their meaning.
                      PredicateCase{"Iniciado", "5_%", "LIKE :valor_pesquisa", "5_%%"},
                      PredicateCase{"=", " 12 ", "= :valor_pesquisa", "12"},
                      PredicateCase{"<", "x", "< :valor_pesquisa", "x"},
                      PredicateCase{"<=", "x", "<= :valor_pesquisa", "x"},
                      PredicateCase{">", "x", "> :valor_pesquisa", "x"},
                      PredicateCase{">=", "x", ">= :valor_pesquisa", "x"},
                      PredicateCase{"<>", "x", "<> :valor_pesquisa", "x"}));

TEST(Predicado, RefusesAComparisonOutsideTheList) {
    // An operator outside the known list throws ModuleError instead of being copied into the
    // statement text.
    EXPECT_THROW(Predicado(QStringLiteral("= 1 OR 1"), QStringLiteral("x")), session::ModuleError);
}

TEST(SearchCondition, CaseOptionChoosesTheFunctionAndTheValuesCase) {
    // The column name holds a space, accented letters and double quotes. It is wrapped in double
    // quotes with each inner quote doubled, so "A" becomes ""A"".
    const QString column = QStringLiteral("Descrição \"A\"");
    const SearchCondition upper = searchCondition(
        column, CaseOption::Maiusculas, QStringLiteral("Iniciado"), QStringLiteral("ação"));
    EXPECT_EQ(upper.whereLine,
              QStringLiteral("WHERE Upper(\"Descrição \"\"A\"\"\") LIKE :valor_pesquisa"));
    // The case applies to the typed value as well as the column, and the pattern's % is added; for
    // example, "ação" with Iniciado gives "AÇÃO%".
    EXPECT_EQ(upper.value, QStringLiteral("AÇÃO%"));
    const SearchCondition lower = searchCondition(column, CaseOption::Minusculas,
                                                  QStringLiteral("="), QStringLiteral("AçÃo"));
    EXPECT_EQ(lower.whereLine,
              QStringLiteral("WHERE Lower(\"Descrição \"\"A\"\"\") = :valor_pesquisa"));
    EXPECT_EQ(lower.value, QStringLiteral("ação"));
    const SearchCondition same =
        searchCondition(column, CaseOption::Identico, QStringLiteral("<>"), QStringLiteral("AçÃo"));
    // Identico wraps the column in no function and leaves the value's mixed case as typed.
    EXPECT_EQ(same.whereLine, QStringLiteral("WHERE \"Descrição \"\"A\"\"\" <> :valor_pesquisa"));
    EXPECT_EQ(same.value, QStringLiteral("AçÃo"));
}

TEST(SearchStatement, WhereLineIsReplacedAndTheOrderStays) {
    SearchStatement statement;
    statement.reset({QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT X FROM T"),
                     QStringLiteral(")")});
    statement.appendLine(QStringLiteral("ORDER BY \"X\""));
    statement.setWhereLine(QStringLiteral("WHERE 1"));
    // The second setWhereLine replaces the first. The WHERE block, under its own marker comment,
    // sits after the base lines and before the ORDER BY block, even though the ORDER BY line was
    // appended first.
    statement.setWhereLine(QStringLiteral("WHERE 2"));
    EXPECT_EQ(statement.lines(),
              (QStringList{"SELECT * FROM (", "SELECT X FROM T", ")", "/* Clausula WHERE */",
                           "WHERE 2", "/* Clausula ORDER BY */", "ORDER BY \"X\""}));
    statement.setOrderBy(QStringLiteral("Y\"Z"));
    // setOrderBy quotes the name and doubles its inner quote. Calling it twice leaves one ORDER BY
    // line. mid(4) skips the three base lines and the WHERE marker.
    statement.setOrderBy(QStringLiteral("Y\"Z"));
    EXPECT_EQ(statement.lines().mid(4),
              (QStringList{"WHERE 2", "/* Clausula ORDER BY */", "ORDER BY \"Y\"\"Z\""}));
    statement.setWhereLine(QStringLiteral("WHERE 3"));
    // text() joins the lines with newlines and adds none after the last line.
    EXPECT_EQ(statement.text(), QStringLiteral("SELECT * FROM (\nSELECT X FROM T\n)\n"
                                               "/* Clausula WHERE */\nWHERE 3\n"
                                               "/* Clausula ORDER BY */\nORDER BY \"Y\"\"Z\""));
}

} // namespace
