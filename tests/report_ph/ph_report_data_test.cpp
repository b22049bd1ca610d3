/*
 * Runs PhReportData against the pH test fixture's database and checks the datasets it opens: the
 * master of chamber openings, each opening's readings, and its lots, totals, legends and anomaly
 * legend. It also checks the values it stages in KELMO.CLAUSULA_IN under numbered keys: 2
 * chambers, 3 destinations, 4 lots, 5 legend destinations, 6 anomaly codes, 8 printed openings. A
 * run is setParameters followed by run. The open and stage calls then work on the master's current
 * record, so tests move the master with goToOpening first. The connection's statement counter
 * shows how many queries each step costs.
 */
#include "ph_test_fixture.h"
#include "report_ph/ph_report_data.h"
#include "report_ph/report_queries.h"
#include "session/database_error.h"
#include "session/sql_query.h"
#include "session/statement_counter.h"

#include <gtest/gtest.h>

using report_ph::PhReportData;
using report_ph::ReportParameters;

namespace {

// The day the fixture's openings 500 and 501 belong to. Openings added a day later test that a run
// keeps only its own date.
const QDate kSlaughterDay(2024, 3, 4);

// Owns the fixture and one report data object. Tests that run more than once reuse the same
// object, so later runs must replace what earlier runs left behind.
class PhReportDataTest : public ::testing::Test {
protected:
    ReportParameters parameters(int situation = report_ph::Todas) const {
        ReportParameters p;
        p.productionLineId = 10;
        p.slaughterDate = kSlaughterDay;
        p.situation = situation;
        return p;
    }

    // Built on first use, after the fixture exists, and kept for the whole test. Helpers and the
    // test body therefore see the same datasets.
    PhReportData& data() {
        if (!data_)
            data_ = std::make_unique<PhReportData>(fixture_.connection());
        return *data_;
    }

    // Each call runs again on the same object with new parameters.
    PhReportData::RunResult run(const ReportParameters& p) {
        data().setParameters(p);
        return data().run();
    }

    // The values of one column under a staging key, in the order they were written.
    QVariantList staged(int key, const QString& column) {
        // The column name is spliced into the text because it cannot be bound; only the key is a
        // parameter.
        session::SqlQuery query(
            fixture_.connection(),
            QStringLiteral("SELECT %1 FROM KELMO.CLAUSULA_IN WHERE CHAVE = :CHAVE"
                           " ORDER BY ROWID")
                .arg(column));
        query.bind(QStringLiteral("CHAVE"), key);
        query.exec();
        QVariantList values;
        while (query.next())
            values.append(query.value(0));
        return values;
    }

    // For example, after lots "5\n9" key 4 gives {5, 9}.
    QList<int> stagedNumbers(int key) {
        QList<int> numbers;
        for (const QVariant& value : staged(key, QStringLiteral("NUMERO")))
            numbers.append(value.toInt());
        return numbers;
    }

    // Per master record: "opening: sequence-side destination day, ..." of its readings.
    QStringList readingsPerOpening() {
        QStringList openings;
        auto& master = data().cds_Relatorio();
        auto& items = data().cds_RelatorioItem();
        // Moving the master changes the item dataset to that opening's readings, so the inner loop
        // sees only the current opening's readings. A line reads like "501: 3-A UE 0101, 3-B CHI
        // 0101".
        for (master.first(); !master.atEnd(); master.next()) {
            QStringList readings;
            for (items.first(); !items.atEnd(); items.next())
                readings.append(QStringLiteral("%1 %2 %3")
                                    .arg(items.field("SEQUENCIA_ABATE").toString(),
                                         items.field("PROCEDENCIA").toString(),
                                         items.field("NUMERO_DIA").toString()));
            openings.append(master.field("ID_HISTORICO_ABERTURA_CAMARA").toString() + ": " +
                            readings.join(QStringLiteral(", ")));
        }
        return openings;
    }

    // Moves the master to an opening.
    void goToOpening(int id) {
        // Moving the master also moves the readings shown with it, as readingsPerOpening relies
        // on. A missing ID fails the test.
        ASSERT_TRUE(data().cds_Relatorio().locate("ID_HISTORICO_ABERTURA_CAMARA", id));
    }

    // Leaves the dataset past its last record. Callers that need a row again call first() or
    // locate.
    QVariantList column(session::ClientDataset& dataset, const QString& name) {
        QVariantList values;
        for (dataset.first(); !dataset.atEnd(); dataset.next())
            values.append(dataset.field(name));
        return values;
    }

