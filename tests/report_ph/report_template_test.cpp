// The R10 report's pages on the hand-built host database: header, chambers, readings, closing
// blocks, footer and the print-time choices, read from the page model.
#include "engine/report.h"
#include "engine/units.h"
#include "report_ph/ph_print_handlers.h"
#include "report_run_fixture.h"

using namespace template_test;
using engine::ItemKind;
using engine::mm;

namespace {

// Layout figures are absolute page positions: kMargin + the position in the printable area.
const QString kSignature = QStringLiteral("Inspetor de Qualidade");

// Adds to the shared run fixture only the third chamber the legend test needs; every other test
// uses the default rows and the fixture's pages() helper.
class ReportTemplateTest : public ReportRunTest {
protected:
    // A third chamber without maturation holding one UE carcass (opening 503).
    void addThirdChamber() {
        fixture_.exec(QStringLiteral("INSERT INTO CAMARA VALUES (104, 5, '05', 'Resfriamento C',"
                                     " 1, 'C')"));
        // Opened on the default slaughter date with maturation 0, so its UE readings fall under
        // the range without maturation.
        fixture_.addOpening(503, 104, QStringLiteral("2024-03-04"), 0);
        // One carcass, sequence 40, read on both sides, so the chamber adds two readings.
        addCarcasses(503, 40, 1);
    }
};

// The default data fill exactly three pages, and every header label must appear on each of them,
// not only on the first.
TEST_F(ReportTemplateTest, PageHeaderShowsTitleLineDateSituationAndInspectionService) {
    const engine::PageModel model = pages();
    ASSERT_EQ(model.pageCount(), 3);
    for (int page = 0; page < model.pageCount(); ++page) {
        const QStringList texts = pageTexts(model, page);
        for (const char* text :
             {"Registro de pH em Meias Carcaças", "Linha Produção:", "Abate Bovinos",
              "Data do Abate:", "04/03/2024", "Situação:", "Todas", "R10"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " on page " << page;
        // Three filters without a list print "<Todas>".
        EXPECT_EQ(texts.count(QStringLiteral("<Todas>")), 3);
    }
    // The inspection-service text ends at 271.5 mm and grows to the left.
    const engine::PageItem* sif =
        findText(model, 0, QStringLiteral("Serviço de Inspeção Federal - SIF 1234 - Unidade Lins"));
    // The service text is right-aligned: its right edge lands near 271.5 mm into the printable
    // area while its left edge sits well before 220 mm, so the box widened to the left to fit the
    // text.
    ASSERT_NE(sif, nullptr);
    EXPECT_NEAR(sif->x + sif->width, mm(kMargin + 271.5), 2);
    EXPECT_LT(sif->x, mm(kMargin + 220.0));
}

// Lists arrive as newline-separated text; the header joins them with ", " after dropping the
// trailing blank entry and the leading space of " 9", so "5\n 9\n" prints as "5, 9".
TEST_F(ReportTemplateTest, FilterTextsPrintTheListsAsStaged) {
    report_ph::ReportParameters parameters = defaults();
    parameters.lots = QStringLiteral("5\n 9\n");
    parameters.chambers = QStringLiteral("1\n2");
    parameters.destinations = QStringLiteral("UE\nRU\nCHI");
    parameters.situation = report_ph::Conforme;
    const engine::PageModel model = pages(parameters);
    const QStringList texts = pageTexts(model, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("5, 9")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1, 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("UE, RU, CHI")));
    // Once all three lists are given, no filter falls back to "<Todas>", and no component name
    // such as LblLote shows up as text.
    EXPECT_FALSE(texts.contains(QStringLiteral("<Todas>")));
    EXPECT_FALSE(texts.contains(QStringLiteral("LblLote")));
}

// The fixture has no chamber opening on 9 March, so the run throws NoOpeningFound before producing
// any page; the message keeps its trailing space.
TEST_F(ReportTemplateTest, NoOpeningRaisesTheWindowsMessage) {
    report_ph::ReportParameters parameters = defaults();
    parameters.slaughterDate = QDate(2024, 3, 9);
    try {
        pages(parameters);
        FAIL() << "a run without chamber openings produced pages";
    } catch (const report_ph::NoOpeningFound& error) {
        EXPECT_STREQ(error.what(), "Nenhum Mapeamento Encontrado Nesta Data! ");
    }
}

TEST_F(ReportTemplateTest, ChamberLongerThanAPageRepeatsHeadersAndNeverSharesAPage) {
    // The existing four readings plus 40 carcasses × 2 sides give the 84 readings.
    addCarcasses(500, 10, 40); // 84 readings in chamber 01: more than two columns of a page
    const engine::PageModel model = pages();
    const QList<int> chamberA = pagesWith(model, QStringLiteral("01 - Resfriamento A"));
    const QList<int> chamberB = pagesWith(model, QStringLiteral("02 - Resfriamento B"));
    ASSERT_GE(chamberA.size(), 2);
    EXPECT_EQ(chamberA.first(), 0);
    // The chamber's pages are consecutive; for example, pages 0 and 1 give 1 = 0 + 2 - 1.
    EXPECT_EQ(chamberA.last(), chamberA.first() + chamberA.size() - 1);
    // Chamber 02 starts on the page right after chamber 01's last page and fits on that one page,
    // so the two chambers never share a page.
    EXPECT_EQ(chamberB, QList<int>{chamberA.last() + 1});
    // Page and group header again on every page of the chamber, the readings going on under
    // their headings on the second page, and the totals after the last reading.
    for (int page : chamberA) {
        // Each page of the chamber repeats the page title and the group header exactly once.
        EXPECT_EQ(countText(model, page, QStringLiteral("Registro de pH em Meias Carcaças")), 1);
        EXPECT_EQ(countText(model, page, QStringLiteral("Identificação dos Lotes:")), 1);
    }
    // Page 0 shows the readings heading twice, once per table column; the continuation page
    // repeats it at least once.
    EXPECT_EQ(countText(model, 0, QStringLiteral("Conforme Para")), 2);
    EXPECT_GE(countText(model, 1, QStringLiteral("Conforme Para")), 1);
    // The chamber's totals print only after its last reading, so they are first seen on its last
    // page.
    EXPECT_EQ(pagesWith(model, QStringLiteral("Total de Meias Carcaças")).first(), chamberA.last());
    // The final part has a page of its own, without a chamber header.
    const int last = model.pageCount() - 1;
    EXPECT_EQ(countText(model, last, QStringLiteral("Total Geral")), 1);
    EXPECT_EQ(countText(model, last, QStringLiteral("Identificação dos Lotes:")), 0);
}

// A second opening (502) of chamber 100 on the same day groups under one chamber header with one
// total, while each opening gets its own readings table.
TEST_F(ReportTemplateTest, ChamberOpenedTwicePrintsOneHeaderAndTwoTables) {
    fixture_.addOpening(502, 100, QStringLiteral("2024-03-04"), 0);
    addCarcasses(502, 20, 1);
    const engine::PageModel model = pages();
    const QList<int> chamberA = pagesWith(model, QStringLiteral("01 - Resfriamento A"));
    ASSERT_EQ(chamberA.size(), 1);
    EXPECT_EQ(countText(model, chamberA.first(), QStringLiteral("01 - Resfriamento A")), 1);
    EXPECT_EQ(countText(model, chamberA.first(), QStringLiteral("Conforme Para")), 2);
    EXPECT_EQ(countText(model, chamberA.first(), QStringLiteral("Total de Meias Carcaças")), 1);
}

TEST_F(ReportTemplateTest, AnEvenCountOfReadingsPrintsAWholeNumberOfCarcasses) {
    // Four readings in opening 500 and two in 501: 2 and 1 carcasses, without a decimal part.
    const engine::PageModel model = pages();
    QStringList counts;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const engine::PageItem& item : itemsOf(model, page, ItemKind::Text)) {
            // An exact position match picks the carcass-count field out of all the texts. Four
            // readings / 2 = 2 and two readings / 2 = 1, printed with no ",0".
            if (item.x == mm(kMargin + 245.8)) // ppDBText17, the number of carcasses
                counts.append(item.text);
        }
    }
    EXPECT_EQ(counts, (QStringList{"2", "1"}));
}

