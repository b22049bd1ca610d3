// A host session: the contract's objects under their schema names, logon, role, private staging.
#include "host_fixture.h"
#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

using ConnectionTest = HostFixture;

// Each statement must run without error under its schema-qualified name. errorOf gives an empty
// string on success, and the statement that failed is printed. The last statement calls the host's
// functions, including SET_ROLE with the role password.
TEST_F(ConnectionTest, EveryHostObjectAnswersUnderItsQualifiedName) {
    QSqlDatabase db = openSession();
    const QStringList selects = {
        "SELECT CHAVE, NUMERO, DATA, CARACTER FROM KELMO.CLAUSULA_IN",
        "SELECT CODIGO_EMPRESA, LOGOTIPO, SIF, CIDADE, UF FROM KELMO_FIS.EMPRESA",
        "SELECT ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, ATIVA, TIPO_PROCESSO, SIF,"
        " LOCAL_PRODUCAO FROM KELMO_PCP.LINHA_PRODUCAO",
        "SELECT ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, ATIVO, TIPO_CAMARA"
        " FROM KELMO_MAT.CAMARA",
        "SELECT ID_CAMARA, CODIGO_ALMOXARIFADO FROM KELMO_MAT.ENDERECO_ALMOXARIFADO",
        "SELECT CODIGO_ALMOXARIFADO, CODIGO_EMPRESA FROM KELMO_MAT.ALMOXARIFADO",
        "SELECT ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA, VALOR_PH,"
        " RESULTADO_CLASSIFICACAO, ID_DESTINO_ABATE FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM",
        "SELECT ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA, SEQUENCIA_ABATE, NUMERO_BRINCO,"
        " RESULTADO_CLASSIFICACAO, PROCEDENCIA_PH, PROCEDENCIA_PH_B, ID_TIPIFICACAO,"
        " CODIGO_EMPRESA FROM KELMO_PEC.REGISTRO_ABATE",
        "SELECT ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA, ID_ORDEM_COMPRA_GADO"
        " FROM KELMO_PEC.LOTE_ABATE",
        "SELECT ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA FROM KELMO_PEC.ORDEM_COMPRA_GADO",
        "SELECT ID_DIA, NUMERO_DIA FROM KELMO_PEC.DIA",
        "SELECT ID_DESTINO_ABATE, SIGLA, DESCRICAO, CLASSIFICACAO_RASTREABILIDADE, MINIMO_PH,"
        " LIMITE_PH, MINIMO_PH_MATURADO, LIMITE_PH_MATURADO, TIPO_DESTINO, ATIVO, PRIORIDADE"
        " FROM KELMO_PEC.DESTINO_ABATE",
        "SELECT ID_TIPIFICACAO_GADO, GRAXARIA, MOTIVO_DESCLASSIFICACAO"
        " FROM KELMO_PEC.TIPIFICACAO_GADO",
        "SELECT CODIGO_EMPRESA, UTILIZA_DESCLASSIFICACAO_BANDA, OBSERVACAO_CHECAGEM_PH,"
        " DATA_EMISSAO_RELATORIO FROM KELMO_PEC.PARAMETROS",
        "SELECT CODIGO, DESCRICAO FROM KELMO_PEC.MOTIVO_DESCLASSIFICACAO",
        "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM KELMO_VEN.ENTIDADE",
        "SELECT SET_ROLE('KELMO_USER', '" + HostFile::RolePassword +
            "'), KELMO_SET_NLS_PARAMETERS(),"
            " KELMO_PKG_KELMO_SET_EMPRESA(1), KELMO_PKG_KELMO_GET_EMPRESA(),"
            " KELMO_PERMISSAO_EMPRESA(1), KELMO_HORAS(KELMO_DIFERENCA_DATA_HORA("
            " '2026-12-01 10:00:00', '2026-12-01 08:00:00')),"
            " KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(1, 'A'),"
            " KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL(1, 'PH', 0, 0, 'AB'),"
            " KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE(1),"
            " KELMO_PEC_PKG_LOTE_ABATE_PROPRIEDADE_RURAL_LOTE(1), SYSDATE(), USER(), NVL(1, 2),"
            " DECODE(1, 1, 'A', 'B'), TO_CHAR(1), TO_CHAR(1, '00')"};
    for (const QString& select : selects) {
        EXPECT_EQ(errorOf(db, select), QString()) << select.toStdString();
    }
}