    // Anomaly codes 3 and 7 at the pH point on side A of carcasses 1 and 2 (opening 500).
    void addAnomalies3And7OnSideAOfCarcasses1And2() {
        // Four rows with IDs 13, 17, 23 and 27, i.e. carcass * 10 + code, so each insert has its
        // own key.
        for (int carcass : {1, 2})
            for (int code : {3, 7})
                fixture_.exec(
                    QStringLiteral("INSERT INTO HISTORICO_ANOMALIA VALUES (%1, %2, 'PH', 'A', %3)")
                        .arg(carcass * 10 + code)
                        .arg(carcass)
                        .arg(code));
    }

    // Every data step a printed report takes: the run, then per opening what its header, readings
    // summary and totals summary open, then the final part.
    qint64 statementsOfAPrintedReport(const ReportParameters& p) {
        // The counter covers the whole connection, so only the difference belongs to this report.
        auto& counter = fixture_.connection().statements();
        const qint64 before = counter.total();
        EXPECT_EQ(run(p), PhReportData::RunResult::Opened);
        auto& master = data().cds_Relatorio();
        // Each master record stands for one opening as the printout would reach it: lots, staging
        // for the grand total, totals and legend, in that order.
        for (master.first(); !master.atEnd(); master.next()) {
            data().openLots();
            data().stageCurrentOpening();
            data().openTotals();
            data().openLegend();
        }
        data().openGrandTotal();
        data().openAnomalyLegend();
        return counter.total() - before;
    }

