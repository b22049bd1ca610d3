#include "hostdb/host_db_dialect.h"
#include "session/database_error.h"
#include "session/dialect_for_driver.h"
#include "session/sql_dialect.h"
#include "session/sql_tokens.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace session;
using hostdb::HostDbDialect;

namespace {

struct RenderCase {
    const char* oracle;
    const char* host;
};

class HostRendering : public ::testing::TestWithParam<RenderCase> {};

TEST_P(HostRendering, RendersOracleTextForTheHostFile) {
    const RenderCase& c = GetParam();
    EXPECT_EQ(HostDbDialect().render(QString::fromUtf8(c.oracle)), QString::fromUtf8(c.host));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, HostRendering,
    ::testing::Values(
        RenderCase{"BEGIN KELMO.SET_NLS_PARAMETERS; END;", "SELECT KELMO_SET_NLS_PARAMETERS()"},
        RenderCase{"BEGIN KELMO.PKG_KELMO.SET_EMPRESA(:empresa); END;",
                   "SELECT KELMO_PKG_KELMO_SET_EMPRESA(:empresa)"},
        RenderCase{"begin  kelmo.pkg_kelmo.set_empresa( :x );\nend;",
                   "SELECT KELMO_PKG_KELMO_SET_EMPRESA( :x )"},
        RenderCase{"SET ROLE KELMO_USER IDENTIFIED BY :password",
                   "SELECT SET_ROLE('KELMO_USER', :password)"},
        RenderCase{"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT SYSDATE() \"Data\""},
        RenderCase{"SELECT USER FROM DUAL", "SELECT USER()"},
        // What stood on either side of a dropped FROM DUAL stays apart.
        RenderCase{"SELECT \"a\" FROM DUAL\"b\"", "SELECT \"a\" \"b\""},
        RenderCase{"SELECT 'a' FROM DUAL'b'", "SELECT 'a' 'b'"},
        RenderCase{"SELECT 1 -FROM DUAL-1", "SELECT 1 - -1"},
        RenderCase{"SELECT (SELECT 1 FROM DUAL) X", "SELECT (SELECT 1) X"},
        // A comment to the end of the line before a dropped FROM DUAL or an added join ends
        // its line, so that what follows stays outside it.
        RenderCase{"SELECT 1 -- c\nFROM DUAL WHERE :a = 1", "SELECT 1 -- c\n WHERE :a = 1"},
        RenderCase{"SELECT COUNT(*) OVER (PARTITION BY K) N FROM T -- c",
                   "SELECT PARTITION_COUNT_1.ROW_COUNT N FROM T -- c\nJOIN (SELECT K KEY_1,"
                   " COUNT(*) ROW_COUNT FROM T GROUP BY K) PARTITION_COUNT_1 ON"
                   " PARTITION_COUNT_1.KEY_1 IS K"},
        // The added join stands apart from a block that ends in a parenthesis too.
        RenderCase{"SELECT COUNT(*) OVER (PARTITION BY K) N FROM (SELECT K FROM T)",
                   "SELECT PARTITION_COUNT_1.ROW_COUNT N FROM (SELECT K FROM T) JOIN (SELECT K"
                   " KEY_1, COUNT(*) ROW_COUNT FROM (SELECT K FROM T) GROUP BY K) PARTITION_COUNT_1"
                   " ON PARTITION_COUNT_1.KEY_1 IS K"},
        RenderCase{"SELECT LOGOTIPO FROM KELMO_FIS.EMPRESA\n"
                   " WHERE CODIGO_EMPRESA = KELMO.PKG_KELMO.GET_EMPRESA",
                   "SELECT LOGOTIPO FROM KELMO_FIS.EMPRESA\n"
                   " WHERE CODIGO_EMPRESA = KELMO_PKG_KELMO_GET_EMPRESA()"},
        RenderCase{"DELETE KELMO.CLAUSULA_IN WHERE CHAVE = :Chave",
                   "DELETE FROM KELMO.CLAUSULA_IN WHERE CHAVE = :Chave"},
        RenderCase{"DELETE FROM KELMO.CLAUSULA_IN WHERE CHAVE = 2",
                   "DELETE FROM KELMO.CLAUSULA_IN WHERE CHAVE = 2"},
        RenderCase{"SELECT KELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A'),"
                   " KELMO.PERMISSAO_EMPRESA (E.CODIGO_EMPRESA) FROM KELMO_PEC.REGISTRO_ABATE R",
                   "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, 'A'),"
                   " KELMO_PERMISSAO_EMPRESA (E.CODIGO_EMPRESA) FROM KELMO_PEC.REGISTRO_ABATE R"},
        // Literals, comments, quoted names and longer dotted names are left alone.
        RenderCase{"/*PRG#8431*/ SELECT 'SYSDATE FROM DUAL', X.USER, \"USER\" FROM T X",
                   "/*PRG#8431*/ SELECT 'SYSDATE FROM DUAL', X.USER, \"USER\" FROM T X"},
        RenderCase{"SELECT A.KELMO.HORAS FROM T", "SELECT A.KELMO.HORAS FROM T"},
        // Concatenation chains become one ORA_CONCAT call over their operands.
        RenderCase{"SELECT 'a' || 1 || :p FROM T", "SELECT ORA_CONCAT('a', 1, :p) FROM T"},
        // A comment between operands stays, a line comment on a line of its own.
        RenderCase{"SELECT :A || /* b */ 'x' FROM T", "SELECT ORA_CONCAT(:A, /* b */ 'x') FROM T"},
        RenderCase{"SELECT :A || --c\n'x' FROM T", "SELECT ORA_CONCAT(:A, --c\n 'x') FROM T"},
        RenderCase{"SELECT :A || --c\n/* d */ 'x' FROM T",
                   "SELECT ORA_CONCAT(:A, --c\n /* d */ 'x') FROM T"},
        RenderCase{"SELECT C.NUMERO_CAMARA || ' - ' || C.DESCRICAO DESCRICAO_CAMARA, A.SIGLA||' - '"
                   "||A.DESCRICAO D FROM T",
                   "SELECT ORA_CONCAT(C.NUMERO_CAMARA, ' - ', C.DESCRICAO) DESCRICAO_CAMARA,"
                   " ORA_CONCAT(A.SIGLA, ' - ', A.DESCRICAO) D FROM T"},
        RenderCase{"SELECT TO_CHAR(L.SEQUENCIA,'00')||'-'||TO_CHAR(R.SEQUENCIA_ABATE, '0000') X",
                   "SELECT ORA_CONCAT(TO_CHAR(L.SEQUENCIA,'00'), '-', "
                   "TO_CHAR(R.SEQUENCIA_ABATE, '0000')) X"},
        RenderCase{"SELECT USER || KELMO.PKG_KELMO.GET_EMPRESA || KELMO.HORAS (2) FROM DUAL",
                   "SELECT ORA_CONCAT(USER(), KELMO_PKG_KELMO_GET_EMPRESA(), KELMO_HORAS (2))"},
        // A chain inside an argument, a parenthesised operand, CASE ... END around a chain.
        RenderCase{"SELECT 'SIF - ' || CASE WHEN L.SIF IS NOT NULL THEN L.SIF || ' - ' || L.LOCAL"
                   " ELSE NVL(L.LOCAL, E.CIDADE || '-' || E.UF) END SIF, (A || B) || C FROM T",
                   "SELECT ORA_CONCAT('SIF - ', CASE WHEN L.SIF IS NOT NULL THEN "
                   "ORA_CONCAT(L.SIF, ' - ', L.LOCAL) ELSE NVL(L.LOCAL, ORA_CONCAT(E.CIDADE, '-', "
                   "E.UF)) END) SIF, ORA_CONCAT((ORA_CONCAT(A, B)), C) FROM T"},
        RenderCase{"SELECT CASE X WHEN 1 THEN 'a' END || (CASE WHEN Y = 2 THEN 'b' END) FROM T",
                   "SELECT ORA_CONCAT(CASE X WHEN 1 THEN 'a' END, (CASE WHEN Y = 2 THEN 'b' END))"
                   " FROM T"},
        // A keyword before a parenthesis is no function name.
        RenderCase{"SELECT 1 FROM T WHERE X = 1 AND (A) || 'b' = 'ab'",
                   "SELECT 1 FROM T WHERE X = 1 AND ORA_CONCAT((A), 'b') = 'ab'"},
        // '||' inside literals and comments stays; comments between operands are kept.
        RenderCase{"/*PRG#8431*/ SELECT 'a||b', \"x||y\" /* a || b */ FROM T -- c || d",
                   "/*PRG#8431*/ SELECT 'a||b', \"x||y\" /* a || b */ FROM T -- c || d"},
        RenderCase{"SELECT /*PRG#8431*/ A /*x*/ || /*y*/ 'b''||c' FROM T",
                   "SELECT /*PRG#8431*/ ORA_CONCAT(A, /*x*/ /*y*/ 'b''||c') FROM T"},
        // An integer divisor divides as a real; other divisors and comments are left.
        RenderCase{"SELECT (COUNT(*) OVER())/2 TOTAL FROM T",
                   "SELECT (COUNT(*) OVER())/2.0 TOTAL FROM T"},
        RenderCase{"SELECT A / 10, B/2.5, C / D, E /*/ 3*/ FROM T",
                   "SELECT A / 10.0, B/2.5, C / D, E /*/ 3*/ FROM T"},
        // A count over partitions is read from a grouped copy of the block's FROM and WHERE.
        RenderCase{"SELECT (COUNT(*) OVER(PARTITION BY C.D ORDER BY C.D))/2 TOTAL FROM T C",
                   "SELECT (PARTITION_COUNT_1.ROW_COUNT)/2.0 TOTAL FROM T C JOIN (SELECT C.D KEY_1,"
                   " COUNT(*) ROW_COUNT FROM T C GROUP BY C.D) PARTITION_COUNT_1 ON"
                   " PARTITION_COUNT_1.KEY_1 IS C.D"},
        RenderCase{"SELECT * FROM (SELECT DISTINCT H.*, COUNT(*) OVER (PARTITION BY H.K, C.D) N"
                   " FROM H JOIN C ON C.ID = H.C WHERE H.X = :X ORDER BY N) ORDER BY 1",
                   "SELECT * FROM (SELECT DISTINCT H.*, PARTITION_COUNT_1.ROW_COUNT N FROM H JOIN C"
                   " ON C.ID = H.C JOIN (SELECT H.K KEY_1, C.D KEY_2, COUNT(*) ROW_COUNT FROM H"
                   " JOIN C ON C.ID = H.C WHERE H.X = :X GROUP BY H.K, C.D) PARTITION_COUNT_1 ON"
                   " PARTITION_COUNT_1.KEY_1 IS H.K AND PARTITION_COUNT_1.KEY_2 IS C.D WHERE"
                   " H.X = :X ORDER BY N) ORDER BY 1"},
        // Left as written: a running count, counts over groups, a bare * (it would take in the
        // joined columns) and a list with another aggregate.
        RenderCase{"SELECT COUNT(*) OVER (PARTITION BY K ORDER BY A) FROM T",
                   "SELECT COUNT(*) OVER (PARTITION BY K ORDER BY A) FROM T"},
        RenderCase{"SELECT K, COUNT(*) OVER (PARTITION BY K) FROM T GROUP BY K",
                   "SELECT K, COUNT(*) OVER (PARTITION BY K) FROM T GROUP BY K"},
        RenderCase{"SELECT *, COUNT(*) OVER (PARTITION BY K) FROM T",
                   "SELECT *, COUNT(*) OVER (PARTITION BY K) FROM T"},
        RenderCase{"SELECT MAX(A), COUNT(*) OVER (PARTITION BY K) FROM T",
                   "SELECT MAX(A), COUNT(*) OVER (PARTITION BY K) FROM T"},
        // and a text whose parentheses do not pair.
        RenderCase{"SELECT ) COUNT(*) OVER (PARTITION BY K) N FROM T (",
                   "SELECT ) COUNT(*) OVER (PARTITION BY K) N FROM T ("}));

// Every count rewritten copies the FROM and WHERE, with the joins of the counts before it, so each
// rewrite may double the text: the rewrites stop once it has grown fourfold (it ends within eight
// times its size), and the counts left are left as written.
TEST(HostRendering, ManyCountsInOneListStopBeforeTheTextGrowsWithoutEnd) {
    QStringList counts;
    for (int i = 1; i <= 30; ++i)
        counts.append(QStringLiteral("COUNT(*) OVER (PARTITION BY K) N%1").arg(i));
    const QString text = QStringLiteral("SELECT %1 FROM T WHERE X = 1").arg(counts.join(u','));
    const QString rendered = session::renderForHostDb(text);
    EXPECT_LE(session::tokenizeSql(rendered).size(), 8 * session::tokenizeSql(text).size());
    EXPECT_TRUE(rendered.contains(QStringLiteral("PARTITION_COUNT_1.ROW_COUNT N1,")));
    EXPECT_TRUE(rendered.contains(QStringLiteral("COUNT(*) OVER (PARTITION BY K) N30")));
}

// Statements left as written render to themselves.
#define UNCHANGED(text)                                                                            \
    RenderCase {                                                                                   \
        text, text                                                                                 \
    }

// An EXISTS looking one table up by one outer column, as a WHERE conjunct, becomes an IN.
INSTANTIATE_TEST_SUITE_P(
    SemiJoins, HostRendering,
    ::testing::Values(
        RenderCase{"SELECT I.A FROM T I WHERE I.B = 1 AND EXISTS (SELECT 1 FROM KELMO.CLAUSULA_IN "
                   "CI WHERE CI.NUMERO = I.ID AND CHAVE = 8) AND I.C = :p",
                   "SELECT I.A FROM T I WHERE I.B = 1 AND I.ID IN (SELECT CI.NUMERO FROM "
                   "KELMO.CLAUSULA_IN CI WHERE CHAVE = 8) AND I.C = :p"},
        // Either side of the equality, the tie anywhere among the conditions, no alias.
        RenderCase{"SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.K = :k AND I.ID = "
                   "S.N AND S.X > 2)",
                   "SELECT * FROM T I WHERE I.ID IN (SELECT S.N FROM S WHERE S.K = :k AND S.X > "
                   "2)"},
        RenderCase{"SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE N = I.ID) ORDER BY 1",
                   "SELECT * FROM T I WHERE I.ID IN (SELECT N FROM S) ORDER BY 1"},
        // Inside a subquery's own WHERE.
        RenderCase{"SELECT * FROM (SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = "
                   "I.ID)) X",
                   "SELECT * FROM (SELECT * FROM T I WHERE I.ID IN (SELECT S.N FROM S)) X"},
        // Under NOT or OR, inside parentheses or CASE, after BETWEEN, in ON or a select list.
        UNCHANGED("SELECT * FROM T I WHERE NOT EXISTS (SELECT 1 FROM S WHERE S.N = I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE I.A = 1 OR EXISTS (SELECT 1 FROM S WHERE S.N = I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID) OR I.A = 1"),
        UNCHANGED("SELECT * FROM T I WHERE I.A = 1 AND EXISTS (SELECT 1 FROM S WHERE S.N = I.ID)"
                  " OR I.B = 2"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID) AND I.A = 1"
                  " OR I.B = 2"),
        UNCHANGED("SELECT * FROM T I WHERE (I.A = 1 AND EXISTS (SELECT 1 FROM S WHERE S.N = "
                  "I.ID))"),
        UNCHANGED("SELECT * FROM T I WHERE CASE WHEN I.A = 1 AND EXISTS (SELECT 1 FROM S WHERE "
                  "S.N = I.ID) THEN 1 END = 1"),
        UNCHANGED("SELECT * FROM T I WHERE I.A BETWEEN 0 AND EXISTS (SELECT 1 FROM S WHERE S.N = "
                  "I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID) = 0"),
        UNCHANGED("SELECT * FROM T I JOIN U ON U.A = I.A AND EXISTS (SELECT 1 FROM S WHERE S.N "
                  "= I.ID)"),
        UNCHANGED("SELECT EXISTS (SELECT 1 FROM S WHERE S.N = I.ID) FROM T I"),
        // Tied to the outside by more than one column, or by no equality of columns.
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID AND S.M = "
                  "I.B)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID AND S.M > "
                  "I.B)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N > I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID + 1)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID OR S.K = 1)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE N = ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S CI WHERE \"CI\".N = I.ID)"),
        // Other tables in the subquery, or a select list that is not a number.
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S, U WHERE S.N = I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S JOIN U ON U.A = S.A WHERE S.N "
                  "= I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID AND S.K IN "
                  "(SELECT K FROM U))"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 'x' FROM S WHERE S.N = I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT S.N FROM S WHERE S.N = I.ID)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID GROUP BY S.N)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S WHERE S.N = I.ID AND S.K = 1"
                  " FETCH FIRST 1 ROWS ONLY)"),
        UNCHANGED("SELECT * FROM T I WHERE EXISTS (SELECT 1 FROM S)")));

