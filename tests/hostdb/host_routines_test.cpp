// The host's packages on a small hand-made plant: company, permission, hours, verdicts, lots.
#include "host_fixture.h"
#include "hostdb/host_database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class HostRoutinesTest : public HostFixture {
protected:
    // Destinations (pH limits; matured limits), two openings (plain, matured), three carcasses:
    //   100 in the plain opening: A 5.60, B 5.95; anomalies PH A 7,3; PH B 3,5; TOALETE A 9
    //   101 in the matured opening: A 6.10, B 5.40
    //   102 without readings, 103 with a reading of side A that has no value; lot 1 bought from
    //   JOSÉ DA SILVA, FAZENDA ÁGUA BOA
    void SetUp() override {
        HostFixture::SetUp();
        db_ = openSession();
        const char* statements[] = {
            "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH, LIMITE_PH,"
            " MINIMO_PH_MATURADO, LIMITE_PH_MATURADO, TIPO_DESTINO, ATIVO, PRIORIDADE) VALUES"
            " (1, 'UE', 5.5, 5.8, NULL, NULL, 'P', 1, 1),"
            " (2, 'CHI', NULL, 5.9, 5.5, 6.2, 'P', 1, 2),"
            " (3, 'MI', NULL, NULL, NULL, NULL, 'P', 1, 9),"
            " (4, 'RU', NULL, NULL, NULL, NULL, 'P', 0, 0),"
            " (5, 'CONS', NULL, NULL, NULL, NULL, 'I', 1, 0),"
            " (6, 'LG', NULL, 6.0, NULL, NULL, 'P', 1, 2)",
            "INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, MATURACAO)"
            " VALUES (10, '0'), (11, '1')",
            "INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM,"
            " ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA, VALOR_PH) VALUES"
            " (1, 10, 100, 1, 5.60), (2, 10, 100, 2, 5.95), (3, 11, 101, 1, 6.10),"
            " (4, 11, 101, 2, 5.40), (5, 10, 103, 1, NULL)",
            "INSERT INTO HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE,"
            " PONTO_CONTROLE, BANDA, CODIGO_MOTIVO) VALUES (1, 100, 'PH', 'A', 7),"
            " (2, 100, 'PH', 'A', 3), (3, 100, 'PH', 'B', 3), (4, 100, 'PH', 'B', 5),"
            " (5, 100, 'TOALETE', 'A', 9), (20, 103, 'PH', 'A', 12), (21, 103, 'PH', 'A', 9),"
            " (22, 103, 'PH', 'B', 12), (23, 103, 'PH', 'A', NULL)",
            "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, NOME_PECUARISTA,"
            " PROPRIEDADE_RURAL) VALUES (5, 1, 'JOSÉ DA SILVA', 'FAZENDA ÁGUA BOA')",
            "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_ORDEM_COMPRA_GADO)"
            " VALUES (1, 12, 5)"};
        for (const char* statement : statements) {
            execute(db_, statement);
        }
    }

    void TearDown() override {
        db_ = QSqlDatabase(); // the fixture removes the connection, which must be unused by then
        HostFixture::TearDown();
    }

    QSqlDatabase db_;
};

struct Call {
    const char* select;
    QVariantList arguments;
    const char* expected; // nullptr: NULL
};

void expectCalls(QSqlDatabase& db, std::initializer_list<Call> calls) {
    for (const Call& call : calls) {
        const QVariant value = scalar(db, call.select, call.arguments);
        if (call.expected == nullptr) {
            EXPECT_TRUE(value.isNull())
                << call.select << " gave " << value.toString().toStdString();
        } else {
            EXPECT_EQ(value.toString().toStdString(), call.expected) << call.select;
        }
    }
}