    ph_test::PhTestFixture fixture_;
    std::unique_ptr<PhReportData> data_;
};

// Checks an unfiltered run field by field against the fixture's data.
TEST_F(PhReportDataTest, WithoutFiltersEveryOpeningWithReadingsIsListed) {
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    EXPECT_EQ(data().filtrarCamara(), 0);
    EXPECT_EQ(data().filtrarLote(), 0);
    EXPECT_EQ(data().filtrarProcedencia(), 0);
    EXPECT_EQ(data().listaCamaraFiltro(), QStringLiteral("<Todas>"));
    EXPECT_EQ(data().listaLoteFiltro(), QStringLiteral("<Todas>"));
    EXPECT_EQ(data().listaProcedenciaFiltro(), QStringLiteral("<Todas>"));
    // With no filter text none of the chamber, destination or lot keys gets a row, and each filter
    // flag stays 0.
    for (int key : {2, 3, 4})
        EXPECT_TRUE(staged(key, "CHAVE").isEmpty()) << key;

    auto& master = data().cds_Relatorio();
    // Only openings 500 and 501 have readings on the day, and 500 comes first. The master's first
    // and last columns are fixed, which anything reading by column position relies on.
    ASSERT_EQ(master.recordCount(), 2);
    master.first();
    EXPECT_EQ(master.fields().first().name, QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    EXPECT_EQ(master.fields().last().name, QStringLiteral("TOTAL_CABECAS_CAMARA"));
    EXPECT_EQ(master.field("ID_HISTORICO_ABERTURA_CAMARA").toInt(), 500);
    // The line has no SIF of its own: the company's SIF and the line's place.
    EXPECT_EQ(master.field("SIF").toString(),
              QStringLiteral("Serviço de Inspeção Federal - SIF 1234 - Unidade Lins"));
    EXPECT_EQ(master.field("DESCRICAO_LINHA").toString(), QStringLiteral("Abate Bovinos"));
    EXPECT_EQ(master.field("CODIGO_CAMARA").toInt(), 1);
    EXPECT_EQ(master.field("DESCRICAO_CAMARA").toString(), QStringLiteral("01 - Resfriamento A"));
    EXPECT_EQ(master.field("CODIGO_ENTIDADE").toInt(), 55);
    EXPECT_EQ(master.field("NOME_ENTIDADE").toString(), QStringLiteral("Joao Operador"));
    // The session user's name, upper-cased.
    EXPECT_EQ(master.field("USUARIO").toString(), fixture_.userName().toUpper());
    // Closed at 20:00, opened at 08:30 next day: the host's hours routine gives 12.30 (hours and
    // minutes), formatted "12,30" with the decimal comma made a colon.
    EXPECT_EQ(master.field("TOTAL_HORAS").toString(), QStringLiteral("12:30"));
    EXPECT_EQ(master.field("DESC_MATURACA").toString(), QStringLiteral("SEM MATURAÇÃO"));
    EXPECT_EQ(master.field("SITUACAO_FILTRO").toString(), QStringLiteral("Todas"));
    EXPECT_EQ(master.field("OBSERVACAO_CHECAGEM_PH").toString(), QStringLiteral("Conferir pH 24h"));
    // Four readings (two carcasses, both sides), halved.
    EXPECT_DOUBLE_EQ(master.field("TOTAL_CABECAS_CAMARA").toDouble(), 2.0);
    master.next();
    EXPECT_EQ(master.field("ID_HISTORICO_ABERTURA_CAMARA").toInt(), 501);
    EXPECT_EQ(master.field("DESC_MATURACA").toString(), QStringLiteral("MATURAÇÃO"));
    EXPECT_TRUE(master.field("NOME_ENTIDADE").isNull());
    // Opening 501 has no operator (NULL name) and one carcass: 2 readings / 2 = 1.
    EXPECT_DOUBLE_EQ(master.field("TOTAL_CABECAS_CAMARA").toDouble(), 1.0);

    // Carcass 2 has no day (its ear tag shows); side B falls back to side A's destination (RU)
    // for carcass 2 and to the lot's (UE) for carcass 1; carcass 3 has its own side B (CHI).
    EXPECT_EQ(readingsPerOpening(),
              (QStringList{"500: 1-A UE 0101, 1-B UE 0101, 2-A RU BR002, 2-B RU BR002",
                           "501: 3-A UE 0101, 3-B CHI 0101"}));
    auto& items = data().cds_RelatorioItem();
    // Carcass 1, side A, the first reading of opening 500. STATUS1 holds the short status and
    // STATUS its full text.
    master.first();
    items.first();
    EXPECT_EQ(items.field("LOTE").toInt(), 5);
    EXPECT_EQ(items.field("SEQUENCIAL").toInt(), 1);
    EXPECT_EQ(items.field("BANDA").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(items.field("VALOR_PH").toDouble(), 5.6);
    EXPECT_EQ(items.field("STATUS1").toString(), QStringLiteral("EX"));
    EXPECT_EQ(items.field("STATUS").toString(), QStringLiteral("DESCLASSIFICADA GRAXARIA"));
    EXPECT_EQ(items.field("CLASSIFICACAO_RASTREABILIDADE").toString(), QStringLiteral("E"));
    EXPECT_EQ(items.field("CODIGO_CAMARA").toInt(), 1);
    EXPECT_EQ(items.field("DESCRICAO_CAMARA").toString(), QStringLiteral("01 - Resfriamento A"));
}

TEST_F(PhReportDataTest, AMissingSifOrChamberDescriptionLeavesTheRestOfTheText) {
    // Oracle's || counts NULL as empty text, so neither text becomes NULL.
    fixture_.exec(QStringLiteral("UPDATE EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1"));
    fixture_.exec(QStringLiteral("UPDATE CAMARA SET DESCRICAO = NULL WHERE ID_CAMARA = 100"));
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    const auto& master = data().cds_Relatorio();
    // The empty SIF leaves the two " - " separators side by side, hence the double blank.
    EXPECT_EQ(master.field("SIF").toString(),
              QStringLiteral("Serviço de Inspeção Federal -  - Unidade Lins"));
    EXPECT_EQ(master.field("DESCRICAO_CAMARA").toString(), QStringLiteral("01 - "));
    // The readings carry the same chamber text as their master.
    EXPECT_EQ(column(data().cds_RelatorioItem(), QStringLiteral("DESCRICAO_CAMARA")).value(0),
              QVariant(QStringLiteral("01 - ")));
}

TEST_F(PhReportDataTest, SituationKeepsOnlyOpeningsWithReadingsOfThatSituation) {
    // Conforme keeps only opening 500, and the master's SITUACAO_FILTRO repeats the chosen
    // situation as text.
    ASSERT_EQ(run(parameters(report_ph::Conforme)), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening(),
              (QStringList{"500: 1-A UE 0101, 1-B UE 0101, 2-A RU BR002, 2-B RU BR002"}));
    data().cds_Relatorio().first();
    EXPECT_EQ(data().cds_Relatorio().field("SITUACAO_FILTRO").toString(),
              QStringLiteral("Conforme"));

    // Opening 500's readings are all EX: with "Não Conforme" only 501 remains.
    ASSERT_EQ(run(parameters(report_ph::NaoConforme)), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening(), (QStringList{"501: 3-A UE 0101, 3-B CHI 0101"}));
    data().cds_Relatorio().first();
    EXPECT_EQ(data().cds_Relatorio().field("SITUACAO_FILTRO").toString(),
              QStringLiteral("Não Conforme"));
}

TEST_F(PhReportDataTest, LotFilterStagesTheLotsUnderKey4) {
    ReportParameters p = parameters();
    // The blank line is skipped and " 9" becomes 9, so key 4 gets 5 and 9 in line order. The shown
    // filter text joins them as "5, 9".
    p.lots = QStringLiteral("5\r\n\r\n 9");
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    EXPECT_EQ(stagedNumbers(4), (QList<int>{5, 9}));
    EXPECT_EQ(data().filtrarLote(), 1);
    EXPECT_EQ(data().listaLoteFiltro(), QStringLiteral("5, 9"));
    EXPECT_EQ(readingsPerOpening().size(), 2);

    // The second run writes key 4 anew: only lot 9, carcass 2, stays. Its two readings give 2 / 2
    // = 1 head for the chamber.
    p.lots = QStringLiteral("9");
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    EXPECT_EQ(stagedNumbers(4), (QList<int>{9}));
    EXPECT_EQ(readingsPerOpening(), (QStringList{"500: 2-A RU BR002, 2-B RU BR002"}));
    data().cds_Relatorio().first();
    EXPECT_DOUBLE_EQ(data().cds_Relatorio().field("TOTAL_CABECAS_CAMARA").toDouble(), 1.0);
}

TEST_F(PhReportDataTest, DestinationLineKeepsItsLeadingBlank) {
    ReportParameters p = parameters();
    // The line is staged with its leading blank. It matches no destination, so the run reports
    // NoOpening, whose message ends in a blank.
    p.destinations = QStringLiteral(" UE");
    EXPECT_EQ(run(p), PhReportData::RunResult::NoOpening);
    EXPECT_EQ(staged(3, "CARACTER"), (QVariantList{" UE"}));
    EXPECT_EQ(data().filtrarProcedencia(), 1);
    EXPECT_EQ(data().listaProcedenciaFiltro(), QStringLiteral(" UE"));
    EXPECT_EQ(PhReportData::noOpeningMessage(),
              QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! "));
}

TEST_F(PhReportDataTest, DestinationFilterListsByTheFirstSideButShowsEachSidesReadings) {
    // The master matches every item on side A's destination, so carcass 3 (side A UE) keeps
    // opening 501 with both its readings counted; the readings show only side A (side B is CHI).
    ReportParameters p = parameters();
    // Carcass 1 is UE on both sides. Carcass 2 is RU, so its readings go. Carcass 3 keeps only
    // side A in the list.
    p.destinations = QStringLiteral("UE");
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening(),
              (QStringList{"500: 1-A UE 0101, 1-B UE 0101", "501: 3-A UE 0101"}));
    goToOpening(501);
    // The head count follows the master's match on side A, so carcass 3 still counts as one whole
    // head.
    EXPECT_DOUBLE_EQ(data().cds_Relatorio().field("TOTAL_CABECAS_CAMARA").toDouble(), 1.0);
}

TEST_F(PhReportDataTest, InactiveAndNonCoolingChambersAreNeverListed) {
    fixture_.addOpening(502, 102, QStringLiteral("2024-03-04"), 0); // inactive chamber, code 3
    fixture_.addOpening(503, 103, QStringLiteral("2024-03-04"), 0); // type "T", code 4
    fixture_.addCarcass(4, 1002, 4, "1", "EX", "1", "NULL", "NULL", 502, 5.6, 5.6);
    fixture_.addCarcass(5, 1002, 5, "1", "EX", "1", "NULL", "NULL", 503, 5.6, 5.6);
    // Neither added chamber shows up: still the two openings 500 and 501.
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    EXPECT_EQ(data().cds_Relatorio().recordCount(), 2);

    ReportParameters p = parameters();
    // Codes 3 and 4 are staged and flagged as a filter. They only name the excluded chambers, so
    // nothing is listed.
    p.chambers = QStringLiteral("3\n4");
    EXPECT_EQ(run(p), PhReportData::RunResult::NoOpening);
    EXPECT_EQ(stagedNumbers(2), (QList<int>{3, 4}));
    EXPECT_EQ(data().filtrarCamara(), 1);
    EXPECT_EQ(data().listaCamaraFiltro(), QStringLiteral("3, 4"));

    // Chamber code 2 picks opening 501.
    p.chambers = QStringLiteral("2");
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening(), (QStringList{"501: 3-A UE 0101, 3-B CHI 0101"}));
}

TEST_F(PhReportDataTest, SecondRunReadsOnlyItsOwnDate) {
    fixture_.addOpening(510, 100, QStringLiteral("2024-03-05"), 0);
    fixture_.addCarcass(6, 1002, 6, "NULL", "EX", "2", "NULL", "NULL", 510, 5.7, 5.7);
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening().size(), 2);
    ReportParameters p = parameters();
    // The same object run for the next day must drop 500 and 501: only opening 510 is listed.
    p.slaughterDate = kSlaughterDay.addDays(1);
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    EXPECT_EQ(readingsPerOpening(), (QStringList{"510: 6-A MI BR006, 6-B MI BR006"}));
}

TEST_F(PhReportDataTest, ChamberOpenedTwiceGivesTwoMastersCountedTogether) {
    fixture_.addOpening(504, 100, QStringLiteral("2024-03-04"), 0);
    fixture_.addCarcass(7, 1000, 7, "1", "EX", "2", "NULL", "NULL", 504, 5.6, 5.6);
    // Both openings of chamber 100 are listed as masters of their own.
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    QStringList readings = readingsPerOpening();
    ASSERT_EQ(readings.size(), 3);
    readings.sort(); // the two openings of one chamber share their sort key
    EXPECT_EQ(readings,
              (QStringList{"500: 1-A UE 0101, 1-B UE 0101, 2-A RU BR002, 2-B RU BR002",
                           "501: 3-A UE 0101, 3-B CHI 0101", "504: 7-A UE 0101, 7-B UE 0101"}));
    // Chamber "Resfriamento A": 4 readings of 500 and 2 of 504, halved, on both records.
    auto& master = data().cds_Relatorio();
    // Each record of the chamber shows the same chamber-wide count, (4 + 2) / 2 = 3, not its own
    // opening's count.
    for (int opening : {500, 504}) {
        goToOpening(opening);
        EXPECT_DOUBLE_EQ(master.field("TOTAL_CABECAS_CAMARA").toDouble(), 3.0) << opening;
    }
}

TEST_F(PhReportDataTest, TotalsOfAnOpeningWithOneStatus) {
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    // openTotals reads the master's current opening, so the totals follow goToOpening.
    data().openTotals();
    auto& totals = data().CDS_Total();
    // All four readings of 500 share one status, so there is a single row, and its count equals
    // the opening's total of 4.
    ASSERT_EQ(totals.recordCount(), 1);
    totals.first();
    EXPECT_EQ(totals.field("STATUS").toString(), QStringLiteral("DESCLASSIFICADA GRAXARIA"));
    EXPECT_EQ(totals.field("SITUACAO").toString(), QStringLiteral("Número de Carcaças Aprovadas:"));
    EXPECT_EQ(totals.field("QUANTIDADE").toInt(), 4);
    EXPECT_EQ(totals.field("QTDE_TOTAL").toInt(), 4);

    // Carcass 3 is rejected; its sides get different verdict texts, one reading each.
    goToOpening(501);
    data().openTotals();
    EXPECT_EQ(column(totals, "SITUACAO"),
              (QVariantList{"Número de Carcaças Reprovadas:", "Número de Carcaças Reprovadas:"}));
    EXPECT_EQ(column(totals, "QUANTIDADE"), (QVariantList{1, 1}));
    // QTDE_TOTAL repeats the opening's total, here 2 readings, on each status row.
    EXPECT_EQ(column(totals, "QTDE_TOTAL"), (QVariantList{2, 2}));
}

// minimum and limit are SQL literals spliced into the UPDATE, so "NULL" clears that bound.
struct RangeCase {
    const char* minimum;
    const char* limit;
    const char* text; // nullptr: no range text
};

class LegendRange : public PhReportDataTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LegendRange, RangeTextOfTheDestinationsLimits) {
    // Destination 1 is the one the first legend row, UE, shows.
    fixture_.exec(
        QStringLiteral("UPDATE DESTINO_ABATE SET MINIMO_PH = %1, LIMITE_PH = %2"
                       " WHERE ID_DESTINO_ABATE = 1")
            .arg(QString::fromUtf8(GetParam().minimum), QString::fromUtf8(GetParam().limit)));
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    data().openLegend();
    auto& legend = data().CDS_Legenda();
    // Opening 500 holds UE (class E) and RU (class R), ordered by class.
    EXPECT_EQ(column(legend, "DESCRICAO"), (QVariantList{"UE - Uniao Europeia", "RU - Russia"}));
    legend.first();
    const QVariant range = legend.field("PH");
    if (GetParam().text)
        EXPECT_EQ(range.toString(), QString::fromUtf8(GetParam().text));
    else
        EXPECT_TRUE(range.isNull()) << range.toString().toStdString();
    // The unmatured label, and the chamber the legend rows belong to.
    EXPECT_EQ(legend.field("DESCRICAO_PH").toString(), QStringLiteral("pH Aceito"));
    EXPECT_EQ(legend.field("ID_CAMARA").toInt(), 100);
}