#undef UNCHANGED

TEST(HostConcatenation, AChainWhoseOperandIsNoPrimaryIsRefused) {
    try {
        HostDbDialect().render(QStringLiteral("SELECT A || -1 FROM T"));
        ADD_FAILURE() << "an operand that cannot be delimited was accepted";
    } catch (const ModuleError& error) {
        EXPECT_NE(std::string(error.what()).find("\"A ||\""), std::string::npos) << error.what();
    }
}

TEST(OracleRendering, RunsTextsAsWrittenButBindsTheRolePassword) {
    const OracleDialect oracle;
    const QString text = QStringLiteral("BEGIN KELMO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(oracle.render(text), text);
    EXPECT_EQ(oracle.render(QStringLiteral("SET ROLE KELMO_USER IDENTIFIED BY :password")),
              QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('KELMO_USER IDENTIFIED BY \"' || "
                             ":password || '\"'); END;"));
}

// The session knows no dialect but Oracle's; another database's arrives through the registry.
TEST(DialectRegistry, ADriverGetsTheDialectRegisteredForItAndAnyOtherOracles) {
    class UpperCaseDialect : public OracleDialect {
    public:
        QString render(const QString& oracleText) const override { return oracleText.toUpper(); }
    };
    registerDialect(QStringLiteral("QTESTDRIVER"),
                    [] { return std::make_unique<UpperCaseDialect>(); });
    EXPECT_EQ(dialectForDriver(QStringLiteral("qTestDriver"))->render(QStringLiteral("select 1")),
              QStringLiteral("SELECT 1"));
    EXPECT_NE(dynamic_cast<OracleDialect*>(dialectForDriver(QStringLiteral("QOCI")).get()),
              nullptr);
    EXPECT_EQ(dynamic_cast<UpperCaseDialect*>(dialectForDriver(QStringLiteral("QOCI")).get()),
              nullptr);
    // Every test program registers the stand-in host file's dialect at start-up.
    EXPECT_NE(dynamic_cast<HostDbDialect*>(dialectForDriver(QStringLiteral("QSQLITE")).get()),
              nullptr);
}

TEST(RoleStatement, APasswordWrittenIntoTheTextIsRefusedWithoutEchoingIt) {
    const HostDbDialect host;
    const OracleDialect oracle;
    for (const SqlDialect* dialect :
         {static_cast<const SqlDialect*>(&host), static_cast<const SqlDialect*>(&oracle)}) {
        try {
            dialect->render(QStringLiteral("SET ROLE KELMO_USER IDENTIFIED BY segredo99"));
            ADD_FAILURE() << "a pasted role password was accepted";
        } catch (const ModuleError& error) {
            EXPECT_EQ(std::string(error.what()).find("segredo99"), std::string::npos);
        }
    }
}

// Found by fuzzing: "y||'" became "ORA_CONCAT(y, ')", the closing parenthesis inside the quote.
TEST(HostRendering, AStatementEndingInsideAQuoteOrCommentIsRefused) {
    const HostDbDialect host;
    for (const char* text :
         {"SELECT y||'", "SELECT y || \"X", "SELECT a || b /* open", "SELECT 'it''s"}) {
        EXPECT_THROW(host.render(QString::fromUtf8(text)), ModuleError) << text;
    }
    EXPECT_EQ(host.render(QStringLiteral("SELECT 'it''s' || x -- end")),
              QStringLiteral("SELECT ORA_CONCAT('it''s', x) -- end"));
}

// Found by fuzzing: ":_$||2" became ":_ORA_CONCAT($, 2)", the parameter :_ renamed.
TEST(HostRendering, AConcatenationNeverJoinsTheParameterBeforeIt) {
    EXPECT_EQ(HostDbDialect().render(QStringLiteral(":_$||2")),
              QStringLiteral(":_ ORA_CONCAT($, 2)"));
    EXPECT_EQ(HostDbDialect().render(QStringLiteral(":$||2")),
              QStringLiteral(": ORA_CONCAT($, 2)"));
}

TEST(HostBinding, DatesBindAsIsoTextAndSmallNumbersWiden) {
    const HostDbDialect host;
    EXPECT_EQ(host.bindValue(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QVariant(QStringLiteral("2026-01-02 03:04:05")));
    EXPECT_EQ(host.bindValue(QDate(2026, 12, 31)), QVariant(QStringLiteral("2026-12-31 00:00:00")));
    EXPECT_EQ(host.bindValue(QVariant::fromValue<short>(7)).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(host.bindValue(QVariant::fromValue<uchar>(7)).toInt(), 7);
    EXPECT_EQ(host.bindValue(QVariant(1.5f)).metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(host.bindValue(QStringLiteral("x")), QVariant(QStringLiteral("x")));
    // Oracle keeps no empty text: an empty string binds as NULL.
    const QVariant emptyText = host.bindValue(QStringLiteral(""));
    EXPECT_TRUE(emptyText.isNull());
    EXPECT_EQ(emptyText.metaType(), QMetaType::fromType<QString>());
    const QVariant nullDate = host.bindValue(QVariant(QMetaType::fromType<QDateTime>()));
    EXPECT_TRUE(nullDate.isNull());
    const QDateTime moment(QDate(2026, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(OracleDialect().bindValue(moment), QVariant(moment));
}

} // namespace
