// The multi-selection search dialog driven as a user drives it, on a small host table.
#include "forms/dataset_table_model.h"
#include "forms/pesquisa_global7_report.h"
#include "forms/search_panel.h"
#include "modal_driver.h"
#include "search_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <ostream>

using forms::TF_PesquisaGlobal7Report;
using testing_support::ModalSteps;

namespace forms_test {
namespace {

// SITUACAO with its active flag, and without it.
const QString kWithFlag = QStringLiteral("SELECT 0 SEL, CODIGO, DESCRICAO, ATIVO FROM SITUACAO");
// Without an ATIVO column the dialog shows no active filter and paints every row black, as the
// test for a query without the flag checks.
const QString kWithoutFlag = QStringLiteral("SELECT 0 SEL, CODIGO, DESCRICAO FROM SITUACAO");
// Column 0 is the SEL tick column, so the code is the second view column; the ticks() helper reads
// column 0 and the colour helper reads this one.
constexpr int CodigoColumn = 1;

// Each test gets a fresh dialog on the fixture's session connection. Steps registered with
// ModalSteps before Open are expected to run while the dialog is shown; open() then checks that
// none timed out and, normally, that none is left pending.
class MultiSearchDialog : public SearchDialogTest {
protected:
    // Opens sql; every step given must have run unless the call may end by itself.
    std::optional<QStringList> open(ModalSteps& steps, const QString& sql, bool multiple = true,
                                    bool mayEndByItself = false) {
        // Open takes no arguments here, so the statement and the selection mode go in through
        // parametrosPesquisa before the call.
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multiple;
        // Open returns std::nullopt when the dialog is left without confirming or fails, and a
        // list (possibly empty) when it confirms.
        const std::optional<QStringList> chosen = dialog.Open();
        EXPECT_FALSE(steps.timedOut());
        // A call that confirms by itself, such as one whose first search finds a single row, can
        // end before its steps run, so pending steps are only an error when the caller says the
        // call cannot end that way.
        if (!mayEndByItself) {
            EXPECT_EQ(steps.pending(), 0);
        }
        return chosen;
    }
    // Viewport coordinates, used both as mouse positions and as the area to sample in a grabbed
    // image of the viewport.
    QRect cell(int row, int column) const { return dialog.cxGrid1->visualRect(index(row, column)); }
    QModelIndex index(int row, int column) const {
        return dialog.cxGrid1->model()->index(row, column);
    }
    // Ticks a row's check box with the keyboard, as the user would with Space.
    void tick(int row) {
        // Space toggles the check state of the current cell, so the current index must be on the
        // tick column for the key to tick the row.
        dialog.cxGrid1->setCurrentIndex(index(row, TF_PesquisaGlobal7Report::CheckColumn));
        QTest::keyClick(dialog.cxGrid1, Qt::Key_Space);
    }
    // A click, then the double click that the window system makes of a second click.
    void doubleClick(const QPoint& at) {
        // QTest::mouseClick sends only a press and a release. The double click event that a second
        // quick click produces is therefore built and sent by hand, with the same local point and
        // its global position.
        QWidget* viewport = dialog.cxGrid1->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                           Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &second);
    }
    QStringList ticks() const {
        // One "x" or "-" per row, from the check state of column 0, so a whole row of ticks
        // compares as one list.
        QStringList states;
        for (int row = 0; row < dialog.cxGrid1->model()->rowCount(); ++row)
            states.append(index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() ==
                                  Qt::Checked
                              ? QStringLiteral("x")
                              : QStringLiteral("-"));
        return states;
    }
    QStringList textColours() const {
        // Colours come from the model's ForegroundRole as #rrggbb names, so they compare with
        // QColor(...).name() and do not depend on painting.
        QStringList colours;
        for (int row = 0; row < dialog.cxGrid1->model()->rowCount(); ++row)
            colours.append(
                index(row, CodigoColumn).data(Qt::ForegroundRole).value<QColor>().name());
        return colours;
    }