TEST_F(ReportTemplateTest, LotZeroPrintsBlankAndAOneSidedCarcassCountsHalf) {
    // A lot numbered 0 whose only carcass was read on one side: one reading halved is 0.5 (the
    // division never truncates), so the count of carcasses prints "0,5", not blank.
    fixture_.exec(QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA,"
                                 " ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA)"
                                 " VALUES (1003, 0, 1, '2024-03-05 00:00:00', 1)"));
    fixture_.addOpening(510, 100, QStringLiteral("2024-03-05"), 0);
    fixture_.addCarcass(30, 1003, 1, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("1"),
                        QStringLiteral("NULL"), QStringLiteral("NULL"), 510, 5.6, 5.7);
    // Removing side B leaves carcass 30 with one reading, so the count is 1 / 2, printed with the
    // decimal comma.
    fixture_.exec(QStringLiteral("DELETE FROM HISTORICO_ABERTURA_CAMARA_ITEM WHERE"
                                 " ID_HISTORICO_ABERTURA_CAMARA = 510 AND BANDA = 2"));
    report_ph::ReportParameters parameters = defaults();
    parameters.slaughterDate = QDate(2024, 3, 5);
    const engine::PageModel model = pages(parameters);
    int lotTexts = 0;
    bool countSeen = false;
    for (const engine::PageItem& item : itemsOf(model, 0, ItemKind::Text)) {
        if (item.x == mm(kMargin + 245.8)) { // ppDBText17, the number of carcasses
            EXPECT_EQ(item.text, QStringLiteral("0,5"));
            countSeen = true;
        }
        // The lot list holds the texts right of 231.5 mm and between 9.8 and 21.7 mm below the
        // header frame's top at 47.6 mm; there, lot 0 prints as an empty text rather than "0".
        if (item.x >= mm(kMargin + 231.5) && item.y > mm(kMargin + 47.6 + 9.8) &&
            item.y < mm(kMargin + 47.6 + 21.7)) { // the lot list
            EXPECT_EQ(item.text, QString()) << "lot list shows " << item.text.toStdString();
            ++lotTexts;
        }
    }
    EXPECT_TRUE(countSeen);
    // Exactly one lot cell exists, and it is blank.
    EXPECT_EQ(lotTexts, 1);
    // The readings table prints the lot as it is.
    EXPECT_EQ(countText(model, 0, QStringLiteral("0")), 1);
}

