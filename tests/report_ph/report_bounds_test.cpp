// The R10 report keeps to the printable area with long lists: an opening with hundreds of lots,
// filters of many values, and the page numbers and readings table at the right margin.
#include "engine/printable_area.h"
#include "engine/text_fit.h"
#include "engine/units.h"
#include "report_run_fixture.h"

#include <QRegularExpression>
#include <QSet>

using namespace template_test;
using engine::ItemKind;
using engine::mm;

namespace {

class ReportBoundsTest : public ReportRunTest {
protected:
    // `count` lots of line 10's company on 2024-03-04, numbered from `firstSequence`, each with
    // one carcass (ids from 100) read on both sides in opening 500; written in one transaction.
    void addLotsOfOneCarcass(int count, int firstSequence) {
        QString script = QStringLiteral("BEGIN;");
        for (int i = 0; i < count; ++i) {
            script += QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA,"
                                     " ID_DESTINO_ABATE, DATA, CODIGO_EMPRESA) VALUES"
                                     " (%1, %2, 1, '2024-03-04 00:00:00', 1);"
                                     "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE,"
                                     " ID_DIA, SEQUENCIA_ABATE, NUMERO_BRINCO,"
                                     " RESULTADO_CLASSIFICACAO, ID_TIPIFICACAO, CODIGO_EMPRESA,"
                                     " ID_LINHA_PRODUCAO) VALUES (%3, %1, 1, %3, 'BR%3', 'EX', 1,"
                                     " 1, 10);")
                          .arg(2000 + i)
                          .arg(firstSequence + i)
                          .arg(100 + i);
        }
        for (int side = 1; side <= 2; ++side) {
            script += QStringLiteral("INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM SELECT"
                                     " R.ID_REGISTRO_ABATE * 10 + %1, 500, R.ID_REGISTRO_ABATE, %1,"
                                     " 5.6, R.RESULTADO_CLASSIFICACAO, L.ID_DESTINO_ABATE"
                                     " FROM REGISTRO_ABATE R JOIN LOTE_ABATE L"
                                     " ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
                                     " WHERE R.ID_LOTE_ABATE >= 2000;")
                          .arg(side);
        }
        fixture_.exec(script + QStringLiteral("COMMIT;"));
    }
};

// The texts of the lot list on one page: 7 pt regular numbers right of 231 mm.
QSet<QString> lotListNumbers(const engine::PageModel& model, int page) {
    QSet<QString> numbers;
    for (const engine::PageItem& item : itemsOf(model, page, ItemKind::Text)) {
        const engine::FontSpec& font = model.fonts[item.font].fontSpec;
        if (font.pointSize == 7 && !font.bold && item.text.toInt() > 0 &&
            item.x > mm(kMargin + 231.0))
            numbers.insert(item.text);
    }
    return numbers;
}

QSet<QString> lotListNumbers(const engine::PageModel& model) {
    QSet<QString> numbers;
    for (int page = 0; page < model.pageCount(); ++page)
        numbers.unite(lotListNumbers(model, page));
    return numbers;
}

// The point sizes `text` prints in, on any page.
QSet<double> sizesOf(const engine::PageModel& model, const QString& text) {
    QSet<double> sizes;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const engine::PageItem& item : itemsOf(model, page, ItemKind::Text)) {
            if (item.text == text)
                sizes.insert(model.fonts[item.font].fontSpec.pointSize);
        }
    }
    return sizes;
}