TEST_F(HostRoutinesTest, CompanyBelongsToTheSession) {
    QSqlDatabase other = openSession();
    expectCalls(db_, {{"SELECT KELMO_PKG_KELMO_GET_EMPRESA()", {}, nullptr}});
    execute(db_, "SELECT KELMO_PKG_KELMO_SET_EMPRESA(?)", {12.0});
    execute(other, "SELECT KELMO_PKG_KELMO_SET_EMPRESA('3')");
    expectCalls(db_, {{"SELECT KELMO_PKG_KELMO_GET_EMPRESA()", {}, "12"}});
    expectCalls(other, {{"SELECT KELMO_PKG_KELMO_GET_EMPRESA()", {}, "3"}});
    execute(db_, "SELECT KELMO_PKG_KELMO_SET_EMPRESA(1.5)");
    expectCalls(db_, {{"SELECT KELMO_PKG_KELMO_GET_EMPRESA()", {}, "1.5"}});
    EXPECT_TRUE(errorOf(db_, "SELECT KELMO_PKG_KELMO_SET_EMPRESA('x')").contains("ORA-06502"));
}

TEST_F(HostRoutinesTest, PermissionFollowsTheSessionUser) {
    expectCalls(db_, {{"SELECT KELMO_PERMISSAO_EMPRESA(?)", {1}, "1"},
                      {"SELECT KELMO_PERMISSAO_EMPRESA(?)", {1.0}, "1"},
                      {"SELECT KELMO_PERMISSAO_EMPRESA(?)", {2}, "0"},
                      {"SELECT KELMO_PERMISSAO_EMPRESA(NULL)", {}, "0"}});
}

TEST_F(HostRoutinesTest, HoursBetweenTwoMomentsReadAsHoursAndMinutes) {
    execute(db_, "SELECT KELMO_SET_NLS_PARAMETERS()");
    const char* hours = "SELECT REPLACE(TO_CHAR(KELMO_HORAS(KELMO_DIFERENCA_DATA_HORA(?, ?)),"
                        " 'FM999900D00'), ',', ':')";
    expectCalls(
        db_,
        {{hours, {"2026-12-02 10:30:00", "2026-12-01 08:00:00"}, "26:30"},
         {hours, {"2026-12-01 08:20:00", "2026-12-01 08:00:00"}, "00:20"},
         {hours, {"2026-12-04 08:00:59", "2026-12-01 08:00:00"}, "72:01"},
         {hours, {"2026-12-01 08:00:00", "2026-12-01 10:15:00"}, "-02:15"},
         {hours, {QVariant(), "2026-12-01 10:15:00"}, nullptr},
         {"SELECT KELMO_DIFERENCA_DATA_HORA(?, ?)", {"2026-12-02", "2026-12-01 12:00:00"}, "0.5"}});
    EXPECT_TRUE(errorOf(db_, "SELECT KELMO_DIFERENCA_DATA_HORA('yesterday', '2026-12-01')")
                    .contains("ORA-01861"));
}

TEST_F(HostRoutinesTest, VerdictListsTheDestinationsTheSideFits) {
    const char* verdict = "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(?, ?)";
    expectCalls(db_, {{verdict, {100, "A"}, "UE, CHI, LG, MI"},
                      {verdict, {100, "B"}, "LG, MI"},
                      {verdict, {100, "AB"}, "LG, MI"},
                      {verdict, {101, "A"}, "CHI, MI"}, // matured: CHI allows up to 6.2
                      {verdict, {101, "B"}, "LG, MI"},  // matured: CHI needs at least 5.5
                      {verdict, {102, "A"}, nullptr},
                      {verdict, {103, "A"}, "MI"}, // no value fits only an unbounded one
                      {verdict, {100, " b"}, "LG, MI"}});
    EXPECT_TRUE(errorOf(db_, verdict, {100, "C"}).contains("ORA-20001"));
    // One statement judging both sides of a carcass, each on its own row.
    expectCalls(db_,
                {{"SELECT GROUP_CONCAT(KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(ID, SIDE),"
                  " ' | ') FROM (SELECT 100 ID, 'A' SIDE UNION ALL SELECT 101, 'B'"
                  " UNION ALL SELECT 100, 'B' UNION ALL SELECT 100, 'AB'"
                  " UNION ALL SELECT 101, 'A')",
                  {},
                  "UE, CHI, LG, MI | LG, MI | LG, MI | LG, MI | CHI, MI"}});
}