// Both bounds print with a decimal comma and are joined by " E ", e.g. 5.5 and 5.8 give ">= 5,50 E
// <= 5,80". One bound prints alone, and with neither the range is NULL.
INSTANTIATE_TEST_SUITE_P(Limits, LegendRange,
                         ::testing::Values(RangeCase{"5.5", "5.8", ">= 5,50 E <= 5,80"},
                                           RangeCase{"NULL", "5.8", "<= 5,80"},
                                           RangeCase{"5.5", "NULL", ">= 5,50"},
                                           RangeCase{"NULL", "NULL", nullptr}));

TEST_F(PhReportDataTest, LegendOfAMaturedOpeningShowsTheMaturedRanges) {
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(501);
    // Opening 501 is matured, so each row takes the matured range and label. Here the rows are
    // CHI, then UE.
    data().openLegend();
    auto& legend = data().CDS_Legenda();
    EXPECT_EQ(column(legend, "DESCRICAO"), (QVariantList{"CHI - China", "UE - Uniao Europeia"}));
    EXPECT_EQ(column(legend, "PH"), (QVariantList{"<= 6,20", ">= 5,60 E <= 6,10"}));
    EXPECT_EQ(column(legend, "DESCRICAO_PH"),
              (QVariantList{"pH Aceito Maturacao", "pH Aceito Maturacao"}));
}

