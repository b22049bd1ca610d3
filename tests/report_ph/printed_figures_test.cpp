// The figures the R10 report prints, on the hand-built host database with its filter cases:
// lots, chamber totals and legends, grand total and anomaly legend under each filter, worked out
// by hand, and the grand total equal to the half carcasses listed whatever the page breaks.
#include "program_run.h"
#include "report_ph/printed_datasets.h"
#include "report_run_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <numeric>

using namespace template_test;

namespace {

QString textOf(const QJsonValue& value) {
    if (value.isNull())
        return QStringLiteral("-");
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

// "STATUS QUANTIDADE" of each row, sorted (the totals come unordered), then "= QTDE_TOTAL".
QString totalsText(const QJsonArray& rows) {
    QStringList texts;
    for (const QJsonValue row : rows)
        texts << textOf(row[QStringLiteral("STATUS")]) + QLatin1Char(' ') +
                     textOf(row[QStringLiteral("QUANTIDADE")]);
    texts.sort();
    const QString total =
        rows.isEmpty() ? QStringLiteral("none") : textOf(rows[0][QStringLiteral("QTDE_TOTAL")]);
    return texts.join(QStringLiteral(" | ")) + QStringLiteral(" = ") + total;
}

// "a b | c d" of two fields of each row, in row order.
QString rowsText(const QJsonArray& rows, const char* first, const char* second) {
    QStringList texts;
    for (const QJsonValue row : rows)
        texts << textOf(row[QLatin1String(first)]) + QLatin1Char(' ') +
                     textOf(row[QLatin1String(second)]);
    return texts.join(QStringLiteral(" | "));
}

// The chamber number ("01") of a chamber footer, then what describe makes of it; "; " between.
QString perChamber(const QJsonObject& printed,
                   const std::function<QString(const QJsonObject&)>& describe) {
    QStringList texts;
    for (const QJsonValue chamber : printed[QStringLiteral("chambers")].toArray())
        texts << chamber[QStringLiteral("DESCRICAO_CAMARA")].toString().left(2) +
                     QStringLiteral(": ") + describe(chamber.toObject());
    return texts.join(QStringLiteral("; "));
}

// "opening: lots" of every opening whose chamber header printed its lots, " / " between.
QString lotLists(const QJsonObject& printed) {
    QStringList texts;
    for (const QJsonValue opening : printed[QStringLiteral("openings")].toArray()) {
        if (!opening.toObject().contains(QStringLiteral("cds_lotes")))
            continue;
        QStringList lots;
        for (const QJsonValue lot : opening[QStringLiteral("cds_lotes")].toArray())
            lots << textOf(lot[QStringLiteral("LOTE")]);
        texts << textOf(opening[QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")]) +
                     QStringLiteral(": ") + lots.join(QLatin1Char(' '));
    }
    return texts.join(QStringLiteral(" / "));
}

struct FiguresCase {
    const char* name;
    int situation;
    const char* lots;
    const char* chambers;
    // Expected, worked out by hand from the fixture's rows (ph_test_fixture.h).
    const char* lotLists;
    const char* chamberTotals;
    const char* grandTotal;
    const char* chamberLegends;
    const char* anomalyLegend;
};

// `r10ph data` on the test's host database for line 10 on 2024-03-04 with these options: its
// output read as JSON, empty when it failed (its error output is then reported).
QJsonObject runDataCommand(ph_test::PhTestFixture& fixture, const QStringList& options) {
    const ProgramRun command = runProgram(
        QStringLiteral(R10PH_CLI),
        QStringList{QStringLiteral("data"), QStringLiteral("--db"), fixture.databaseFile(),
                    QStringLiteral("--config"), fixture.writeConnectionSettings(),
                    QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"),
                    QStringLiteral("2024-03-04")} +
            options);
    if (command.exitCode != 0) {
        ADD_FAILURE() << "r10ph data failed: " << command.err.toStdString();
        return {};
    }
    return QJsonDocument::fromJson(command.out.toUtf8()).object();
}

class PrintedFigures : public ReportRunTest, public ::testing::WithParamInterface<FiguresCase> {
protected:
    QJsonObject dataCommand(const QStringList& options) {
        return runDataCommand(fixture_, options);
    }

    QJsonObject printed(const FiguresCase& c) {
        report_ph::ReportParameters parameters = defaults();
        parameters.situation = c.situation;
        parameters.lots = QString::fromUtf8(c.lots);
        parameters.chambers = QString::fromUtf8(c.chambers);
        run().setParameters(parameters);
        return report_ph::printedDatasets(run());
    }
};

TEST_P(PrintedFigures, UnderEachFilterAreTheHandWorkedOnes) {
    const FiguresCase& c = GetParam();
    fixture_.addFilterCases();
    const QJsonObject figures = printed(c);
    EXPECT_EQ(lotLists(figures), QString::fromUtf8(c.lotLists));
    EXPECT_EQ(perChamber(figures,
                         [](const QJsonObject& chamber) {
                             return totalsText(chamber[QStringLiteral("CDS_Total")].toArray());
                         }),
              QString::fromUtf8(c.chamberTotals));
    EXPECT_EQ(totalsText(figures[QStringLiteral("CDS_TotalGeral")].toArray()),
              QString::fromUtf8(c.grandTotal));
    EXPECT_EQ(perChamber(figures,
                         [](const QJsonObject& chamber) {
                             return rowsText(chamber[QStringLiteral("CDS_Legenda")].toArray(),
                                             "DESCRICAO", "PH");
                         }),
              QString::fromUtf8(c.chamberLegends));
    QStringList anomalies;
    for (const QJsonValue row : figures[QStringLiteral("cdsLegendaAnomalias")].toArray())
        anomalies << textOf(row[QStringLiteral("CODIGO")]) + QLatin1Char(' ') +
                         textOf(row[QStringLiteral("DESCRICAO")]) + QLatin1Char(' ') +
                         textOf(row[QStringLiteral("QTDE")]);
    EXPECT_EQ(anomalies.join(QStringLiteral(" | ")), QString::fromUtf8(c.anomalyLegend));
}

// Opening 500 (chamber 01, no maturation) holds carcasses 1 (lot 5, EX, UE), 2 (lot 9, EX, RU),
// both "DESCLASSIFICADA GRAXARIA", and 4 (lot 12, RJ, NA, "MI, RU, NA", anomaly 9 on side A:
// the anomaly legend judges sides by the line's company, which judges them one by one);
// opening 501 (chamber 02, matured) holds carcasses 3 (lot 5, RJ, UE/CHI) and 5 (lot 9, no
// result, RU, "CHI, MI, RU, NA", anomaly 3 on side B).
INSTANTIATE_TEST_SUITE_P(
    Filters, PrintedFigures,
    ::testing::Values(
        FiguresCase{"todas", report_ph::Todas, "", "", "500: 5 9 12 / 501: 5 9",
                    "01: DESCLASSIFICADA GRAXARIA 4 | MI, RU, NA 2 = 6; "
                    "02: CHI, MI, RU, NA 1 | CHI, MI, RU, NA 2 | MI, RU, NA 1 = 4",
                    "CHI, MI, RU, NA 1 | CHI, MI, RU, NA 2 | DESCLASSIFICADA GRAXARIA 4 | "
                    "MI, RU, NA 3 = 10",
                    "01: UE - Uniao Europeia >= 5,50 E <= 5,80 | NA - Sem Faixa - | "
                    "RU - Russia >= 5,40; "
                    "02: CHI - China <= 6,20 | UE - Uniao Europeia >= 5,60 E <= 6,10 | "
                    "RU - Russia -",
                    "3 Hematoma 1 | 9 Abscesso 1"},
        // Carcass 5 has no result: it is neither conforming nor not conforming.
        FiguresCase{"naoConforme", report_ph::NaoConforme, "", "", "500: 12 / 501: 5",
                    "01: MI, RU, NA 2 = 2; 02: CHI, MI, RU, NA 1 | MI, RU, NA 1 = 2",
                    "CHI, MI, RU, NA 1 | MI, RU, NA 3 = 4",
                    // Key 5 holds UE, CHI (carcass 3) and NA: RU of carcasses 2 and 5 is left
                    // out of both legends although their openings hold it.
                    "01: UE - Uniao Europeia >= 5,50 E <= 5,80 | NA - Sem Faixa -; "
                    "02: CHI - China <= 6,20 | UE - Uniao Europeia >= 5,60 E <= 6,10",
                    "9 Abscesso 1"},
        FiguresCase{"conforme", report_ph::Conforme, "", "", "500: 5 9",
                    "01: DESCLASSIFICADA GRAXARIA 4 = 4", "DESCLASSIFICADA GRAXARIA 4 = 4",
                    "01: UE - Uniao Europeia >= 5,50 E <= 5,80 | RU - Russia >= 5,40", ""},
        FiguresCase{"chamber01", report_ph::Todas, "", "1", "500: 5 9 12",
                    "01: DESCLASSIFICADA GRAXARIA 4 | MI, RU, NA 2 = 6",
                    "DESCLASSIFICADA GRAXARIA 4 | MI, RU, NA 2 = 6",
                    "01: UE - Uniao Europeia >= 5,50 E <= 5,80 | NA - Sem Faixa - | "
                    "RU - Russia >= 5,40",
                    "9 Abscesso 1"},
        FiguresCase{"lot9", report_ph::Todas, "9", "", "500: 9 / 501: 9",
                    "01: DESCLASSIFICADA GRAXARIA 2 = 2; 02: CHI, MI, RU, NA 2 = 2",
                    "CHI, MI, RU, NA 2 | DESCLASSIFICADA GRAXARIA 2 = 4",
                    "01: RU - Russia >= 5,40; 02: RU - Russia -", "3 Hematoma 1"}),
    [](const ::testing::TestParamInfo<FiguresCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

QString printedText(const QJsonValue& value) {
    return value.isNull() ? QString() : textOf(value);
}

// The texts a block of rows prints: its headings, then the fields of each row in order.
QStringList blockTexts(const QStringList& headings, const QJsonArray& rows,
                       const QStringList& fields) {
    QStringList texts = headings;
    for (const QJsonValue row : rows) {
        for (const QString& field : fields)
            texts << printedText(row[field]);
    }
    return texts;
}

double sumOf(const QJsonArray& rows, const QString& field) {
    double sum = 0;
    for (const QJsonValue row : rows)
        sum += row[field].toDouble();
    return sum;
}

// What `r10ph data` says the report printed, block by block, as the pages would show it: each
// chamber's totals and legend, then the grand total, the general legend and the reasons.
QList<QStringList> blocksOf(const QJsonObject& figures) {
    const QString quantity = QStringLiteral("QUANTIDADE");
    const QStringList totalHeadings{QStringLiteral("Total de Meias Carcaças"),
                                    QStringLiteral("Status"), QStringLiteral("Quantidade")};
    QList<QStringList> blocks;
    for (const QJsonValue chamber : figures[QStringLiteral("chambers")].toArray()) {
        const QJsonArray totals = chamber[QStringLiteral("CDS_Total")].toArray();
        blocks << blockTexts(totalHeadings, totals, {QStringLiteral("STATUS"), quantity}) +
                      QStringList{QString::number(sumOf(totals, quantity))};
        const QJsonArray legend = chamber[QStringLiteral("CDS_Legenda")].toArray();
        if (!legend.isEmpty())
            blocks << blockTexts({QStringLiteral("Legenda"), QStringLiteral("Descrição"),
                                  printedText(legend[0][QStringLiteral("DESCRICAO_PH")])},
                                 legend, {QStringLiteral("DESCRICAO"), QStringLiteral("PH")});
    }
    const QJsonArray grandTotal = figures[QStringLiteral("CDS_TotalGeral")].toArray();
    blocks << blockTexts(QStringList{QStringLiteral("Total Geral")} + totalHeadings, grandTotal,
                         {QStringLiteral("STATUS"), quantity}) +
                  QStringList{printedText(grandTotal[0][QStringLiteral("QTDE_TOTAL")])};
    blocks << blockTexts(
        {QStringLiteral("Legenda"), QStringLiteral("Descrição ph Aceito"), QStringLiteral("PH")},
        figures[QStringLiteral("CDS_LegendaGeral")].toArray(),
        {QStringLiteral("descricao"), QStringLiteral("ph")});
    const QJsonArray reasons = figures[QStringLiteral("cdsLegendaAnomalias")].toArray();
    if (!reasons.isEmpty())
        blocks << blockTexts({QStringLiteral("Motivo Desclassificações"), QStringLiteral("Código"),
                              QStringLiteral("Descrição"), QStringLiteral("Quantidade")},
                             reasons,
                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("QTDE")}) +
                      QStringList{QStringLiteral("Total"),
                                  QString::number(sumOf(reasons, QStringLiteral("QTDE")))};
    return blocks;
}

const char* situationOption(int situation) {
    switch (situation) {
    case report_ph::Conforme:
        return "conforme";
    case report_ph::NaoConforme:
        return "nao-conforme";
    default:
        return "todas";
    }
}

TEST_P(PrintedFigures, DataCommandGivesWhatThePagesPrint) {
    const FiguresCase& c = GetParam();
    fixture_.addFilterCases();
    // Chamber 01 opened a second time, with maturation: only one of its openings prints its
    // legend, and its header prints once.
    fixture_.addOpening(502, 100, QStringLiteral("2024-03-04"), 1);
    fixture_.addCarcass(6, 1000, 6, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("NULL"), 502, 5.7, 5.8);
    const QJsonObject figures = dataCommand(
        {QStringLiteral("--situation"), QString::fromLatin1(situationOption(c.situation)),
         QStringLiteral("--lots"), QString::fromUtf8(c.lots), QStringLiteral("--chambers"),
         QString::fromUtf8(c.chambers)});
    ASSERT_FALSE(figures.isEmpty());

    report_ph::ReportParameters parameters = defaults();
    parameters.situation = c.situation;
    parameters.lots = QString::fromUtf8(c.lots);
    parameters.chambers = QString::fromUtf8(c.chambers);
    const engine::PageModel model = pages(parameters);
    QStringList printed;
    for (int page = 0; page < model.pageCount(); ++page)
        printed << pageTexts(model, page);

    // Each block prints whole, after the one before it.
    qsizetype from = 0;
    for (const QStringList& block : blocksOf(figures)) {
        qsizetype at = from;
        while (at + block.size() <= printed.size() && printed.mid(at, block.size()) != block)
            ++at;
        ASSERT_LE(at + block.size(), printed.size())
            << "not printed after text " << from << ": "
            << block.join(QStringLiteral(" | ")).toStdString();
        from = at + block.size();
    }
}

struct ListOptionCase {
    const char* destinations;
    const char* lots;
    const char* listaProcedenciaFiltro;
    const char* listaLoteFiltro;
};

class DataCommandListOptions : public ReportRunTest,
                               public ::testing::WithParamInterface<ListOptionCase> {};

TEST_P(DataCommandListOptions, CommaSeparatedValuesAreTrimmedLinesTakenAsTyped) {
    const ListOptionCase& c = GetParam();
    const QJsonObject figures = runDataCommand(
        fixture_, {QStringLiteral("--destinations"), QString::fromUtf8(c.destinations),
                   QStringLiteral("--lots"), QString::fromUtf8(c.lots)});
    ASSERT_FALSE(figures.isEmpty());
    EXPECT_EQ(figures[QStringLiteral("listaProcedenciaFiltro")].toString(),
              QString::fromUtf8(c.listaProcedenciaFiltro));
    EXPECT_EQ(figures[QStringLiteral("listaLoteFiltro")].toString(),
              QString::fromUtf8(c.listaLoteFiltro));
}

// UE and RU list carcasses 1 and 2 (lots 5 and 9); " UE", typed on a line of its own, matches
// no destination code and is printed with its blank.
INSTANTIATE_TEST_SUITE_P(Values, DataCommandListOptions,
                         ::testing::Values(ListOptionCase{"UE, RU", "5 , 9", "UE, RU", "5, 9"},
                                           ListOptionCase{"UE,RU ,", " 9", "UE, RU", "9"},
                                           ListOptionCase{"RU\n UE", "", "RU,  UE", "<Todas>"}));

// A chamber opened twice (500 and 502 on chamber 01), each opening holding readings of both
// situations; with a page break between the openings, opening 500 holds 40 more carcasses of each.
struct ListedCase {
    const char* name;
    int situation;
    bool pageBreak;
};

class GrandTotal : public ReportRunTest, public ::testing::WithParamInterface<ListedCase> {
protected:
    void addCarcass(int id, int sequence, const char* result, int opening) {
        fixture_.addCarcass(id, 1000, sequence, QStringLiteral("1"), QString::fromLatin1(result),
                            QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                            opening, 5.6, 5.7);
    }
};

// The readings listed: the side letters printed in the readings table (6 point).
int listedReadings(const engine::PageModel& model) {
    int count = 0;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const engine::PageItem& item : itemsOf(model, page, engine::ItemKind::Text)) {
            if ((item.text == QLatin1String("A") || item.text == QLatin1String("B")) &&
                model.fonts[item.font].fontSpec.pointSize == 6)
                ++count;
        }
    }
    return count;
}

TEST_P(GrandTotal, CountsEveryListedHalfCarcass) {
    const ListedCase& c = GetParam();
    fixture_.addOpening(502, 100, QStringLiteral("2024-03-04"), 0);
    addCarcass(20, 900, "EX", 502);
    addCarcass(21, 901, "RJ", 502);
    addCarcass(22, 22, "RJ", 500);
    if (c.pageBreak) {
        for (int id = 100; id < 180; ++id)
            addCarcass(id, id, id % 2 ? "RJ" : "EX", 500);
    }
    report_ph::ReportParameters parameters = defaults();
    parameters.situation = c.situation;
    const engine::PageModel model = pages(parameters);

    // Opening 502's readings (sequences 900 and 901) print under opening 500's chamber header,
    // on its first page or after a page break.
    const QString secondSequence =
        c.situation == report_ph::NaoConforme ? QStringLiteral("901") : QStringLiteral("900");
    const QList<int> secondOpening = pagesWith(model, secondSequence);
    ASSERT_EQ(secondOpening.size(), 1);
    EXPECT_EQ(secondOpening.first() > 0, c.pageBreak);

    // The grand total's quantities and its total, in the quantity column of the last page.
    const int last = model.pageCount() - 1;
    QList<int> quantities;
    for (const engine::PageItem& item : itemsOf(model, last, engine::ItemKind::Text)) {
        if (item.x == engine::mm(kMargin + 142.3))
            quantities << item.text.toInt();
    }
    ASSERT_GE(quantities.size(), 2);
    const int total = quantities.takeLast();
    const int listed = listedReadings(model);
    EXPECT_EQ(total, listed);
    EXPECT_EQ(std::accumulate(quantities.begin(), quantities.end(), 0), listed);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, GrandTotal,
    ::testing::Values(ListedCase{"conformeOnePage", report_ph::Conforme, false},
                      ListedCase{"naoConformeOnePage", report_ph::NaoConforme, false},
                      ListedCase{"todasOnePage", report_ph::Todas, false},
                      ListedCase{"conformePageBreak", report_ph::Conforme, true},
                      ListedCase{"naoConformePageBreak", report_ph::NaoConforme, true},
                      ListedCase{"todasPageBreak", report_ph::Todas, true}),
    [](const ::testing::TestParamInfo<ListedCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