TEST_F(HostRoutinesTest, AnomaliesOfThePhPointJoinedByCommas) {
    const char* anomalies =
        "SELECT KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL(?, 'PH', 0, 0, ?)";
    expectCalls(db_, {{anomalies, {100, "A"}, "3,7"},
                      {anomalies, {100, "B"}, "3,5"},
                      {anomalies, {100, "AB"}, "3,5,7"},
                      {anomalies, {100, "ab "}, "3,5,7"},
                      {anomalies, {101, "AB"}, nullptr},
                      // by number, each once, a code left empty left out
                      {anomalies, {103, "AB"}, "9,12"},
                      {anomalies, {QVariant(), "AB"}, nullptr}});
    // A control point left empty is kept as written; NULL matches none, not even that one.
    execute(db_, "INSERT INTO HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE,"
                 " PONTO_CONTROLE, BANDA, CODIGO_MOTIVO) VALUES (24, 100, '', 'A', 8)");
    const char* anyPoint =
        "SELECT KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL(100, ?, 0, 0, "
        "'AB')";
    expectCalls(db_, {{anyPoint, {""}, "8"}, {anyPoint, {QVariant()}, nullptr}});
}

TEST_F(HostRoutinesTest, LotTellsItsProducerAndFarm) {
    expectCalls(
        db_,
        {{"SELECT KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE(?)", {1}, "JOSÉ DA SILVA"},
         {"SELECT KELMO_PEC_PKG_LOTE_ABATE_PROPRIEDADE_RURAL_LOTE(?)", {1}, "FAZENDA ÁGUA BOA"},
         {"SELECT KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE(?)", {99}, nullptr}});
}

// The session's reader keeps its statements between calls, never the rows they read.
TEST_F(HostRoutinesTest, RoutinesSeeRowsWrittenAfterTheirLastCall) {
    const char* verdict = "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(?, 'A')";
    const char* anomalies =
        "SELECT KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL(?, 'PH', 0, 0, "
        "'A')";
    const char* producer = "SELECT KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE(?)";
    const char* permission = "SELECT KELMO_PERMISSAO_EMPRESA(?)";
    expectCalls(db_, {{verdict, {102}, nullptr},
                      {anomalies, {102}, nullptr},
                      {producer, {2}, nullptr},
                      {permission, {7}, "0"}});
    execute(db_, "INSERT INTO KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM"
                 " (ID_HISTORICO_ABERTURA_CAMARA_ITEM, ID_HISTORICO_ABERTURA_CAMARA,"
                 " ID_REGISTRO_ABATE, BANDA, VALOR_PH) VALUES (6, 10, 102, 1, 5.70)");
    execute(db_, "INSERT INTO KELMO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA,"
                 " ID_REGISTRO_ABATE, PONTO_CONTROLE, BANDA, CODIGO_MOTIVO)"
                 " VALUES (6, 102, 'PH', 'A', 4)");
    execute(db_, "INSERT INTO KELMO_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA,"
                 " ID_ORDEM_COMPRA_GADO) VALUES (2, 13, 5)");
    execute(db_, "INSERT INTO HOST_PERMISSAO_EMPRESA (NOME_USUARIO, CODIGO_EMPRESA)"
                 " VALUES ('OPERADOR', 7)");
    expectCalls(db_, {{verdict, {102}, "UE, CHI, LG, MI"},
                      {anomalies, {102}, "4"},
                      {producer, {2}, "JOSÉ DA SILVA"},
                      {permission, {7}, "1"}});
}

// Every row of one statement is judged on the host file as it was when the statement began, also
// when another session changes readings and destinations meanwhile; the next statement sees the
// changes.
TEST_F(HostRoutinesTest, OneStatementReadsOneSnapshotOfTheHostFile) {
    const char* verdicts = "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(ID, 'A')"
                           " FROM (SELECT 100 AS ID UNION ALL SELECT 100 UNION ALL SELECT 101)";
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    ASSERT_TRUE(query.exec(verdicts)) << query.lastError().text().toStdString();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString().toStdString(), "UE, CHI, LG, MI");

    QSqlDatabase other = openSession();
    execute(other, "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 5.85"
                   " WHERE ID_REGISTRO_ABATE = 100 AND BANDA = 1");
    execute(other, "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 5.70"
                   " WHERE ID_REGISTRO_ABATE = 101 AND BANDA = 1");
    execute(other, "UPDATE DESTINO_ABATE SET ATIVO = 0 WHERE SIGLA = 'CHI'");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString().toStdString(), "UE, CHI, LG, MI");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString().toStdString(), "CHI, MI");
    EXPECT_FALSE(query.next());

    expectCalls(db_, {{verdicts, {}, "LG, MI"}});
    ASSERT_TRUE(query.exec(verdicts));
    query.next();
    query.next();
    query.next();
    EXPECT_EQ(query.value(0).toString().toStdString(), "UE, LG, MI");
}

