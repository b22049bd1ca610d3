/*
 * Builds a throwaway host database for the pH report tests by running literal SQL on the host
 * file, and opens a module session on it on first use. The constructor seeds the base plant, two
 * chamber openings and three carcasses. addFilterCases adds more rows on top of those, so it runs
 * after construction. addCarcass inserts a slaughter record first and then derives its two reading
 * rows from it by SELECT. connection() creates a user once and keeps its credentials, and
 * writeConnectionSettings writes those same credentials out.
 */
#include "ph_test_fixture.h"

#include "hostdb/host_admin.h"
#include "session/module_configuration.h"

namespace ph_test {

namespace {

// Run in array order: the lots refer to destinations 1 to 3 and company 1, so they come after
// those rows. The INSERTs without column lists depend on each table's column order.
const char* const basePlant[] = {
    "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE, UF)"
    " VALUES (1, 'Frigorifico Lins', 'SIF 1234', 'Lins', 'SP')",
    "INSERT INTO PARAMETROS VALUES (1, 1, 'Conferir pH 24h', 1)",
    "INSERT INTO LINHA_PRODUCAO VALUES (10, 1, 'Abate Bovinos', 1, 'M', NULL, 'Unidade Lins')",
    "INSERT INTO CAMARA VALUES (100, 1, '01', 'Resfriamento A', 1, 'C')",
    "INSERT INTO CAMARA VALUES (101, 2, '02', 'Resfriamento B', 1, 'C')",
    "INSERT INTO CAMARA VALUES (102, 3, '03', 'Desativada', 0, 'C')",
    "INSERT INTO CAMARA VALUES (103, 4, '04', 'Tunel', 1, 'T')",
    "INSERT INTO ENTIDADE VALUES (1, 55, 'Joao Operador')",
    "INSERT INTO DESTINO_ABATE VALUES (1, 'UE', 'Uniao Europeia', 'E', 5.5, 5.8, 5.6, 6.1, 'P', 1, "
    "1)",
    "INSERT INTO DESTINO_ABATE VALUES (2, 'CHI', 'China', 'C', NULL, 6.0, NULL, 6.2, 'P', 1, 2)",
    "INSERT INTO DESTINO_ABATE VALUES (3, 'MI', 'Mercado Interno', NULL, NULL, NULL, NULL, NULL,"
    " 'P', 1, 3)",
    "INSERT INTO DESTINO_ABATE VALUES (4, 'RU', 'Russia', 'R', 5.4, NULL, NULL, NULL, 'P', 1, 4)",
    "INSERT INTO DESTINO_ABATE VALUES (5, 'NA', 'Sem Faixa', 'N', NULL, NULL, NULL, NULL, 'P', 1, "
    "5)",
    "INSERT INTO TIPIFICACAO_GADO VALUES (1, 'Normal', 0, NULL)",
    "INSERT INTO TIPIFICACAO_GADO VALUES (2, 'Graxaria', 1, 'DESCLASSIFICADA GRAXARIA')",
    "INSERT INTO MOTIVO_DESCLASSIFICACAO VALUES (3, 'Hematoma')",
    "INSERT INTO MOTIVO_DESCLASSIFICACAO VALUES (7, 'Contusao')",
    "INSERT INTO MOTIVO_DESCLASSIFICACAO VALUES (9, 'Abscesso')",
    "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA)"
    " VALUES (1000, 5, 1, '2024-03-04 00:00:00', 1)",
    "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA)"
    " VALUES (1001, 9, 2, '2024-03-04 00:00:00', 1)",
    "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA)"
    " VALUES (1002, 12, 3, '2024-03-04 00:00:00', 1)",
    "INSERT INTO DIA VALUES (1, '0101')",
};

} // namespace

PhTestFixture::PhTestFixture() {
    for (const char* statement : basePlant)
        exec(QString::fromUtf8(statement));
    // The last argument is MATURACAO: opening 500 on chamber 100 has none, and opening 501 on
    // chamber 101 has it.
    addOpening(500, 100, QStringLiteral("2024-03-04"), 0);
    addOpening(501, 101, QStringLiteral("2024-03-04"), 1);
    // Only opening 500 gets an employee, entity 1 from basePlant.
    exec(QStringLiteral("UPDATE HISTORICO_ABERTURA_CAMARA SET ID_ENTIDADE_FUNCIONARIO = 1"
                        " WHERE ID_HISTORICO_ABERTURA_CAMARA = 500"));
    // Both side destinations are NULL, so each reading's destination falls back to lot 1000's
    // destination 1.
    addCarcass(1, 1000, 1, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("2"),
               QStringLiteral("NULL"), QStringLiteral("NULL"), 500, 5.6, 5.7);
    // Day NULL; side A destination 4 and side B NULL, so side B's COALESCE falls back to side A's
    // 4.
    addCarcass(2, 1001, 2, QStringLiteral("NULL"), QStringLiteral("EX"), QStringLiteral("2"),
               QStringLiteral("4"), QStringLiteral("NULL"), 500, 5.9, 6.0);
    // Carcass 3 gives both side destinations explicitly (1 and 2) and reads in the matured opening
    // 501.
    addCarcass(3, 1000, 3, QStringLiteral("1"), QStringLiteral("RJ"), QStringLiteral("1"),
               QStringLiteral("1"), QStringLiteral("2"), 501, 6.2, 6.3);
}

PhTestFixture::~PhTestFixture() {
    // connection_ is set only once connection() has been called, so a fixture that never opened
    // the session closes nothing.
    if (connection_)
        connection_->close();
}

void PhTestFixture::exec(const QString& sql) {
    host_.execute(sql);
}

// slaughterDate is pasted into quoted SQL, and SQLite's datetime() adds the minutes. For example,
// 20:00 plus 750 minutes is 08:30 the next day, and collection runs from 08:00 (+720) to 08:25
// (+745). Both sequences equal the id.
void PhTestFixture::addOpening(int id, int chamberId, const QString& slaughterDate,
                               int maturation) {
    // Closed at 20:00 on the slaughter day, opened 12.5 hours later; collected in between.
    exec(QStringLiteral(
             "INSERT INTO HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, "
             "ID_LINHA_PRODUCAO,"
             " ID_CAMARA, DATA_ABATE, DATA_FECHAMENTO_CAMARA, DATA_ABERTURA_CAMARA, MATURACAO,"
             " DATA_INICIO_COLETA, DATA_FIM_COLETA, SEQUENCIA_FECHAMENTO, SEQUENCIA_ABERTURA)"
             " VALUES (%1, 10, %2, '%3 00:00:00', '%3 20:00:00', datetime('%3 20:00:00', '+750 "
             "minutes'),"
             " '%4', datetime('%3 20:00:00', '+720 minutes'), datetime('%3 20:00:00', '+745 "
             "minutes'),"
             " %1, %1)")
             .arg(QString::number(id), QString::number(chamberId), slaughterDate,
                  QString::number(maturation)));
}

// result is wrapped in quotes, so passing "NULL" would store that text. This is why carcass 5's
// missing result is set by a later UPDATE. The other text arguments go in unquoted as SQL.
void PhTestFixture::addCarcass(int id, int lotId, int sequence, const QString& dayId,
                               const QString& result, const QString& typificationId,
                               const QString& phDestinationA, const QString& phDestinationB,
                               int openingId, double phA, double phB) {
    exec(QStringLiteral("INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                        " SEQUENCIA_ABATE, NUMERO_BRINCO, RESULTADO_CLASSIFICACAO, PROCEDENCIA_PH,"
                        " PROCEDENCIA_PH_B, ID_TIPIFICACAO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO)"
                        " VALUES (%1, %2, %3, %4, 'BR%5', '%6', %7, %8, %9, 1, 10)")
             .arg(QString::number(id), QString::number(lotId), dayId, QString::number(sequence),
                  QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')), result, phDestinationA,
                  phDestinationB, typificationId));
    // Side A falls back to the lot's destination when it has none. Side B falls back first to side
    // A's, then to the lot's.
    const QString sideDestination[] = {
        QStringLiteral("COALESCE(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)"),
        QStringLiteral("COALESCE(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)")};
    const double ph[] = {phA, phB};
    // Each reading's id is id * 10 + side, e.g. carcass 3 gets 31 and 32. The result and
    // destination are copied from the record when the row is inserted, so later record changes
    // need their own UPDATE of the readings.
    for (int side = 1; side <= 2; ++side) {
        exec(QStringLiteral(
                 "INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM"
                 " SELECT %1, %2, R.ID_REGISTRO_ABATE, %3, %4, R.RESULTADO_CLASSIFICACAO, %5"
                 " FROM REGISTRO_ABATE R JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
                 " WHERE R.ID_REGISTRO_ABATE = %6")
                 .arg(QString::number(id * 10 + side), QString::number(openingId),
                      QString::number(side), QString::number(ph[side - 1]),
                      sideDestination[side - 1], QString::number(id)));
    }
}

// Call after the constructor: carcasses 4 and 5 go into openings 500 and 501 and lots 1002 and
// 1001.
void PhTestFixture::addFilterCases() {
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE, UF)"
                        " VALUES (2, 'Frigorifico Lins Filial', 'SIF 4321', 'Lins', 'SP')"));
    exec(QStringLiteral("INSERT INTO PARAMETROS VALUES (2, 0, NULL, 0)"));
    addCarcass(4, 1002, 4, QStringLiteral("1"), QStringLiteral("RJ"), QStringLiteral("1"),
               QStringLiteral("5"), QStringLiteral("NULL"), 500, 5.6, 6.3);
    // addCarcass always writes company 1, so carcass 4 is moved to company 2 afterwards.
    exec(
        QStringLiteral("UPDATE REGISTRO_ABATE SET CODIGO_EMPRESA = 2 WHERE ID_REGISTRO_ABATE = 4"));
    addCarcass(5, 1001, 5, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("1"),
               QStringLiteral("4"), QStringLiteral("NULL"), 501, 5.5, 5.5);
    // The record is cleared here, and the next statement clears the copies already made in its
    // readings.
    exec(QStringLiteral(
        "UPDATE REGISTRO_ABATE SET RESULTADO_CLASSIFICACAO = NULL WHERE ID_REGISTRO_ABATE = 5"));
    exec(QStringLiteral("UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET RESULTADO_CLASSIFICACAO = NULL"
                        " WHERE ID_REGISTRO_ABATE = 5"));
    exec(QStringLiteral("INSERT INTO HISTORICO_ANOMALIA VALUES (49, 4, 'PH', 'A', 9)"));
    exec(QStringLiteral("INSERT INTO HISTORICO_ANOMALIA VALUES (53, 5, 'PH', 'B', 3)"));
}