TEST_F(ConnectionTest, ChamberOpeningsListAllTheirColumnsInOrder) {
    QSqlDatabase db = openSession();
    QSqlQuery query(db);
    // SELECT * lists the columns in declaration order, and joining them with commas compares the
    // whole order at once, not just the set.
    ASSERT_TRUE(query.exec("SELECT * FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA"));
    QStringList columns;
    for (int i = 0; i < query.record().count(); ++i) {
        columns << query.record().fieldName(i);
    }
    EXPECT_EQ(columns.join(','),
              "ID_HISTORICO_ABERTURA_CAMARA,ID_LINHA_PRODUCAO,ID_CAMARA,ID_ENTIDADE_FUNCIONARIO,"
              "DATA_ABATE,DATA_FECHAMENTO_CAMARA,DATA_ABERTURA_CAMARA,SEQUENCIA_FECHAMENTO,"
              "SEQUENCIA_ABERTURA,MATURACAO,DATA_INICIO_COLETA,DATA_FIM_COLETA,LIBERADA,"
              "DATA_LIBERACAO,USUARIO_LIBERACAO,TEMPERATURA_ABERTURA,USUARIO_FECHAMENTO_CAMARA,"
              "USUARIO_ABERTURA_CAMARA,ID_DESTINO_ABATE,TEMPERATURA_FECHAMENTO,"
              "DESATIVAR_MATURACAO_MOTIVO");
}

TEST_F(ConnectionTest, ColumnsDescribeThemselvesWithTheHostTypes) {
    QSqlDatabase db = openSession();
    // QSqlDriver::handle() holds the raw sqlite3 pointer inside a QVariant. constData points at
    // that pointer, hence the cast and the dereference.
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
    sqlite3_stmt* statement = nullptr;
    // The cross join is only prepared and never stepped, so the tables need no rows for the
    // declared types to be read.
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                                 "SELECT H.ID_HISTORICO_ABERTURA_CAMARA, H.DATA_ABATE, H.MATURACAO,"
                                 " H.LIBERADA, I.VALOR_PH, I.BANDA, E.LOGOTIPO, L.SEQUENCIA"
                                 " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H,"
                                 " KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I, KELMO_FIS.EMPRESA E,"
                                 " KELMO_PEC.LOTE_ABATE L",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    // In select order. sqlite3_column_decltype gives each source column's type as declared, so
    // host types such as NUMBER(4,2) appear as written.
    const char* expected[] = {"NUMBER(10)",  "DATE",      "VARCHAR2(1)", "VARCHAR2(1)",
                              "NUMBER(4,2)", "NUMBER(1)", "BLOB",        "NUMBER(6)"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_STREQ(sqlite3_column_decltype(statement, column), expected[column]) << column;
    }
    // Still reached when an EXPECT above fails, since EXPECT does not return; only a failed
    // prepare skips it.
    sqlite3_finalize(statement);
}

TEST_F(ConnectionTest, StagingRowsArePrivateToTheirConnection) {
    QSqlDatabase first = openSession();
    QSqlDatabase second = openSession();
    // Both connections use CHAVE 4. If the rows were shared, each GROUP_CONCAT would return both
    // values, such as "17,UE", instead of only its own.
    execute(first, "INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 17)");
    execute(second, "INSERT INTO KELMO.CLAUSULA_IN (CHAVE, CARACTER) VALUES (4, 'UE')");
    EXPECT_EQ(scalar(first, "SELECT GROUP_CONCAT(NVL(NUMERO, CARACTER)) FROM KELMO.CLAUSULA_IN"
                            " WHERE CHAVE = 4")
                  .toString(),
              "17");
    EXPECT_EQ(scalar(second, "SELECT GROUP_CONCAT(NVL(NUMERO, CARACTER)) FROM KELMO.CLAUSULA_IN"
                             " WHERE CHAVE = 4")
                  .toString(),
              "UE");
}

TEST_F(ConnectionTest, RowsWrittenUnderOneSchemaNameAreReadUnderAnother) {
    QSqlDatabase db = openSession();
    // Written under KELMO_PEC and read under KELMO_MAT; both names reach the same DIA rows.
    execute(db, "INSERT INTO KELMO_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (1, '77')");
    EXPECT_EQ(scalar(db, "SELECT NUMERO_DIA FROM KELMO_MAT.DIA WHERE ID_DIA = 1").toString(), "77");
}

TEST_F(ConnectionTest, LogonIsRefusedWithoutShowingThePassword) {
    struct Case {
        QString user;
        QString password;
    };
    // A wrong password, an unknown user and an empty password must each be refused with ORA-01017.
    const Case cases[] = {{HostFile::UserName, "not-the-password"},
                          {"intruder", HostFile::Password},
                          {HostFile::UserName, ""}};
    for (const Case& c : cases) {
        try {
            openSession(c.user, c.password);
            ADD_FAILURE() << "logon accepted for " << c.user.toStdString();
        } catch (const hostdb::HostDatabaseError& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.startsWith("ORA-01017")) << error.what();
            // The leak check is skipped for the empty password, since every text contains the
            // empty string.
            EXPECT_FALSE(!c.password.isEmpty() && message.contains(c.password)) << error.what();
        }
    }
    // Names ignore case.
    EXPECT_NO_THROW(openSession(HostFile::UserName.toLower(), HostFile::Password));
}