    TF_PesquisaGlobal7Report dialog{session.connection};
};

// An empty list, not nullopt: confirming with nothing ticked is told apart from cancelling.
TEST_F(MultiSearchDialog, OkWithNothingTickedGivesAnEmptyList) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        // Clearing the word makes the search at showing match every row, so all four codes are
        // listed.
        dialog.Panel1->Word_Search->clear();
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "2", "3", "4"}));
        dialog.B_OK->click();
    });
    const auto chosen = open(steps, kWithoutFlag);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->isEmpty());
}

// Rows are ticked out of order (3, then 0). Double clicking row 1 ticks it and confirms, and the
// result comes back as 1, 2, 4, the order of the query, not the order of ticking.
TEST_F(MultiSearchDialog, DoubleClickTicksItsRowAndReturnsEveryTickedRowInQueryOrder) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        tick(3);
        tick(0);
        EXPECT_EQ(ticks(), (QStringList{"x", "-", "-", "x"}));
        dialog.cxGrid1->setCurrentIndex(index(1, CodigoColumn));
        doubleClick(cell(1, CodigoColumn).center());
    });
    EXPECT_EQ(open(steps, kWithoutFlag), (QStringList{"1", "2", "4"}));
}

// Row 1 is ticked and row 2 made current. Inverting {-,x,-,-} gives {x,-,x,x} without moving the
// current row. Clearing, selecting all and then unticking row 2 leaves codes 1, 2 and 4.
TEST_F(MultiSearchDialog, SelectAllClearAllAndInvert) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        tick(1);
        dialog.cxGrid1->setCurrentIndex(index(2, CodigoColumn));
        dialog.b_InverterSelecao->click();
        EXPECT_EQ(ticks(), (QStringList{"x", "-", "x", "x"}));
        EXPECT_EQ(dialog.cxGrid1->currentIndex().row(), 2);
        dialog.b_DesmarcarTodos->click();
        EXPECT_EQ(ticks(), (QStringList{"-", "-", "-", "-"}));
        dialog.b_SelecionarTodos->click();
        EXPECT_EQ(ticks(), (QStringList{"x", "x", "x", "x"}));
        tick(2);
        dialog.B_OK->click();
    });
    EXPECT_EQ(open(steps, kWithoutFlag), (QStringList{"1", "2", "4"}));
}

// In the host table only code 2 is inactive. With just "Ativos" checked, rows 1, 3 and 4 show and
// the query's last line adds the ATIVO = 1 condition. The ATIVO column stays hidden, so the
// headers are only the tick column, CODIGO and DESCRICAO.
TEST_F(MultiSearchDialog, ActiveFilterStartsWithActiveRowsAndDrawsInactiveOnesRed) {
    const QString black = QColor(Qt::black).name();
    const QString red = QColor(Qt::red).name();
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_TRUE(dialog.pnlAtivo->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.chkAtivos->isChecked());
        EXPECT_FALSE(dialog.chkInativos->isChecked());
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "3", "4"}));
        EXPECT_EQ(dialog.queryText().lines().last(), QStringLiteral(" AND \"ATIVO\" = 1 "));
        EXPECT_TRUE(dialog.cxGrid1->isColumnHidden(TF_PesquisaGlobal7Report::ActiveColumn));
        EXPECT_EQ(visibleHeaders(dialog.cxGrid1), (QStringList{"", "CODIGO", "DESCRICAO"}));

        // Adding the inactive rows brings code 2 back, and its text colour in the model becomes
        // red.
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "2", "3", "4"}));
        dialog.cxGrid1->setCurrentIndex(index(3, CodigoColumn));
        EXPECT_EQ(textColours(), (QStringList{black, red, black, black}));

        // Unchecking "Ativos" leaves only the single inactive row. Unlike the one-row case when
        // the dialog opens, this search does not confirm.
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"2"}));
        EXPECT_TRUE(dialog.isVisible()) << "a filter box's search never confirms";
        // With both boxes unchecked the grid keeps its last rows and the one message checked after
        // Open is shown.
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"2"}));
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithFlag), std::nullopt);
    EXPECT_EQ(steps.messages,
              QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
}

