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
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using forms::TF_PesquisaGlobal7Report;
using testing_support::ModalSteps;

namespace forms_test {
namespace {

// SITUACAO with its active flag, and without it.
const QString kWithFlag = QStringLiteral("SELECT 0 SEL, CODIGO, DESCRICAO, ATIVO FROM SITUACAO");
const QString kWithoutFlag = QStringLiteral("SELECT 0 SEL, CODIGO, DESCRICAO FROM SITUACAO");
constexpr int CodigoColumn = 1;

class MultiSearchDialog : public SearchDialogTest {
protected:
    // Opens sql; every step given must have run unless the call may end by itself.
    std::optional<QStringList> open(ModalSteps& steps, const QString& sql, bool multiple = true,
                                    bool mayEndByItself = false) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multiple;
        const std::optional<QStringList> chosen = dialog.Open();
        EXPECT_FALSE(steps.timedOut());
        if (!mayEndByItself) {
            EXPECT_EQ(steps.pending(), 0);
        }
        return chosen;
    }
    QRect cell(int row, int column) const { return dialog.cxGrid1->visualRect(index(row, column)); }
    QModelIndex index(int row, int column) const {
        return dialog.cxGrid1->model()->index(row, column);
    }
    // Ticks a row's check box with the keyboard, as the user would with Space.
    void tick(int row) {
        dialog.cxGrid1->setCurrentIndex(index(row, TF_PesquisaGlobal7Report::CheckColumn));
        QTest::keyClick(dialog.cxGrid1, Qt::Key_Space);
    }
    // A click, then the double click that the window system makes of a second click.
    void doubleClick(const QPoint& at) {
        QWidget* viewport = dialog.cxGrid1->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                           Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &second);
    }
    QStringList ticks() const {
        QStringList states;
        for (int row = 0; row < dialog.cxGrid1->model()->rowCount(); ++row)
            states.append(index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() ==
                                  Qt::Checked
                              ? QStringLiteral("x")
                              : QStringLiteral("-"));
        return states;
    }
    QStringList textColours() const {
        QStringList colours;
        for (int row = 0; row < dialog.cxGrid1->model()->rowCount(); ++row)
            colours.append(
                index(row, CodigoColumn).data(Qt::ForegroundRole).value<QColor>().name());
        return colours;
    }

    TF_PesquisaGlobal7Report dialog{session.connection};
};

TEST_F(MultiSearchDialog, OkWithNothingTickedGivesAnEmptyList) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.Panel1->Word_Search->clear();
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "2", "3", "4"}));
        dialog.B_OK->click();
    });
    const auto chosen = open(steps, kWithoutFlag);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->isEmpty());
}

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

        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"1", "2", "3", "4"}));
        dialog.cxGrid1->setCurrentIndex(index(3, CodigoColumn));
        EXPECT_EQ(textColours(), (QStringList{black, red, black, black}));

        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"2"}));
        EXPECT_TRUE(dialog.isVisible()) << "a filter box's search never confirms";
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
        EXPECT_EQ(columnTexts(dialog.cxGrid1, CodigoColumn), (QStringList{"2"}));
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithFlag), std::nullopt);
    EXPECT_EQ(steps.messages,
              QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
}

TEST_F(MultiSearchDialog, SelectedRowIsWhiteOnDarkBlue) {
    const QPalette palette = dialog.cxGrid1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(palette.color(group, QPalette::Highlight), QColor(10, 36, 106));
        EXPECT_EQ(palette.color(group, QPalette::HighlightedText), QColor(Qt::white));
    }
    EXPECT_EQ(dialog.cxGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
}

// The selected row as painted under a style set explicitly, whatever the platform's own.
TEST_F(MultiSearchDialog, TheSelectedRowIsPaintedWhiteOnDarkBlueUnderTheFusionStyle) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.cxGrid1->setStyle(fusion.get());
        dialog.cxGrid1->setCurrentIndex(index(1, CodigoColumn));
        dialog.cxGrid1->setFocus();
        const QImage painted = dialog.cxGrid1->viewport()->grab().toImage();
        const QRect selected = cell(1, CodigoColumn + 1);
        int navy = 0, white = 0, dark = 0;
        for (int y = selected.top() + 2; y < selected.bottom() - 1; ++y) {
            for (int x = selected.left() + 2; x < selected.right() - 1; ++x) {
                const QColor pixel = painted.pixelColor(x, y);
                if (pixel == TF_PesquisaGlobal7Report::SelectedRowBackground)
                    ++navy;
                else if (pixel.lightness() > 200)
                    ++white;
                else if (pixel.red() < 60 && pixel.green() < 60 && pixel.blue() < 60)
                    ++dark;
            }
        }
        EXPECT_GT(navy, 0) << "no dark blue background";
        EXPECT_GT(white, 0) << "no white text";
        EXPECT_EQ(dark, 0) << "black text on the dark blue";
        dialog.cxGrid1->setStyle(nullptr);
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithoutFlag), std::nullopt);
}

TEST_F(MultiSearchDialog, AQueryWithoutTheActiveFlagHasNoFilterAndAllRowsBlack) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_FALSE(dialog.pnlAtivo->isVisibleTo(&dialog));
        const QString black = QColor(Qt::black).name();
        EXPECT_EQ(textColours(), (QStringList{black, black, black, black}));
        EXPECT_EQ(dialog.queryText().lines().last(), QStringLiteral("/* Clausula ORDER BY */"));
        dialog.reject();
    });
    EXPECT_EQ(open(steps, kWithoutFlag), std::nullopt);
}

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
    const QList<std::pair<const char*, std::function<void()>>> ways{
        {"cancel", [&] { dialog.B_Cancela->click(); }},
        {"close box", [&] { dialog.close(); }},
        {"Esc", [&] { QTest::keyClick(dialog.cxGrid1, Qt::Key_Escape); }}};
    for (const auto& [way, leave] : ways) {
        ModalSteps steps;
        steps.when(&dialog, leave);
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
    dialog.parametrosPesquisa.Parametros = {{QStringLiteral("codigo"), 3}};
    EXPECT_EQ(open(steps, kWithFlag + QStringLiteral(" WHERE CODIGO = :codigo")),
              (QStringList{"3"}));
    EXPECT_FALSE(dialog.cdsMain.isActive());
}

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