// Inside a transaction the routines read the moment the transaction reads, as the host's functions
// read the caller's transaction: two statements of one report run agree although another session
// changed a reading and a destination between them, and the session's own change is seen by its
// next statement.
TEST_F(HostRoutinesTest, RoutinesReadTheMomentOfTheTransactionTheyRunIn) {
    const char* verdict = "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(?, ?)";
    const char* reading = "SELECT VALOR_PH FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM"
                          " WHERE ID_REGISTRO_ABATE = 100 AND BANDA = 1";
    const char* anomalies =
        "SELECT KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL(100, 'PH', 0, 0, "
        "'A')";
    ASSERT_TRUE(db_.transaction());
    execute(db_, QString::fromLatin1(hostdb::snapshotStatement()));
    expectCalls(db_, {{verdict, {100, "A"}, "UE, CHI, LG, MI"}, {anomalies, {}, "3,7"}});

    QSqlDatabase other = openSession();
    execute(other, "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 5.85"
                   " WHERE ID_REGISTRO_ABATE = 100 AND BANDA = 1");
    execute(other, "UPDATE DESTINO_ABATE SET ATIVO = 0 WHERE SIGLA = 'CHI'");
    execute(other, "INSERT INTO HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE,"
                   " PONTO_CONTROLE, BANDA, CODIGO_MOTIVO) VALUES (30, 100, 'PH', 'A', 4)");
    expectCalls(db_, {{verdict, {100, "A"}, "UE, CHI, LG, MI"},
                      {verdict, {100, "AB"}, "LG, MI"},
                      {reading, {}, "5.6"},
                      {anomalies, {}, "3,7"}});
    ASSERT_TRUE(db_.commit());
    expectCalls(db_,
                {{verdict, {100, "A"}, "LG, MI"}, {reading, {}, "5.85"}, {anomalies, {}, "3,4,7"}});

    ASSERT_TRUE(db_.transaction());
    expectCalls(db_, {{verdict, {101, "A"}, "MI"}}); // CHI is no longer active
    execute(db_, "UPDATE KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 5.70"
                 " WHERE ID_REGISTRO_ABATE = 101 AND BANDA = 1");
    expectCalls(db_, {{verdict, {101, "A"}, "UE, LG, MI"}});
    ASSERT_TRUE(db_.rollback());
    expectCalls(db_, {{verdict, {101, "A"}, "MI"}});
}

// A read left open between calls would keep the write-ahead log from being emptied, and a
// statement left on the session's connection would make closing it fail.
TEST_F(HostRoutinesTest, RoutinesLeaveNothingOpenOnTheSession) {
    expectCalls(
        db_,
        {{"SELECT KELMO_PERMISSAO_EMPRESA(1)", {}, "1"},
         {"SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(100, 'AB')", {}, "LG, MI"},
         {"SELECT KELMO_PEC_PKG_LOTE_ABATE_PROPRIEDADE_RURAL_LOTE(1)", {}, "FAZENDA ÁGUA BOA"}});
    EXPECT_TRUE(errorOf(db_, "SELECT KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(100, 'X')")
                    .contains("ORA-20001"));
    execute(db_, "UPDATE DESTINO_ABATE SET PRIORIDADE = 3 WHERE SIGLA = 'MI'");
    EXPECT_EQ(scalar(db_, "PRAGMA main.wal_checkpoint(TRUNCATE)").toInt(), 0)
        << "a routine still holds a read of the host file";

    db_.close();
    EXPECT_FALSE(db_.lastError().isValid()) << db_.lastError().text().toStdString();
    EXPECT_FALSE(db_.isOpen());
}

} // namespace