// Lazy: the first call creates the user and opens the session, and later calls return the same
// one.
session::DBXConnection& PhTestFixture::connection() {
    if (!connection_) {
        const hostdb::HostCredentials credentials =
            hostdb::createCredentials(host_.path(), QStringLiteral("qualidade"));
        // Kept so writeConnectionSettings can write the same user's settings.
        userName_ = credentials.userName;
        password_ = credentials.password;
        rolePassword_ = credentials.rolePassword;
        session::ModuleConfiguration configuration;
        configuration.driver = QStringLiteral("QSQLITE");
        configuration.rolePassword = credentials.rolePassword;
        connection_ = std::make_unique<session::DBXConnection>(configuration);
        // The default company is passed as its number in text.
        connection_->setParameters(host_.path(), credentials.userName, credentials.password,
                                   QString::number(credentials.defaultCompany));
        connection_->open();
    }
    return *connection_;
}

QString PhTestFixture::writeConnectionSettings() {
    // Called for its side effect, so the credentials exist before they are written. The settings
    // always name company "1".
    connection();
    const QString path = host_.path() + QStringLiteral(".conf");
    session::writeModuleConfiguration(path, {QStringLiteral("QSQLITE"), rolePassword_, userName_,
                                             password_, QStringLiteral("1")});
    return path;
}

} // namespace ph_test
