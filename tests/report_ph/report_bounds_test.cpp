// The R10 report keeps to the printable area with long lists: an opening with hundreds of lots,
// filters of many values, and the page numbers and readings table at the right margin.
#include "engine/printable_area.h"
#include "engine/units.h"
#include "report_run_fixture.h"

#include <QSet>

using namespace template_test;
using engine::ItemKind;
using engine::mm;

namespace {

constexpr double kMargin = 6.35;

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

// The texts of the lot list: 7 pt regular numbers.
QSet<QString> lotListNumbers(const engine::PageModel& model) {
    QSet<QString> numbers;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const engine::PageItem& item : itemsOf(model, page, ItemKind::Text)) {
            const engine::FontSpec& font = model.fonts[item.font].fontSpec;
            if (font.pointSize == 7 && !font.bold && item.text.toInt() > 0)
                numbers.insert(item.text);
        }
    }
    return numbers;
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
    // Taller than a page body, the chamber header prints once, across two pages.
    EXPECT_EQ(pagesWith(model, QStringLiteral("Identificação dos Lotes:")).size(), 2)
        << "one for each chamber";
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
