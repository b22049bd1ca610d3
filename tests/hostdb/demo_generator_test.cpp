// The demo plant: the same seed gives the same file, sizes are kept, the report finds its cases.
#include "host_fixture.h"
#include "hostdb/host_database.h"

#include <QCryptographicHash>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Each demo gets its own file under folder_ and its own connection, kept apart from the base
// fixture's host file and sessions. TearDown removes these connections before the base removes its
// own.
class DemoGeneratorTest : public HostFixture {
protected:
    // A demo in a file of its own, opened as a host session by the fixture's user.
    QSqlDatabase demo(const hostdb::DemoOptions& options, const QString& name) {
        // The file name and the connection name both come from name, so every call within one test
        // needs a different name, as each test here gives.
        const QString path = folder_.filePath(name);
        // generateDemo fills a file that createDatabase has just made;
        // RefusesBadSizesAndAFileWithData shows that running it again on a file that already holds
        // data throws.
        hostdb::createDatabase(path);
        hostdb::generateDemo(path, options);
        const QString connection = QStringLiteral("demo-%1").arg(name);
        // A plain QSQLITE connection: no user is set and prepareConnection is not called, so
        // queries on it use only SQLite's own SQL.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        // Recorded so TearDown can remove it; by then the test body has ended and the QSqlDatabase
        // copies returned here are gone.
        connections_.append(connection);
        return db;
    }

    void TearDown() override {
        for (const QString& connection : connections_) {
            QSqlDatabase::removeDatabase(connection);
        }
        HostFixture::TearDown();
    }

    // The fixture owns the temporary folder, so every demo file is deleted along with it after the
    // test.
    QTemporaryDir folder_;
    QStringList connections_;
};

// SHA-256 over every row of every table, in row order, with each value's type.
QByteArray digestOf(QSqlDatabase& db) {
    // Two files get equal digests only if they hold the same tables, the same rows in the same
    // rowid order and the same values with the same types. The type name goes in front of each
    // value, so the same digits stored as a number and as text hash differently.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery tables(db);
    // Sorted by name so that both files feed their tables in the same order.
    EXPECT_TRUE(tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.next()) {
        QSqlQuery rows(db);
        // Without ORDER BY rowid, SELECT * gives no guaranteed row order, and two equal files
        // could hash differently.
        EXPECT_TRUE(rows.exec("SELECT * FROM " + tables.value(0).toString() + " ORDER BY rowid"));
        // The table name goes in before its rows, so an empty table still changes the digest and a
        // row cannot pass for a row of the neighbouring table.
        hash.addData(tables.value(0).toByteArray());
        while (rows.next()) {
            for (int column = 0; column < rows.record().count(); ++column) {
                const QVariant value = rows.value(column);
                // NULL gets a marker of its own in place of a type name and bytes.
                hash.addData(value.isNull() ? QByteArray("\x01null")
                                            : QByteArray(value.typeName()) + value.toByteArray());
                // A zero byte ends each value, so 'ab' followed by 'c' and 'a' followed by 'bc'
                // feed different bytes.
                hash.addData(QByteArray(1, '\0'));
            }
        }
    }
    return hash.result();
}

// Only the first DemoOptions field differs between first and other, so it acts as the seed; 2 and
// 40 are the days and heads, as in KeepsItsDaysAndHeads.
TEST_F(DemoGeneratorTest, TheSameSeedGivesTheSameContent) {
    QSqlDatabase first = demo({7, 2, 40}, "first.db");
    QSqlDatabase again = demo({7, 2, 40}, "again.db");
    QSqlDatabase other = demo({8, 2, 40}, "other.db");
    const QByteArray digest = digestOf(first);
    EXPECT_EQ(digestOf(again), digest);
    EXPECT_NE(digestOf(other), digest);
}