TEST_F(ReportTemplateTest, ThreeDigitLotNumbersPrintWholeInTheLotList) {
    // Lots 117 and 8 of one opening: "117" (about 4.1 mm at 7 pt) is not cut, and both numbers end
    // 4.0 mm into their columns, where the template puts the right edge of a lot number.
    fixture_.exec(QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA,"
                                 " ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA) VALUES"
                                 " (1117, 117, 1, '2024-03-05 00:00:00', 1),"
                                 " (1008, 8, 1, '2024-03-05 00:00:00', 1)"));
    // Opening 510 on 5 March holds only these two carcasses, one from each lot.
    fixture_.addOpening(510, 100, QStringLiteral("2024-03-05"), 0);
    fixture_.addCarcass(30, 1117, 1, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("1"),
                        QStringLiteral("NULL"), QStringLiteral("NULL"), 510, 5.6, 5.7);
    fixture_.addCarcass(31, 1008, 2, QStringLiteral("2"), QStringLiteral("EX"), QStringLiteral("1"),
                        QStringLiteral("NULL"), QStringLiteral("NULL"), 510, 5.6, 5.7);
    report_ph::ReportParameters parameters = defaults();
    parameters.slaughterDate = QDate(2024, 3, 5);
    const engine::PageModel model = pages(parameters);
    QStringList lots;
    for (const engine::PageItem& item : itemsOf(model, 0, ItemKind::Text)) {
        // The search starts 1 mm left of the list, so a number that spread leftwards would still
        // be caught.
        if (item.x >= mm(kMargin + 231.5 - 1.0) && item.y > mm(kMargin + 47.6 + 9.8) &&
            item.y < mm(kMargin + 47.6 + 21.7)) { // the lot list
            lots << item.text;
            EXPECT_FALSE(item.clip) << item.text.toStdString() << " is cut";
            // The text never starts left of its box, so nothing spills past the cell's left edge.
            EXPECT_GE(item.textLeft, item.x) << item.text.toStdString();
            const int column = static_cast<int>(lots.size()) - 1;
            // Columns step 5.6 mm from a first column 3.8 mm into the list, and each number ends
            // 4.0 mm into its column; for example, column 1 ends at 231.5 + 3.8 + 5.6 + 4.0 =
            // 244.9 mm.
            EXPECT_EQ(item.x + item.width, mm(kMargin + 231.5 + 3.8 + 5.6 * column + 4.0))
                << item.text.toStdString();
        }
    }
    // Lot 8 prints first even though carcass 30 of lot 117 comes first by sequence.
    EXPECT_EQ(lots, (QStringList{QStringLiteral("8"), QStringLiteral("117")}));
}