// Highlight colours are set for the Active and the Inactive groups, so the current row keeps its
// look when the grid loses focus. SelectRows makes the whole row current, not one cell.
TEST_F(MultiSearchDialog, SelectedRowIsWhiteOnDarkBlue) {
    const QPalette palette = dialog.cxGrid1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(palette.color(group, QPalette::Highlight), QColor(10, 36, 106));
        EXPECT_EQ(palette.color(group, QPalette::HighlightedText), QColor(Qt::white));
    }
    EXPECT_EQ(dialog.cxGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
}

// Marks a selected item its own way, as native themes do: the item keeps its background, its text
// keeps its normal colour, and a light frame goes round it. Only colours given to every cell of
// the row itself show the current row as the dialog wants it.
class OwnSelectionStyle : public QProxyStyle {
public:
    // Wraps Fusion, so everything except a selected item is painted exactly as Fusion paints it.
    OwnSelectionStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != CE_ItemViewItem || item == nullptr || !(item->state & State_Selected)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A copy of the option without State_Selected makes the base style paint the item as if it
        // were unselected. The frame is then drawn on top. The rect is shrunk by one pixel on the
        // right and bottom because a one-pixel outline of a QRect reaches one pixel past its size.
        QStyleOptionViewItem unselected(*item);
        unselected.state &= ~State_Selected;
        QProxyStyle::drawControl(element, &unselected, painter, widget);
        painter->setPen(QColor(153, 209, 255));
        painter->drawRect(item->rect.adjusted(0, 0, -1, -1));
    }
};

// Fusion and Windows shade a selection from the palette. OwnSelection ignores the palette, like a
// native theme.
enum class Look { Fusion, Windows, OwnSelection };

struct CurrentRowCase {
    const char* name;
    Look look;
    int row; // with active and inactive rows shown: 0 "Um" (black text), 1 "Dois" (red)
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const CurrentRowCase& c, std::ostream* out) {
    *out << c.name;
}

// Ownership passes to the caller. QStyleFactory::create gives nullptr for a style it does not
// know, which the test rejects before using the pointer.
std::unique_ptr<QStyle> styleOf(Look look) {
    switch (look) {
    case Look::Fusion:
        return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    case Look::Windows:
        return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Windows")));
    case Look::OwnSelection:
        break;
    }
    return std::make_unique<OwnSelectionStyle>();
}

// What a painted cell is made of, pixel by pixel, away from its grid lines. A style may shade the
// current cell (Fusion's gradient), and text is smoothed into the background: white text on the
// dark blue blends towards white in every channel, black text towards black, red text towards red.
struct CellPixels {
    // Counts of pixels judged dark blue, white, black or red. A pixel matching none of them counts
    // only in total.
    int darkBlue = 0;
    int white = 0;
    int black = 0;
    int red = 0;
    int total = 0;
};

// A tolerance of 16 per channel absorbs the small shading a style adds to the selection colour.
bool near(int value, int target) {
    return std::abs(value - target) <= 16;
}

// Two pixels are skipped on every side: the loops start at left+2 and stop before right-1, where
// right is left+width-1. The tests are tried in order. With the dark blue at (10,36,106), white
// text blended halfway gives about (132,145,180) and counts as white. Black text blended gives
// about (5,18,53); green is 18 away from 36, so it is not dark blue and counts as black.
CellPixels pixelsOf(const QImage& painted, const QRect& cell) {
    const QColor blue = TF_PesquisaGlobal7Report::SelectedRowBackground;
    CellPixels pixels;
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            ++pixels.total;
            if (near(pixel.red(), blue.red()) && near(pixel.green(), blue.green()) &&
                near(pixel.blue(), blue.blue()))
                ++pixels.darkBlue;
            else if (pixel.red() > 120 && pixel.green() > 120 && pixel.blue() > 150)
                ++pixels.white;
            else if (pixel.red() > pixel.blue() + 20)
                ++pixels.red;
            else if (pixel.blue() < 80 && pixel.green() < 80 && pixel.red() < 80)
                ++pixels.black;
        }
    }
    return pixels;
}