TEST_F(PhReportDataTest, GeneralLegendHoldsEachDestinationOncePerMaturationState) {
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    // The general legend is emptied first and then filled row by row across openings. Opening 500
    // is visited twice to show that repeated rows do not add entries.
    data().resetGeneralLegend();
    for (int opening : {500, 501, 500}) {
        goToOpening(opening);
        data().openLegend();
        auto& legend = data().CDS_Legenda();
        for (legend.first(); !legend.atEnd(); legend.next())
            data().collectGeneralLegend();
    }
    data().orderGeneralLegend();
    auto& general = data().CDS_LegendaGeral();
    // A destination seen both matured and unmatured (UE) gets two entries, the state appended to
    // its description. After orderGeneralLegend the entries are in description order, each with
    // its own range.
    EXPECT_EQ(
        column(general, "descricao"),
        (QVariantList{"CHI - China com Maturação", "RU - Russia sem Maturação",
                      "UE - Uniao Europeia com Maturação", "UE - Uniao Europeia sem Maturação"}));
    EXPECT_EQ(column(general, "ph"),
              (QVariantList{"<= 6,20", ">= 5,40", ">= 5,60 E <= 6,10", ">= 5,50 E <= 5,80"}));
}

TEST_F(PhReportDataTest, AnomalyCodesOfTwoReadingsAreStagedOnceAndCounted) {
    addAnomalies3And7OnSideAOfCarcasses1And2();
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    data().cds_RelatorioItem().first();
    // Codes 3 and 7 on carcass 1 side A show on that reading joined by a comma.
    EXPECT_EQ(data().cds_RelatorioItem().field("ANOMALIAS").toString(), QStringLiteral("3,7"));

    // The first legend of the run stages the anomaly codes and legend destinations of every
    // reading of the run, not only this opening's.
    data().openLegend();
    goToOpening(501); // fetches the opening's readings
    auto& counter = fixture_.connection().statements();
    const qint64 before = counter.total();
    data().openLegend(); // the legend rows of the run are staged already: only the legend opens
    EXPECT_EQ(counter.total() - before, 1);

    // Each code of each of the two readings is its own row, and every row carries 1 in NUMERO.
    EXPECT_EQ(staged(6, "CARACTER"), (QVariantList{"3", "7", "3", "7"}));
    EXPECT_EQ(staged(6, "NUMERO"), (QVariantList{1, 1, 1, 1}));
    // One destination per reading of the run: carcasses 1 and 2 (UE, UE, RU, RU) and 3 (UE, CHI).
    QStringList destinations;
    for (const QVariant& value : staged(5, "CARACTER"))
        destinations.append(value.toString());
    destinations.sort();
    EXPECT_EQ(destinations, (QStringList{"CHI", "RU", "RU", "UE", "UE", "UE"}));

    data().openAnomalyLegend();
    auto& anomalies = data().cdsLegendaAnomalias();
    // QTDE counts the readings that show a code: two readings each for codes 3 and 7.
    EXPECT_EQ(column(anomalies, "CODIGO"), (QVariantList{3, 7}));
    EXPECT_EQ(column(anomalies, "DESCRICAO"), (QVariantList{"Hematoma", "Contusao"}));
    EXPECT_EQ(column(anomalies, "QTDE"), (QVariantList{2, 2}));
}