// The same report object runs once with the collection times and once without them.
TEST_F(ReportTemplateTest, CollectionTimesOnAndOff) {
    const engine::PageModel shown = pages();
    report_ph::ReportParameters parameters = defaults();
    parameters.printCollectionTimes = false;
    const engine::PageModel hidden = pages(parameters);
    // Each label and value of the collection block appears once when shown and never when hidden.
    for (const char* text : {"Data Início Coleta:", "Data Final Coleta:", "Total Horas:", "12:30",
                             "05/03/2024 08:00:00", "05/03/2024 08:25:00"}) {
        EXPECT_EQ(countText(shown, 0, QString::fromUtf8(text)), 1) << text;
        EXPECT_EQ(countText(hidden, 0, QString::fromUtf8(text)), 0) << text;
    }
    // The header is 21.7 mm high, or 13.2 mm stretched by the lot list below it (one row of
    // 4.8 mm from 9.8 mm down): the readings start that much higher.
    const engine::Length withoutTimes = std::max(engine::inches(0.5208), mm(9.8 + 4.8));
    const engine::PageItem* lowered = findText(shown, 0, QStringLiteral("Conforme Para"));
    const engine::PageItem* raised = findText(hidden, 0, QStringLiteral("Conforme Para"));
    ASSERT_NE(lowered, nullptr);
    ASSERT_NE(raised, nullptr);
    // The readings move up by exactly the height lost: 0.8542 in (about 21.7 mm) minus 14.6 mm.
    EXPECT_EQ(lowered->y - raised->y, engine::inches(0.8542) - withoutTimes);
    // The frame around the header follows its height.
    const auto headerFrame = [](const engine::PageModel& model) {
        for (const engine::PageItem& box : itemsOf(model, 0, ItemKind::Box)) {
            // The header frame is the 284.3 mm wide box at the header's top; -1 stands for no
            // match, so a missing frame fails both checks.
            if (box.width == mm(284.3) && box.y == mm(kMargin + 47.6))
                return box.height;
        }
        return engine::Length(-1);
    };
    EXPECT_EQ(headerFrame(shown), engine::inches(0.8542));
    EXPECT_EQ(headerFrame(hidden), withoutTimes);
}