// The CurrentRow cases run the same dialog fixture once for each style and row.
class CurrentRow : public MultiSearchDialog,
                   public ::testing::WithParamInterface<CurrentRowCase> {};

// The current row is white text on dark blue, whatever the style and whatever the row's own text
// colour; the other rows keep theirs.
TEST_P(CurrentRow, IsPaintedWhiteOnDarkBlue) {
    // The style is owned by this test body and set on the grid only, so it has to be taken off
    // again before the body ends.
    const CurrentRowCase& c = GetParam();
    const std::unique_ptr<QStyle> style = styleOf(c.look);
    ASSERT_TRUE(style);
    ModalSteps steps;
    steps.when(&dialog, [&] {
        // Showing inactive rows too puts the red row "Dois" at index 1, next to black rows.
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        ASSERT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "2", "3", "4"}));
        dialog.cxGrid1->setStyle(style.get());
        // With the grid focused, the current row is painted the way it is during normal use.
        dialog.cxGrid1->setFocus();
        dialog.cxGrid1->setCurrentIndex(index(c.row, CodigoColumn));
        // The model still reports the row's own colour: white on dark blue has to come from
        // painting the current row, not from changing its data.
        const QString ownColour = c.row == 1 ? QColor(Qt::red).name() : QColor(Qt::black).name();
        EXPECT_EQ(textColours().at(c.row), ownColour);
        const QImage painted = dialog.cxGrid1->viewport()->grab().toImage();
        for (const int column : {CodigoColumn, CodigoColumn + 1}) {
            const CellPixels current = pixelsOf(painted, cell(c.row, column));
            // More than half dark blue, some white text, and no trace of the row's own black or
            // red text, in both the code and the description cell.
            EXPECT_GT(current.darkBlue, current.total / 2) << "column " << column;
            EXPECT_GT(current.white, 0) << "no white text in column " << column;
            EXPECT_EQ(current.black + current.red, 0) << "the row's own text colour shows";
            // Row 2 (code 3, active, black) is compared when row 0 is current, and row 0
            // otherwise, so the row checked is always a black, non-current one.
            const CellPixels other = pixelsOf(painted, cell(c.row == 0 ? 2 : 0, column));
            EXPECT_EQ(other.darkBlue, 0) << "another row painted as the current one";
            EXPECT_GT(other.black, 0) << "another row lost its black text";
        }
        // The dialog is a fixture member and outlives the style destroyed at the end of the test
        // body, so the grid must not keep a pointer to it.
        dialog.cxGrid1->setStyle(nullptr);
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithFlag), std::nullopt);
}

// Six cases: each of the three looks with a black row and with the red row. The name field becomes
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    Styles, CurrentRow,
    ::testing::Values(CurrentRowCase{"fusionBlackRow", Look::Fusion, 0},
                      CurrentRowCase{"fusionRedRow", Look::Fusion, 1},
                      CurrentRowCase{"windowsBlackRow", Look::Windows, 0},
                      CurrentRowCase{"windowsRedRow", Look::Windows, 1},
                      CurrentRowCase{"ownSelectionBlackRow", Look::OwnSelection, 0},
                      CurrentRowCase{"ownSelectionRedRow", Look::OwnSelection, 1}),
    [](const ::testing::TestParamInfo<CurrentRowCase>& param) { return param.param.name; });

TEST_F(MultiSearchDialog, AQueryWithoutTheActiveFlagHasNoFilterAndAllRowsBlack) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_FALSE(dialog.pnlAtivo->isVisibleTo(&dialog));
        const QString black = QColor(Qt::black).name();
        EXPECT_EQ(textColours(), (QStringList{black, black, black, black}));
        // Without the flag nothing is appended after the ORDER BY placeholder line.
        EXPECT_EQ(dialog.queryText().lines().last(), QStringLiteral("/* Clausula ORDER BY */"));
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithoutFlag), std::nullopt);
}