TEST_F(PhReportDataTest, AnomalyCodeTheTableRefusesIsLeftOutAndTheOthersStay) {
    addAnomalies3And7OnSideAOfCarcasses1And2();
    // The session's own staging table refuses code 7, so the batch fails and each code is
    // inserted on its own.
    session::SqlQuery refuse(
        fixture_.connection(),
        QStringLiteral("CREATE TEMP TRIGGER REFUSE_CODE_7 BEFORE INSERT ON "
                       "KELMO.CLAUSULA_IN WHEN NEW.CHAVE = 6 AND NEW.CARACTER = '7'"
                       " BEGIN SELECT RAISE(ABORT, 'code 7 refused'); END"));
    // The temporary trigger lives in the session, so it is still there when the run stages the
    // codes.
    refuse.exec();
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    data().openLegend();
    // Only the 7s are refused: both 3s still land, in order.
    EXPECT_EQ(staged(6, "CARACTER"), (QVariantList{"3", "3"}));
    data().openAnomalyLegend();
    EXPECT_EQ(column(data().cdsLegendaAnomalias(), "CODIGO"), (QVariantList{3}));
    // The anomaly legend leaves out code 7 and counts 3 on its two readings.
    EXPECT_EQ(column(data().cdsLegendaAnomalias(), "QTDE"), (QVariantList{2}));
}