TEST_F(ReportTemplateTest, ReadingWithAnomaliesHasARedVerdictCell) {
    // Reason 7 recorded against carcass 2, side A.
    addAnomaly(1, 2, QStringLiteral("A"), 7); // carcass 2, side A
    const engine::PageModel model = pages();
    QList<QRgb> fills;
    for (const engine::PageItem& box : itemsOf(model, 0, ItemKind::Box)) {
        // Row frames are picked out by their size; only the row of the reading with an anomaly is
        // filled red, the others white.
        if (box.width == mm(55.8) && box.height == mm(3.7)) // the row frame fills its row
            fills << box.fill;
    }
    // Four readings in chamber 01: carcass 1 A and B, carcass 2 A (red) and B.
    EXPECT_EQ(fills,
              (QList<QRgb>{engine::kWhite, engine::kWhite, qRgb(255, 0, 0), engine::kWhite}));
    QList<QRgb> verdictColours;
    for (const engine::PageItem& text : itemsOf(model, 0, ItemKind::Text)) {
        // Verdict texts in 6 pt print white on the red row and black on the others.
        if (text.text == QLatin1String("DESCLASSIFICADA GRAXARIA") && text.font != 0 &&
            model.fonts[text.font].fontSpec.pointSize == 6)
            verdictColours << text.color;
    }
    EXPECT_EQ(verdictColours,
              (QList<QRgb>{engine::kBlack, engine::kBlack, engine::kWhite, engine::kBlack}));
    // The reason code appears as text exactly once on the page.
    EXPECT_EQ(countText(model, 0, QStringLiteral("7")), 1);
}

// Anomaly texts that are empty or only whitespace (spaces, tabs) count as none; any other content,
// even padded, counts.
TEST(ReadingHasAnomalies, BlanksOnlyCountAsNone) {
    const struct {
        const char* anomalias;
        bool expected;
    } cases[] = {{"", false}, {"   ", false}, {"\t ", false}, {"7", true}, {" 3,9 ", true}};
    for (const auto& c : cases)
        EXPECT_EQ(report_ph::readingHasAnomalies(QString::fromLatin1(c.anomalias)), c.expected)
            << '"' << c.anomalias << '"';
}

TEST_F(ReportTemplateTest, SignaturesOnEveryPageOrOnTheLastOnlyRunAfterRun) {
    report_ph::ReportParameters everyPage = defaults();
    report_ph::ReportParameters lastPage = defaults();
    lastPage.signaturesOnLastPageOnly = true;
    // One report object, runs alternating the two modes.
    for (const auto* parameters : {&lastPage, &everyPage, &lastPage}) {
        const engine::PageModel model = pages(*parameters);
        ASSERT_EQ(model.pageCount(), 3);
        // Last-page-only gives just index 2 of the three pages; otherwise all three pages carry
        // the signatures.
        const QList<int> expected =
            parameters->signaturesOnLastPageOnly ? QList<int>{2} : QList<int>{0, 1, 2};
        EXPECT_EQ(pagesWith(model, kSignature), expected);
        EXPECT_EQ(pagesWith(model, QStringLiteral("Garantia de Qualidade")), expected);
        EXPECT_EQ(pagesWith(model, QStringLiteral("Supervisor de Qualidade")), expected);
        // The footer keeps its place: page numbers and the user print on every page.
        EXPECT_EQ(pagesWith(model, QStringLiteral("QUALIDADE")), (QList<int>{0, 1, 2}));
        EXPECT_EQ(countText(model, 2, QStringLiteral("Página 3 de 3")), 1);
    }
}