TEST_F(DemoGeneratorTest, KeepsItsDaysAndHeads) {
    struct Size {
        int days;
        int heads;
    };
    // Sizes run from the smallest plant, one day with one head per line, up to three days of 700
    // heads per line.
    for (const Size size : {Size{1, 1}, Size{2, 37}, Size{3, 700}}) {
        const QString name = QStringLiteral("size-%1-%2.db").arg(size.days).arg(size.heads);
        QSqlDatabase db = demo({1, size.days, size.heads}, name);
        // Each day has one DATA_ABATE value, so the distinct count equals days.
        EXPECT_EQ(
            scalar(db, "SELECT COUNT(DISTINCT DATA_ABATE) FROM HISTORICO_ABERTURA_CAMARA").toInt(),
            size.days);
        QSqlQuery perLineAndDay(db);
        ASSERT_TRUE(perLineAndDay.exec(
            "SELECT R.ID_LINHA_PRODUCAO, R.DATA_ABATE, COUNT(*) FROM REGISTRO_ABATE R"
            " GROUP BY R.ID_LINHA_PRODUCAO, R.DATA_ABATE"));
        // Each (line, day) group must hold exactly heads rows; with {2, 37} that is 6 groups of
        // 37.
        int groups = 0;
        while (perLineAndDay.next()) {
            ++groups;
            EXPECT_EQ(perLineAndDay.value(2).toInt(), size.heads) << name.toStdString();
        }
        EXPECT_EQ(groups, 3 * size.days); // three active slaughter lines
        // Two items per carcass: for {2, 37} that is 2 × 3 lines × 2 days × 37 heads = 444, and
        // for {3, 700} it is 12600.
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM").toInt(),
                  2 * 3 * size.days * size.heads);
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA H WHERE NOT EXISTS"
                             " (SELECT 1 FROM HISTORICO_ABERTURA_CAMARA_ITEM I"
                             "  WHERE I.ID_HISTORICO_ABERTURA_CAMARA ="
                             "  H.ID_HISTORICO_ABERTURA_CAMARA)")
                      .toInt(),
                  0);
    }
}

TEST_F(DemoGeneratorTest, EveryReadingFindsWhatTheReportJoins) {
    // Every join below is an inner join, so an item with any missing link drops out and the count
    // falls short of the item total. Side 1 takes PROCEDENCIA_PH and then the lot's destination;
    // any other side tries PROCEDENCIA_PH_B first. The WHERE also makes the item's own
    // destination, the lot date and the companies agree.
    QSqlDatabase db = demo({3, 2, 300}, "joins.db");
    // Each reading reaches its carcass, lot, side destination, opening, line, chamber, company.
    EXPECT_EQ(
        scalar(db,
               "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM I"
               " JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE"
               " JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
               " JOIN ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
               " JOIN DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = CASE I.BANDA"
               "  WHEN 1 THEN COALESCE(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)"
               "  ELSE COALESCE(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE) END"
               " JOIN HISTORICO_ABERTURA_CAMARA H"
               "  ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA"
               " JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
               " JOIN CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
               " JOIN EMPRESA E ON E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"
               " JOIN PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
               " WHERE I.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE AND L.DATA = H.DATA_ABATE"
               " AND R.CODIGO_EMPRESA = LP.CODIGO_EMPRESA AND O.CODIGO_EMPRESA = E.CODIGO_EMPRESA")
            .toInt(),
        scalar(db, "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM").toInt());
    // Every chamber has a storage address in a warehouse of its company's lines.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA H"
                         " JOIN LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
                         " WHERE NOT EXISTS (SELECT 1 FROM ENDERECO_ALMOXARIFADO EA"
                         "  JOIN ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = EA.CODIGO_ALMOXARIFADO"
                         "  WHERE EA.ID_CAMARA = H.ID_CAMARA"
                         "  AND A.CODIGO_EMPRESA = LP.CODIGO_EMPRESA)")
                  .toInt(),
              0);
}