TEST_F(PhReportDataTest, GrandTotalCountsOnlyTheOpeningsStagedUnderKey8) {
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    data().stageCurrentOpening();
    data().stageCurrentOpening(); // a header printed again adds nothing new
    // Staging the same opening twice keeps one row under key 8.
    EXPECT_EQ(stagedNumbers(8), (QList<int>{500}));
    data().openGrandTotal();
    auto& total = data().CDS_TotalGeral();
    // Only 500 is staged: one status row with its four readings.
    EXPECT_EQ(column(total, "QUANTIDADE"), (QVariantList{4}));

    goToOpening(501);
    data().stageCurrentOpening();
    data().openGrandTotal();
    // With 500 and 501 staged there are three status rows, each showing the combined total 6 = 4 +
    // 2.
    EXPECT_EQ(total.recordCount(), 3);
    EXPECT_EQ(column(total, "QTDE_TOTAL"), (QVariantList{6, 6, 6}));

    // A new run starts key 8 again.
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    EXPECT_TRUE(stagedNumbers(8).isEmpty());
}

TEST_F(PhReportDataTest, LotWithoutTypificationIsListedButNotRead) {
    // Lot 1003 (sequence 7) gets no typification, unlike lots 5 and 9.
    fixture_.exec(
        QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE)"
                       " VALUES (1003, 7, 1)"));
    fixture_.addCarcass(8, 1003, 8, "1", "EX", "NULL", "NULL", "NULL", 500, 5.6, 5.6);
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    goToOpening(500);
    data().openLots();
    // openLots lists lot 7 among the opening's lots.
    EXPECT_EQ(column(data().cds_lotes(), "LOTE"), (QVariantList{5, 7, 9}));
    // Carcass 8's readings are not among the opening's items: still four.
    EXPECT_EQ(data().cds_RelatorioItem().recordCount(), 4);
    data().openTotals();
    // The totals count only the four readings of carcasses 1 and 2.
    EXPECT_EQ(column(data().CDS_Total(), "QTDE_TOTAL"), (QVariantList{4}));
    // The master joins no typification: six readings, halved.
    EXPECT_DOUBLE_EQ(data().cds_Relatorio().field("TOTAL_CABECAS_CAMARA").toDouble(), 3.0);
}

TEST_F(PhReportDataTest, BadLotLineStopsTheRunWithItsError) {
    ReportParameters p = parameters();
    // "12, 7" is not one integer, so conversion stops at the second line.
    p.lots = QStringLiteral("5\n12, 7\n9");
    data().setParameters(p);
    try {
        data().run();
        FAIL() << "the run went on";
    } catch (const session::ModuleError& error) {
        EXPECT_STREQ(error.what(),
                     "'12, 7' não é um valor inteiro válido: informe um número inteiro por linha.");
    }
    // Lot 5, converted before the bad line, is already staged and the lot filter is flagged, but
    // neither the master nor the items was opened.
    EXPECT_EQ(stagedNumbers(4), (QList<int>{5}));
    EXPECT_EQ(data().filtrarLote(), 1);
    EXPECT_FALSE(data().cds_Relatorio().isActive());
    EXPECT_FALSE(data().cds_RelatorioItem().isActive());
}

TEST_F(PhReportDataTest, StatementsOfAReportDoNotGrowWithLotValuesOrReadings) {
    ReportParameters few = parameters();
    few.lots = QStringLiteral("5\n9");
    ReportParameters many = parameters();
    // Forty lines alternating 9 and 5 (i = 0 gives 9), against two lines in few.
    for (int i = 0; i < 40; ++i)
        many.lots += QStringLiteral("%1\n").arg(i % 2 ? 5 : 9);
    const qint64 withFewLots = statementsOfAPrintedReport(few);
    // Forty lot lines cost as many statements as two.
    EXPECT_EQ(statementsOfAPrintedReport(many), withFewLots);

    // Twenty more carcasses in opening 500, split between lots 1000 and 1001. The statement count
    // still must not change.
    for (int carcass = 20; carcass < 40; ++carcass)
        fixture_.addCarcass(carcass, carcass % 2 ? 1000 : 1001, carcass, "1", "EX", "2", "NULL",
                            "NULL", 500, 5.6, 5.7);
    EXPECT_EQ(statementsOfAPrintedReport(many), withFewLots);
}