// ResponsavelDoSetor replaces the middle title "Supervisor de Qualidade" on every page, while the
// two other titles stay.
TEST_F(ReportTemplateTest, ResponsavelDoSetorTitlesTheMiddleSignature) {
    report_ph::ReportParameters parameters = defaults();
    parameters.signatureItem = report_ph::ResponsavelDoSetor;
    const engine::PageModel model = pages(parameters);
    EXPECT_EQ(pagesWith(model, QStringLiteral("Responsável do Setor")), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(pagesWith(model, QStringLiteral("Supervisor de Qualidade")).isEmpty());
    EXPECT_EQ(pagesWith(model, kSignature), (QList<int>{0, 1, 2}));
    EXPECT_EQ(pagesWith(model, QStringLiteral("Garantia de Qualidade")), (QList<int>{0, 1, 2}));
    const engine::PageItem* title = findText(model, 0, QStringLiteral("Responsável do Setor"));
    ASSERT_NE(title, nullptr);
    // The title's box has a fixed size, so its left edge does not depend on the text's length.
    EXPECT_EQ(title->x, mm(kMargin + 113.0)); // fixed size, centred in its box
}

// The company's DATA_EMISSAO_RELATORIO decides whether the emission date prints: only 1 shows it,
// while 0, NULL and a missing PARAMETROS row hide it.
TEST_F(ReportTemplateTest, EmissionDateFollowsTheCompanysParameter) {
    const struct {
        const char* statement;
        bool shown;
    } cases[] = {
        {"UPDATE PARAMETROS SET DATA_EMISSAO_RELATORIO = 1", true},
        {"UPDATE PARAMETROS SET DATA_EMISSAO_RELATORIO = 0", false},
        {"UPDATE PARAMETROS SET DATA_EMISSAO_RELATORIO = NULL", false},
        {"DELETE FROM PARAMETROS", false},
    };
    for (const auto& c : cases) {
        // The table changes before each run, and pages() reads the switch anew every time, so the
        // same report object follows each case.
        fixture_.exec(QString::fromLatin1(c.statement));
        const engine::PageModel model = pages();
        // Shown means the date is on every page; hidden means it is on none.
        const int expected = c.shown ? model.pageCount() : 0;
        EXPECT_EQ(pagesWith(model, QStringLiteral("Emissão:")).size(), expected) << c.statement;
        EXPECT_EQ(pagesWith(model, QStringLiteral("06/03/2024")).size(), expected) << c.statement;
        // Page numbering and the user print do not depend on the switch.
        EXPECT_EQ(pagesWith(model, QStringLiteral("Página 1 de 3")), QList<int>{0});
        EXPECT_EQ(pagesWith(model, QStringLiteral("QUALIDADE")).size(), model.pageCount());
    }
}

// With the third chamber, UE appears both with and without maturation. The legend keeps one line
// per destination and maturation state, and the last-page-only mode, which collects over two
// passes, must not duplicate lines.
TEST_F(ReportTemplateTest, GeneralLegendHoldsEachDestinationOncePerMaturationState) {
    addThirdChamber(); // UE printed again without maturation, with the same range
    report_ph::ReportParameters lastPage = defaults();
    lastPage.signaturesOnLastPageOnly = true; // two passes collect twice
    for (const auto& parameters : {defaults(), lastPage}) {
        const engine::PageModel model = pages(parameters);
        const int last = model.pageCount() - 1;
        QStringList legend;
        const QStringList texts = pageTexts(model, last);
        // Legend entries follow the "PH" heading as description/range pairs, read two texts at a
        // time until the signatures or the reasons block begins.
        for (qsizetype i = texts.indexOf(QStringLiteral("PH")) + 1; i + 1 < texts.size(); i += 2) {
            if (texts[i] == kSignature || texts[i] == QLatin1String("Motivo Desclassificações"))
                break;
            legend << texts[i] + QStringLiteral(" | ") + texts[i + 1];
        }
        // Each destination and state appears once, in description order, with ranges printed using
        // decimal commas.
        EXPECT_EQ(legend,
                  (QStringList{
                      QStringLiteral("CHI - China com Maturação | <= 6,20"),
                      QStringLiteral("RU - Russia sem Maturação | >= 5,40"),
                      QStringLiteral("UE - Uniao Europeia com Maturação | >= 5,60 E <= 6,10"),
                      QStringLiteral("UE - Uniao Europeia sem Maturação | >= 5,50 E <= 5,80"),
                  }));
    }
}

// Without anomalies the reasons block is absent, yet the grand total still prints on the last
// page.
TEST_F(ReportTemplateTest, DisqualificationReasonsOnlyWhenThereAreAny) {
    const engine::PageModel without = pages();
    EXPECT_TRUE(pagesWith(without, QStringLiteral("Motivo Desclassificações")).isEmpty());
    EXPECT_EQ(countText(without, without.pageCount() - 1, QStringLiteral("Total Geral")), 1);

    // Reason 3 on both sides of carcass 1, and reason 9 on side B of carcass 3.
    addAnomaly(1, 1, QStringLiteral("A"), 3);
    addAnomaly(2, 1, QStringLiteral("B"), 3);
    addAnomaly(3, 3, QStringLiteral("B"), 9);
    const engine::PageModel with = pages();
    const int last = with.pageCount() - 1;
    EXPECT_EQ(countText(with, last, QStringLiteral("Motivo Desclassificações")), 1);
    const QStringList texts = pageTexts(with, last);
    // The search for "Quantidade" starts from the block's title, so a heading of the same name
    // earlier on the page is not matched.
    const qsizetype reasons = texts.indexOf(
        QStringLiteral("Quantidade"), texts.indexOf(QStringLiteral("Motivo Desclassificações")));
    // Each reason prints as code, description and count, with reason 3 counted twice, followed by
    // the total 2 + 1 = 3.
    EXPECT_EQ(texts.mid(reasons + 1, 8),
              (QStringList{QStringLiteral("3"), QStringLiteral("Hematoma"), QStringLiteral("2"),
                           QStringLiteral("9"), QStringLiteral("Abscesso"), QStringLiteral("1"),
                           QStringLiteral("Total"), QStringLiteral("3")}));
}

TEST_F(ReportTemplateTest, ReadingRowsShowThePhWithTwoDecimalsAndWrapLongTexts) {
    const QString verdict = QStringLiteral(
        "DESCLASSIFICADA GRAXARIA POR CONTUSÕES EXTENSAS NO TRASEIRO E NO DIANTEIRO");
    // Type 2's reason becomes a text far wider than the verdict cell.
    fixture_.exec(QStringLiteral("UPDATE TIPIFICACAO_GADO SET MOTIVO_DESCLASSIFICACAO = '%1'"
                                 " WHERE ID_TIPIFICACAO_GADO = 2")
                      .arg(verdict));
    // The day of carcass 1, read on both sides: wider than its 19.6 mm cell.
    fixture_.exec(QStringLiteral("UPDATE DIA SET NUMERO_DIA = 'WWWWWWW WWWWWWW' WHERE ID_DIA = 1"));
    const engine::PageModel model = pages();
    // The first table column of chamber 01: its day, pH and verdict (54.2 mm wide) cells.
    const engine::Length dayLeft = mm(kMargin + 39.3);
    const engine::Length phLeft = mm(kMargin + 61.7);
    const engine::Length verdictLeft = mm(kMargin + 69.5);
    QStringList phs;
    QList<engine::Length> rowTops;
    QStringList verdictLines;
    QStringList dayLines;
    for (const engine::PageItem& item : itemsOf(model, 0, ItemKind::Text)) {
        if (item.x == phLeft) {
            phs << item.text;
            rowTops << item.y;
        } else if (item.x == verdictLeft) {
            // Wrapped lines stay within the 54.2 mm cell and are never cut.
            EXPECT_LE(item.width, mm(54.2));
            EXPECT_FALSE(item.clip) << item.text.toStdString();
            verdictLines << item.text;
        } else if (item.x == dayLeft) {
            dayLines << item.text;
        }
    }
    // The pH prints with two decimals and a decimal comma, so 5.6 shows as "5,60".
    EXPECT_EQ(phs, (QStringList{"5,60", "5,70", "5,90", "6,00"}));
    // Every reading's verdict whole, over several lines; each row grows to hold them.
    ASSERT_EQ(rowTops.size(), 4);
    // All four readings carry the same verdict, so the lines split evenly among them; rejoined
    // with spaces, they give back the whole text.
    const qsizetype linesPerVerdict = verdictLines.size() / 4;
    EXPECT_GE(linesPerVerdict, 2);
    EXPECT_EQ(verdictLines.mid(0, linesPerVerdict).join(u' '), verdict);
    // The next row starts at least 2 mm lower per verdict line, so rows grow with their text.
    EXPECT_GE(rowTops[1] - rowTops[0], linesPerVerdict * mm(2.0));
    // The day text, wider than its 19.6 mm cell, breaks at its space into two lines for each of
    // carcass 1's two readings.
    EXPECT_EQ(dayLines.mid(0, 4), (QStringList{"WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW"}));
}

} // namespace