// Of the four columns SEL, CODIGO, DESCRICAO and ATIVO, only CODIGO and DESCRICAO are offered for
// searching. DESCRICAO with "Contendo" is preselected, and the code column stretches.
TEST_F(MultiSearchDialog, FourColumnsOfferCodeAndDescriptionWithDescriptionAndContendo) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        QStringList searchColumns;
        for (int i = 0; i < dialog.Panel1->ComboBox1->count(); ++i)
            searchColumns.append(dialog.Panel1->ComboBox1->itemText(i));
        EXPECT_EQ(searchColumns, (QStringList{"CODIGO", "DESCRICAO"}));
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("DESCRICAO"));
        EXPECT_EQ(dialog.Panel1->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(dialog.cxGrid1->horizontalHeader()->sectionResizeMode(CodigoColumn),
                  QHeaderView::Stretch);
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithFlag), std::nullopt);
}

// The same dialog is opened three times. Headers have to be rebuilt on each call, so the third
// call must lose DEZ and LETRA from the second. With more than three visible headers the code
// column is Interactive instead of Stretch.
TEST_F(MultiSearchDialog, EachCallShowsExactlyItsOwnColumns) {
    const QString five =
        QStringLiteral("SELECT 0 SEL, CODIGO, DESCRICAO, CODIGO * 10 DEZ, 'x' LETRA FROM SITUACAO");
    const QList<std::pair<QString, QStringList>> calls{
        {kWithoutFlag, {"", "CODIGO", "DESCRICAO"}},
        {five, {"", "CODIGO", "DESCRICAO", "DEZ", "LETRA"}},
        {kWithoutFlag, {"", "CODIGO", "DESCRICAO"}}};
    for (const auto& [sql, headers] : calls) {
        ModalSteps steps;
        steps.when(&dialog, [&] {
            EXPECT_EQ(visibleHeaders(dialog.cxGrid1), headers);
            EXPECT_EQ(dialog.cxGrid1->horizontalHeader()->sectionResizeMode(CodigoColumn),
                      headers.size() > 3 ? QHeaderView::Interactive : QHeaderView::Stretch);
            dialog.reject();
        });
        EXPECT_EQ(open(steps, sql), std::nullopt);
    }
}

TEST_F(MultiSearchDialog, CancelCloseBoxAndEscReturnNothingAndResetTheParameters) {
    // The three ways out share one check: each returns nullopt and leaves parametrosPesquisa at
    // its defaults.
    const QList<std::pair<const char*, std::function<void()>>> ways{
        {"cancel", [&] { dialog.B_Cancela->click(); }},
        {"close box", [&] { dialog.close(); }},
        {"Esc", [&] { QTest::keyClick(dialog.cxGrid1, Qt::Key_Escape); }}};
    for (const auto& [way, leave] : ways) {
        ModalSteps steps;
        steps.when(&dialog, leave);
        // Non-default values, including a bound :limite of 9, are set before each call so that the
        // reset afterwards can be seen.
        dialog.parametrosPesquisa.DefaultField = 1;
        dialog.parametrosPesquisa.Parametros = {{QStringLiteral("limite"), 9}};
        EXPECT_EQ(open(steps, kWithoutFlag + QStringLiteral(" WHERE CODIGO < :limite")),
                  std::nullopt)
            << way;
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()) << way;
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, QVariant(2)) << way;
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator, QVariant(3)) << way;
        EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao) << way;
        EXPECT_TRUE(dialog.parametrosPesquisa.Parametros.isEmpty()) << way;
        EXPECT_TRUE(dialog.parametrosPesquisa.nomeCampoAtivo.isEmpty()) << way;
    }
}