TEST_F(ReportBoundsTest, AnOpeningWithThreeHundredLotsPrintsEveryLotOnAFewPages) {
    addLotsOfOneCarcass(300, 101);

    const engine::PageModel model = pages();

    // 604 readings: about ten pages of readings after a chamber header of 43 rows of lots.
    EXPECT_LT(model.pageCount(), 20);
    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    const QSet<QString> lots = lotListNumbers(model);
    for (int sequence = 101; sequence <= 400; ++sequence)
        EXPECT_TRUE(lots.contains(QString::number(sequence))) << "lot " << sequence;
    EXPECT_EQ(engine::textsCutInTheirBoxes(model), QStringList());
    // The first page of chamber 01 lists every lot (43 rows, across two pages inside the header's
    // frame); each further page names the chamber again with two rows of lots and where the
    // whole list is. Every page that prints readings names its chamber.
    const QList<int> readingPages = pagesWith(model, QStringLiteral("SISBOV"));
    ASSERT_FALSE(readingPages.isEmpty());
    for (int page : readingPages) {
        const QString texts = joinedTexts(model, page);
        EXPECT_TRUE(texts.contains(QStringLiteral("|Câmara:|01 - Resfriamento A|")) ||
                    texts.contains(QStringLiteral("|Câmara:|02 - Resfriamento B|")))
            << "page " << page + 1 << ": " << texts.toStdString();
    }
    // 302 lots: the short list shows two rows of seven.
    const QList<int> shortLists =
        pagesWith(model, QStringLiteral("… (+288 lotes, lista completa na página 1)"));
    // 604 readings at 52 a page after the first two pages.
    EXPECT_GE(shortLists.size(), 10);
    // The last one holds the chamber's totals.
    for (int page : shortLists.mid(0, shortLists.size() - 1))
        EXPECT_TRUE(readingPages.contains(page)) << "page " << page + 1;
    for (int page : shortLists)
        EXPECT_EQ(lotListNumbers(model, page).size(), 14) << "page " << page + 1;
    // Pages that continue the chamber before its last one hold at least 28 readings.
    ASSERT_FALSE(shortLists.isEmpty());
    for (int page : shortLists.mid(0, shortLists.size() - 1)) {
        const int readings = countText(model, page, QStringLiteral("A")) +
                             countText(model, page, QStringLiteral("B"));
        EXPECT_GE(readings, 28) << "page " << page + 1;
    }
}

// Lot numbers of four to six digits (the host keeps six) print whole in the lot list and in the
// readings table, each as a text of its own, and no text of the report is cut.
TEST_F(ReportBoundsTest, LongLotNumbersPrintWhole) {
    fixture_.exec(QStringLiteral("UPDATE LOTE_ABATE SET SEQUENCIA = 100030 WHERE SEQUENCIA = 5;"
                                 "UPDATE LOTE_ABATE SET SEQUENCIA = 99999 WHERE SEQUENCIA = 9;"));
    addLotsOfOneCarcass(15, 999985);
    fixture_.exec(QStringLiteral("UPDATE LOTE_ABATE SET SEQUENCIA = SEQUENCIA - 998985"
                                 " WHERE SEQUENCIA BETWEEN 999985 AND 999987;"));

    const engine::PageModel model = pages();

    EXPECT_EQ(engine::textsCutInTheirBoxes(model), QStringList());
    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    const QSet<QString> lots = lotListNumbers(model);
    for (const QString& lot :
         {QStringLiteral("100030"), QStringLiteral("99999"), QStringLiteral("999999"),
          QStringLiteral("999990"), QStringLiteral("1000")})
        EXPECT_TRUE(lots.contains(lot)) << lot.toStdString();
    // In the lot list at 7 pt and, drawn smaller to fit, in the readings table.
    for (const QString& lot : {QStringLiteral("100030"), QStringLiteral("999999")}) {
        const QSet<double> sizes = sizesOf(model, lot);
        EXPECT_TRUE(sizes.contains(7.0)) << lot.toStdString();
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double size) {
            return size >= 4.5 && size < 6.0;
        })) << lot.toStdString();
    }
}

TEST_F(ReportBoundsTest, LongFiltersWrapInsideTheGrowingHeaderFrame) {
    QStringList lots;
    for (int lot = 1; lot <= 80; ++lot)
        lots << QString::number(lot);
    QStringList destinations{"UE", "RU", "CHI", "MI", "NA"};
    for (int code = 1; destinations.size() < 36; ++code)
        destinations << QStringLiteral("X%1").arg(code, 2, 10, QLatin1Char('0'));
    report_ph::ReportParameters parameters = defaults();
    parameters.lots = lots.join('\n');
    parameters.destinations = destinations.join('\n');

    const engine::PageModel model = pages(parameters);

    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    for (int page = 0; page < model.pageCount(); ++page) {
        const QString header = pageTexts(model, page).join(' ');
        EXPECT_TRUE(header.contains(lots.join(", "))) << "page " << page;
        EXPECT_TRUE(header.contains(destinations.join(", "))) << "page " << page;
    }
    // The filter frame grows to hold the wrapped lists and the rows under them; the chamber
    // header starts where it ends.
    const QList<engine::PageItem> boxes = itemsOf(model, 0, ItemKind::Box);
    const auto frame = std::find_if(boxes.begin(), boxes.end(), [](const engine::PageItem& box) {
        return box.y == mm(kMargin + 17.7) && box.width == mm(284.3);
    });
    ASSERT_NE(frame, boxes.end());
    EXPECT_GT(frame->height, mm(29.9));
    const engine::PageItem* situation = findText(model, 0, QStringLiteral("Situação:"));
    ASSERT_NE(situation, nullptr);
    EXPECT_LE(situation->y + situation->height, frame->y + frame->height);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const engine::PageItem& box) {
        return box.y == frame->y + frame->height && box.width == mm(284.3);
    })) << "no chamber header frame under the filter frame";
}