TEST_F(ConnectionTest, RoleIsEnabledOnlyWithItsPassword) {
    QSqlDatabase db = openSession();
    const QString wrong = QStringLiteral("guessed-role-pass");
    // The role password is bound as a parameter, and the refusal must not echo the wrong guess
    // back.
    const QString error = errorOf(db, "SELECT SET_ROLE('KELMO_USER', ?)", {wrong});
    EXPECT_TRUE(error.contains("ORA-01979: missing or invalid password for role 'KELMO_USER'"))
        << error.toStdString();
    EXPECT_FALSE(error.contains(wrong));
    // A NULL password gets the same ORA-01979 refusal. An unknown role gets ORA-01919 even with
    // the right password. The right password for KELMO_USER gives no error.
    EXPECT_TRUE(errorOf(db, "SELECT SET_ROLE('KELMO_USER', NULL)").contains("ORA-01979"));
    EXPECT_TRUE(errorOf(db, "SELECT SET_ROLE('NO_SUCH_ROLE', ?)", {HostFile::RolePassword})
                    .contains("ORA-01919"));
    EXPECT_EQ(errorOf(db, "SELECT SET_ROLE('KELMO_USER', ?)", {HostFile::RolePassword}), QString());
}

TEST_F(ConnectionTest, PasswordsAreKeptOnlyAsSaltedHashes) {
    QSqlDatabase db = openSession();
    // Concatenates every user and role name with its salt and hash, so a password kept as plain
    // text in any of those columns would show up in this string.
    const QString everything =
        scalar(db, "SELECT GROUP_CONCAT(NOME_USUARIO || SAL || HASH_SENHA) FROM HOST_USUARIO")
            .toString() +
        scalar(db, "SELECT GROUP_CONCAT(NOME_ROLE || SAL || HASH_SENHA) FROM HOST_ROLE").toString();
    EXPECT_TRUE(everything.contains(HostFile::UserName));
    EXPECT_FALSE(everything.contains(HostFile::Password));
    EXPECT_FALSE(everything.contains(HostFile::RolePassword));
    // The same password twice gives two different hashes (the salt differs).
    hostdb::setUser(file(), "other", HostFile::Password, {});
    // A second user is added with the same password, and the count of 2 distinct hashes means the
    // two stored hashes differ.
    EXPECT_EQ(scalar(db, "SELECT COUNT(DISTINCT HASH_SENHA) FROM HOST_USUARIO").toInt(), 2);
}

TEST_F(ConnectionTest, ServerClockRunsByTheHostOffset) {
    QSqlDatabase db = openSession();
    // Offsets are in seconds: none, five hours ahead, and 26 hours behind, which crosses a day
    // boundary.
    for (const qint64 offset : {qint64{0}, qint64{5 * 3600}, qint64{-26 * 3600}}) {
        // The offset is set on the file while the session stays open, and the next SYSDATE on that
        // same session is expected to follow it.
        hostdb::setServerClockOffset(file(), offset);
        const QDateTime server =
            QDateTime::fromString(scalar(db, "SELECT SYSDATE()").toString(), "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(server.isValid());
        // Compared with the local clock. The 60-second tolerance covers the time between the two
        // readings and the whole-second text format.
        const qint64 ahead = QDateTime::currentDateTime().secsTo(server);
        EXPECT_NEAR(static_cast<double>(ahead), static_cast<double>(offset), 60.0);
    }
}

TEST_F(ConnectionTest, UserIsTheSessionsNameInUpperCase) {
    // A mixed-case logon name comes back from USER() in upper case.
    QSqlDatabase db = openSession("Operador", HostFile::Password);
    EXPECT_EQ(scalar(db, "SELECT USER()").toString(), "OPERADOR");
}

TEST_F(ConnectionTest, AFileThatIsNoHostDatabaseIsRefused) {
    QTemporaryDir folder;
    // A plain SQLite file opened under its own connection name, apart from the host fixture's
    // sessions.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "not-a-host");
    db.setDatabaseName(folder.filePath("plain.db"));
    ASSERT_TRUE(db.open());
    EXPECT_THROW(hostdb::prepareConnection(db), hostdb::HostDatabaseError);
    // The handle is dropped before removeDatabase so that no QSqlDatabase still holds the named
    // connection when it is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("not-a-host");
}

TEST_F(ConnectionTest, AnExistingFileIsNeverOverwritten) {
    // file() is the fixture's existing host file, so createDatabase on it must throw rather than
    // replace it.
    EXPECT_THROW(hostdb::createDatabase(file()), hostdb::HostDatabaseError);
}

} // namespace