TEST_F(MultiSearchDialog, OneRowAtShowingConfirmsWithoutTheUserEvenUnticked) {
    ModalSteps steps;
    // Binding code 3 makes the search when the dialog opens find one row, so Open returns {"3"}
    // with no steps at all and without the row being ticked. Afterwards the dataset is closed.
    dialog.parametrosPesquisa.Parametros = {{QStringLiteral("codigo"), 3}};
    EXPECT_EQ(open(steps, kWithFlag + QStringLiteral(" WHERE CODIGO = :codigo")),
              (QStringList{"3"}));
    EXPECT_FALSE(dialog.cdsMain.isActive());
}

// In single selection the tick panel and the tick column are hidden. Return confirms the current
// row and gives its code "3", even though the current cell is in another column.
TEST_F(MultiSearchDialog, SingleSelectionReturnsTheFirstColumnOfTheCurrentRow) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_FALSE(dialog.pnlMultiplasSelecao->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.cxGrid1->isColumnHidden(TF_PesquisaGlobal7Report::CheckColumn));
        EXPECT_EQ(visibleHeaders(dialog.cxGrid1), (QStringList{"CODIGO", "DESCRICAO"}));
        dialog.cxGrid1->setCurrentIndex(index(2, 1));
        QTest::keyClick(dialog.cxGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(open(steps, QStringLiteral("SELECT CODIGO, DESCRICAO FROM SITUACAO"), false),
              (QStringList{"3"}));
}

// Failures inside Open say nothing and return nothing: more columns than the view binds, and a
// query the database refuses.
TEST_F(MultiSearchDialog, FailuresInsideOpenReturnNothingWithoutAMessage) {
    // Ten code columns plus SEL exceed what the view binds, and NOPE is a column the database
    // refuses. Setting DefaultField to 1 first shows that it is reset to 2 even on failure.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("CODIGO C%1").arg(i));
    for (const QString& sql : {QStringLiteral("SELECT 0 SEL, ") + ten.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM SITUACAO"),
                               QStringLiteral("SELECT 0 SEL, NOPE FROM SITUACAO")}) {
        ModalSteps steps;
        dialog.parametrosPesquisa.DefaultField = 1;
        EXPECT_EQ(open(steps, sql), std::nullopt) << sql.toStdString();
        EXPECT_TRUE(steps.messages.isEmpty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, QVariant(2));
    }
}

// A DefaultField of 7 names no search column, so the search when the dialog opens fails with one
// message and the override cursor is restored. Choosing CODIGO (index 0) and searching "3" then
// finds one row, which confirms.
TEST_F(MultiSearchDialog, ADatabaseErrorInASearchIsShownAndTheDialogStaysOpen) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        // The search at showing failed: no search column was chosen.
        EXPECT_EQ(steps.messages.size(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dialog.Panel1->ComboBox1->setCurrentIndex(0);
        dialog.Panel1->Word_Search->setText(QStringLiteral("3"));
        QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Return);
    });
    dialog.parametrosPesquisa.DefaultField = 7;
    EXPECT_EQ(open(steps, kWithoutFlag), (QStringList{"3"}));
}

// The search word and the active filter travel as bound values and fixed text: the statement of
// a search is the same whatever the user types.
TEST_F(MultiSearchDialog, WordsNeverChangeTheStatementText) {
    // The word is set before Open so that the search when the dialog opens uses it. A word that
    // finds a single row may confirm before the reject step runs, hence mayEndByItself. The last
    // traced statement, the search, must be the same text for every word.
    QStringList searches;
    for (const char* word :
         {"Um", "x' OR '1'='1", "%", "--", ";", "\"; DELETE FROM SITUACAO; --"}) {
        StatementTrace trace(session.connection);
        ModalSteps steps;
        steps.when(&dialog, [&] { dialog.reject(); });
        dialog.Panel1->Word_Search->setText(QString::fromUtf8(word));
        open(steps, kWithFlag, true, true);
        ASSERT_GE(trace.texts.size(), 2) << word;
        searches.append(trace.texts.last());
    }
    searches.removeDuplicates();
    EXPECT_EQ(searches.size(), 1) << searches.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(searches.first().contains(QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE "
                                                         ":VALOR_PESQUISA")));
}

} // namespace
} // namespace forms_test