// Every field of every reading each master record shows, one line per reading.
QStringList readingRowsPerOpening(session::ClientDataset& master, session::ClientDataset& items) {
    QStringList rows;
    for (master.first(); !master.atEnd(); master.next()) {
        for (items.first(); !items.atEnd(); items.next()) {
            QStringList fields{master.field("ID_HISTORICO_ABERTURA_CAMARA").toString()};
            for (int column = 0; column < items.fields().size(); ++column)
                fields.append(items.value(column).toString());
            rows.append(fields.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// lots and destinations are list-field text; empty text means no filter.
struct FilterCase {
    const char* name;
    int situation;
    const char* lots;
    const char* destinations;
};

// Names each case by its name in test output and in the instantiated test names.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadingsOpeningByOpening : public PhReportDataTest,
                                 public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ReadingsOpeningByOpening, AreThoseOfOneStatementForEveryOpening) {
    // A second opening of the first opening's chamber, whose readings interleave with its own.
    fixture_.addOpening(520, 100, QStringLiteral("2024-03-04"), 0);
    // Carcass 41, NC, gives the conforming and not-conforming cases a reading each in opening 520.
    fixture_.addCarcass(40, 1001, 4, "1", "EX", "2", "NULL", "NULL", 520, 5.8, 5.9);
    fixture_.addCarcass(41, 1000, 1, "1", "NC", "2", "NULL", "NULL", 520, 6.1, 6.2);
    ReportParameters p = parameters(GetParam().situation);
    p.lots = QString::fromUtf8(GetParam().lots);
    p.destinations = QString::fromUtf8(GetParam().destinations);
    ASSERT_EQ(run(p), PhReportData::RunResult::Opened);
    auto& master = data().cds_Relatorio();
    // At least two masters are needed so the fetches made while moving past the first record are
    // compared too.
    ASSERT_GE(master.recordCount(), 2)
        << readingsPerOpening().join(QLatin1Char('\n')).toStdString();
    const QStringList fetched = readingRowsPerOpening(master, data().cds_RelatorioItem());

    // The statement as it ran for all the openings of the master at once.
    session::ClientDataset all;
    // Linking on both opening and chamber keeps each master's share of the single result. The
    // index fields order it like the per-opening fetch.
    all.setMasterSource(
        &master, {QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), QStringLiteral("ID_CAMARA")});
    all.setIndexFieldNames({QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"),
                            QStringLiteral("ID_CAMARA"), QStringLiteral("SEQUENCIAL"),
                            QStringLiteral("BANDA")});
    // Parameters are numbered from 1 per master record. Each opening and chamber pair gets its own
    // pair of parameters, and relatorioItemFor(position) builds the statement for that many pairs.
    int position = 0;
    for (master.first(); !master.atEnd(); master.next()) {
        ++position;
        all.setParam(report_ph::queries::itemOpeningParameter(position),
                     master.field("ID_HISTORICO_ABERTURA_CAMARA").toDouble());
        all.setParam(report_ph::queries::itemChamberParameter(position),
                     master.field("ID_CAMARA").toDouble());
    }
    all.setCommandText(report_ph::queries::relatorioItemFor(position));
    // The same situation and filter flags the run used, so both statements filter alike.
    all.setParam(QStringLiteral("SITUACAO"), p.situation);
    all.setParam(QStringLiteral("FILTRARPROCEDENCIA"), int(data().filtrarProcedencia()));
    all.setParam(QStringLiteral("FILTRARLOTE"), int(data().filtrarLote()));
    all.open(fixture_.connection());

    EXPECT_FALSE(fetched.isEmpty());
    // Opening by opening, the readings fetched while moving the master must equal those of the one
    // statement, field by field.
    EXPECT_EQ(fetched, readingRowsPerOpening(master, all));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ReadingsOpeningByOpening,
    ::testing::Values(FilterCase{"all", report_ph::Todas, "", ""},
                      FilterCase{"conforming", report_ph::Conforme, "", ""},
                      FilterCase{"notConforming", report_ph::NaoConforme, "", ""},
                      FilterCase{"lots", report_ph::Todas, "5\n9", ""},
                      FilterCase{"destinations", report_ph::Todas, "", "UE\nCHI"}));

TEST_F(PhReportDataTest, AnOpeningsReadingsAreFetchedOnceWhenTheMasterFirstReachesIt) {
    auto& counter = fixture_.connection().statements();
    ASSERT_EQ(run(parameters()), PhReportData::RunResult::Opened);
    auto& master = data().cds_Relatorio();
    ASSERT_EQ(master.recordCount(), 2);
    const qint64 opened = counter.total();
    // The first opening's readings came with the run.
    master.first();
    EXPECT_EQ(data().cds_RelatorioItem().recordCount(), 4);
    // Going to the first record costs no statement.
    EXPECT_EQ(counter.total(), opened);
    master.next();
    EXPECT_EQ(data().cds_RelatorioItem().recordCount(), 2);
    // Reaching 501 for the first time costs exactly one statement.
    EXPECT_EQ(counter.total(), opened + 1);
    master.first();
    master.next();
    // Returning to 501 fetches nothing: the opening's readings are kept from the first visit.
    EXPECT_EQ(data().cds_RelatorioItem().recordCount(), 2);
    EXPECT_EQ(counter.total(), opened + 1);
}

} // namespace