// One day of 300 heads per line must already hold every case the report tells apart. Most queries
// come in pairs of opposites, such as RESULTADO_CLASSIFICACAO 'EX' and not 'EX', or VALOR_PH below
// 5.6 and above 6.5, and each count must be above zero.
TEST_F(DemoGeneratorTest, HoldsTheCasesTheReportShows) {
    QSqlDatabase db = demo({1, 2, 300}, "cases.db");
    const char* cases[] = {
        "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE ID_DIA IS NULL AND NUMERO_BRINCO IS NOT NULL",
        "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE ID_DIA IS NOT NULL",
        "SELECT COUNT(*) FROM REGISTRO_ABATE R JOIN TIPIFICACAO_GADO T"
        " ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO WHERE T.GRAXARIA = 1"
        " AND T.MOTIVO_DESCLASSIFICACAO IS NOT NULL",
        "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE RESULTADO_CLASSIFICACAO = 'EX'",
        "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE RESULTADO_CLASSIFICACAO <> 'EX'",
        "SELECT COUNT(*) FROM REGISTRO_ABATE WHERE PROCEDENCIA_PH_B IS NULL"
        " AND PROCEDENCIA_PH IS NOT NULL",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM WHERE VALOR_PH < 5.6",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA_ITEM WHERE VALOR_PH > 6.5",
        "SELECT COUNT(*) FROM HISTORICO_ANOMALIA WHERE PONTO_CONTROLE = 'PH'",
        "SELECT COUNT(*) FROM HISTORICO_ANOMALIA WHERE PONTO_CONTROLE <> 'PH'",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE MATURACAO = '1'",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE MATURACAO = '0'",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA WHERE ID_ENTIDADE_FUNCIONARIO IS NULL",
        "SELECT COUNT(*) FROM (SELECT 1 FROM HISTORICO_ABERTURA_CAMARA"
        " GROUP BY ID_LINHA_PRODUCAO, DATA_ABATE, ID_CAMARA HAVING COUNT(*) > 1)",
        "SELECT COUNT(*) FROM (SELECT 1 FROM HISTORICO_ABERTURA_CAMARA"
        " GROUP BY ID_LINHA_PRODUCAO, DATA_ABATE HAVING COUNT(DISTINCT ID_CAMARA) > 1)",
        "SELECT COUNT(*) FROM HISTORICO_ABERTURA_CAMARA H JOIN CAMARA C"
        " ON C.ID_CAMARA = H.ID_CAMARA WHERE C.TIPO_CAMARA <> 'C'",
        "SELECT COUNT(*) FROM CAMARA WHERE ATIVO = 0 AND TIPO_CAMARA = 'C'",
        "SELECT COUNT(*) FROM LINHA_PRODUCAO WHERE TIPO_PROCESSO <> 'M' OR ATIVA = 0",
        "SELECT COUNT(*) FROM DESTINO_ABATE WHERE MINIMO_PH IS NOT NULL AND LIMITE_PH IS NOT NULL",
        "SELECT COUNT(*) FROM DESTINO_ABATE WHERE MINIMO_PH IS NULL AND LIMITE_PH IS NOT NULL",
        "SELECT COUNT(*) FROM DESTINO_ABATE WHERE LIMITE_PH_MATURADO IS NOT NULL",
        "SELECT COUNT(*) FROM DESTINO_ABATE WHERE MINIMO_PH IS NULL AND LIMITE_PH IS NULL"
        " AND CLASSIFICACAO_RASTREABILIDADE IS NOT NULL",
        "SELECT COUNT(*) FROM DESTINO_ABATE WHERE CLASSIFICACAO_RASTREABILIDADE IS NULL",
        "SELECT COUNT(*) FROM PARAMETROS WHERE DATA_EMISSAO_RELATORIO = 1",
        "SELECT COUNT(*) FROM PARAMETROS WHERE DATA_EMISSAO_RELATORIO IS NULL",
        "SELECT COUNT(*) FROM PARAMETROS WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 1",
        "SELECT COUNT(*) FROM PARAMETROS WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 0",
        "SELECT COUNT(*) FROM EMPRESA WHERE LOGOTIPO IS NULL",
    };
    for (const char* select : cases) {
        EXPECT_GT(scalar(db, select).toInt(), 0) << select;
    }
    // scalar returns only the first non-null LOGOTIPO. It must start with the BMP signature 'BM'
    // and decode as a BMP through QImage.
    const QByteArray logo =
        scalar(db, "SELECT LOGOTIPO FROM EMPRESA WHERE LOGOTIPO IS NOT NULL").toByteArray();
    EXPECT_TRUE(logo.startsWith("BM"));
    EXPECT_FALSE(QImage::fromData(logo, "BMP").isNull());
}

// Zero days and zero heads are both refused. The later call on the same file succeeds, which shows
// the two refusals left it without data; the call after that is refused because the file now holds
// data.
TEST_F(DemoGeneratorTest, RefusesBadSizesAndAFileWithData) {
    const QString path = folder_.filePath("refused.db");
    hostdb::createDatabase(path);
    EXPECT_THROW(hostdb::generateDemo(path, {1, 0, 10}), hostdb::HostDatabaseError);
    EXPECT_THROW(hostdb::generateDemo(path, {1, 1, 0}), hostdb::HostDatabaseError);
    hostdb::generateDemo(path, {1, 1, 5});
    EXPECT_THROW(hostdb::generateDemo(path, {1, 1, 5}), hostdb::HostDatabaseError);
}

} // namespace