// Every lot of a day chosen as the filter: the page header shows two lines of it, ending in how
// many were left out, and the whole list prints once after the totals, costing at most a page.
TEST_F(ReportBoundsTest, EveryLotAsTheFilterKeepsThePageHeaderShort) {
    addLotsOfOneCarcass(300, 101);
    const int unfiltered = pages().pageCount();
    QStringList lots{QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("12")};
    for (int lot = 101; lot <= 400; ++lot)
        lots << QString::number(lot);
    report_ph::ReportParameters parameters = defaults();
    parameters.lots = lots.join('\n');

    const engine::PageModel model = pages(parameters);

    EXPECT_LE(model.pageCount(), unfiltered * 6 / 5);
    EXPECT_EQ(engine::textsCutInTheirBoxes(model), QStringList());
    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    const int last = model.pageCount() - 1;
    for (int page = 0; page < model.pageCount(); ++page) {
        QStringList lines;
        for (const engine::PageItem& item : itemsOf(model, page, ItemKind::Text)) {
            if (item.x == mm(kMargin + 28.0) && item.text.contains(QStringLiteral(", ")))
                lines << item.text;
        }
        if (page == last)
            continue;
        ASSERT_EQ(lines.size(), 2) << "page " << page + 1;
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("5, 9, 12, 101, ")));
        EXPECT_TRUE(
            lines.back().contains(QRegularExpression(QStringLiteral("\\d … \\(\\+\\d+\\)$"))))
            << lines.back().toStdString();
    }
    // The "Filtros" section on the last page: the whole list.
    const QString lastTexts = pageTexts(model, last).join(' ');
    EXPECT_TRUE(lastTexts.contains(QStringLiteral("Filtros"))) << lastTexts.toStdString();
    EXPECT_TRUE(lastTexts.contains(QStringLiteral("Total Geral")));
    EXPECT_GT(lastTexts.indexOf(QStringLiteral("Filtros")),
              lastTexts.indexOf(QStringLiteral("Total Geral")));
    EXPECT_TRUE(lastTexts.contains(lots.join(QStringLiteral(", "))));
}

// Without a shortened filter there is no "Filtros" section.
TEST_F(ReportBoundsTest, ShortFiltersPrintNoFilterSection) {
    report_ph::ReportParameters parameters = defaults();
    parameters.lots = QStringLiteral("5\n9");
    const engine::PageModel model = pages(parameters);
    EXPECT_TRUE(pagesWith(model, QStringLiteral("Filtros")).isEmpty());
    EXPECT_FALSE(pagesWith(model, QStringLiteral("5, 9")).isEmpty());
}

TEST_F(ReportBoundsTest, PageNumbersAndTheReadingsTableEndAtTheRightMargin) {
    addCarcasses(500, 10, 40); // 84 readings in chamber 01: the second table column is used
    const engine::PageModel model = pages();

    EXPECT_EQ(engine::itemsOutsidePrintableArea(model), QStringList());
    const engine::Length rightMargin = mm(kMargin + 284.3);
    const engine::PageItem* pages =
        findText(model, 0, QStringLiteral("Página 1 de %1").arg(model.pageCount()));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->x + pages->width, rightMargin);
    // The last heading cell of the second table column ends on the margin, as the header frames.
    engine::Length tableRight = 0;
    for (const engine::PageItem& box : itemsOf(model, 0, ItemKind::Box)) {
        if (box.height == mm(7.1))
            tableRight = std::max(tableRight, box.x + box.width);
    }
    EXPECT_EQ(tableRight, rightMargin);
}

} // namespace
