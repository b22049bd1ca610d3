// The single-choice search dialog driven as a user drives it, on a small host table.
#include "forms/pesquisa_global7.h"
#include "forms/search_panel.h"
#include "modal_driver.h"
#include "search_dialog_fixture.h"
#include "session/database_error.h"
#include "session/sql_query.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using forms::pgStyle;
using forms::TF_PesquisaGlobal7;
using testing_support::ModalSteps;

namespace forms_test {
namespace {

// ROWID comes first. Open counts fields from 1 including it, so 3 is CODIGO, 4 NOME and 5 GRUPO.
const QString kItems = QStringLiteral("SELECT ROWID, ID, CODIGO, NOME, GRUPO FROM ITEM");
// View columns of kItems (ROWID is column 0).
constexpr int ItemCodigoColumn = 2;
constexpr int ItemNomeColumn = 3;

class SearchDialog : public SearchDialogTest {
protected:
    // Opens kItems returning CODIGO, searching NOME with "Iniciado" unless told otherwise.
    QVariant open(ModalSteps& steps, int defaultField = 4, int defaultOperator = 1,
                  const QString& orderField = {}) {
        // The 3 is the returned field, CODIGO. The default operator 1 shows as "Iniciado" and 3 as
        // "Contendo".
        const QVariant chosen = dialog.Open(kItems, 3, defaultField, defaultOperator,
                                            pgStyle::pgWordSearch, orderField);
        EXPECT_FALSE(steps.timedOut());
        return chosen;
    }
    void typeAndEnter(const QString& word) {
        dialog.Panel1->Word_Search->setText(word);
        QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Return);
    }
    // The click lands 5 pixels inside the column's header section, halfway down the header, so it
    // hits that title.
    void clickTitle(int column) {
        QHeaderView* header = dialog.DBGrid1->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    TF_PesquisaGlobal7 dialog{session.connection};
};

// Only C3's NOME begins with "car", so Enter confirms at once, closes the dialog and closes the
// dataset.
TEST_F(SearchDialog, ExactlyOneMatchingRowConfirmsAtOnce) {
    ModalSteps steps;
    steps.when(&dialog, [&] { typeAndEnter(QStringLiteral("car")); });
    EXPECT_EQ(open(steps).toString(), QStringLiteral("C3"));
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.cdsMain.isActive());
}

// Several rows leave the focus in the word box with the first row current. No rows moves the focus
// to the empty grid, where Return gives a null QVariant.
TEST_F(SearchDialog, SeveralRowsKeepTheWordFocusedAndNoneMovesToAnEmptyGridWhoseOkGivesNothing) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        typeAndEnter(QStringLiteral("o"));
        EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn), (QStringList{"A1", "B2", "D4"}));
        EXPECT_EQ(dialog.DBGrid1->currentIndex().row(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Panel1->Word_Search);
        typeAndEnter(QStringLiteral("zzz"));
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    EXPECT_TRUE(open(steps).isNull());
    EXPECT_EQ(steps.pending(), 0);
}

// Field 4 is NOME because ROWID counts though it is hidden and not offered for searching. Tag is 1
// in pgWordSearch and 0 in pgSingle.
TEST_F(SearchDialog, RowIdIsHiddenLeftOutOfTheSearchColumnsAndCountedByDefaultField) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_TRUE(dialog.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(visibleHeaders(dialog.DBGrid1), (QStringList{"ID", "CODIGO", "NOME", "GRUPO"}));
        QStringList searchColumns;
        for (int i = 0; i < dialog.Panel1->ComboBox1->count(); ++i)
            searchColumns.append(dialog.Panel1->ComboBox1->itemText(i));
        EXPECT_EQ(searchColumns, (QStringList{"ID", "CODIGO", "NOME", "GRUPO"}));
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("NOME"));
        EXPECT_EQ(dialog.Panel1->ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_TRUE(dialog.Panel1->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.Tag, 1);
        dialog.B_Cancela->click();
    });
    EXPECT_TRUE(open(steps, 4).isNull());
    EXPECT_EQ(steps.pending(), 0);

    // Grid only: no panel, no search button, F3 does nothing; Enter confirms the current row.
    steps.when(&dialog, [&] {
        EXPECT_FALSE(dialog.Panel1->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.B_Localiza->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.Tag, 0);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    // Ordered by CODIGO, Down moves from A1 to B2, which Return returns; F3 before it has no
    // effect.
    EXPECT_EQ(dialog.Open(kItems, 3, 4, 1, pgStyle::pgSingle, QStringLiteral("CODIGO")),
              QVariant(QStringLiteral("B2")));
    EXPECT_EQ(steps.pending(), 0);
}

// GRUPO with "Contendo": an empty word disables the search button, but F3 still searches and
// returns only rows whose GRUPO is not null, so B2 is missing. "=" with an empty word matches no
// row.
TEST_F(SearchDialog, ContendoWithAnEmptyWordShowsTheNonNullRowsAndEqualsMatchesNothing) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.Panel1->Word_Search->clear();
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn), (QStringList{"A1", "C3", "D4"}));
        dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("="));
        QTest::keyClick(dialog.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(dialog.DBGrid1->model()->rowCount(), 0);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(open(steps, 5, 3).isNull()); // GRUPO, "Contendo"
    EXPECT_EQ(steps.pending(), 0);
}

// The order field " ID " is trimmed and quoted as ORDER BY "ID". Clicking the NOME title twice
// sorts ascending both times instead of toggling. The clicks replace the ID order, which leaves no
// "ID" in the text, and the new order holds for the next search.
TEST_F(SearchDialog, ClickingATitleSortsAscendingEveryTimeAndTheOrderStaysForSearches) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn),
                  (QStringList{"A1", "B2", "C3", "D4"}));
        EXPECT_TRUE(dialog.queryText().text().endsWith(QStringLiteral("ORDER BY \"ID\"")));
        for (int click = 0; click < 2; ++click) {
            clickTitle(ItemNomeColumn);
            EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn),
                      (QStringList{"A1", "B2", "D4", "C3"}))
                << "click " << click;
        }
        EXPECT_EQ(dialog.queryText().lines().count(QStringLiteral("ORDER BY \"NOME\"")), 1);
        EXPECT_FALSE(dialog.queryText().text().contains(QStringLiteral("\"ID\"")));
        dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        typeAndEnter(QStringLiteral("o"));
        EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn), (QStringList{"A1", "B2", "D4"}));
        dialog.reject();
    });
    EXPECT_TRUE(open(steps, 4, 1, QStringLiteral(" ID ")).isNull());
    EXPECT_EQ(steps.pending(), 0);
}

// After the search for "r", the title click runs the query again with the word still bound, so
// only B2, C3 and D4 are reordered.
TEST_F(SearchDialog, ClickingATitleAfterASearchSortsTheRowsFoundWithTheWordStillBound) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        typeAndEnter(QStringLiteral("r"));
        ASSERT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn), (QStringList{"B2", "C3", "D4"}));
        clickTitle(ItemNomeColumn);
        EXPECT_EQ(columnTexts(dialog.DBGrid1, ItemCodigoColumn), (QStringList{"B2", "D4", "C3"}));
        dialog.reject();
    });
    EXPECT_TRUE(open(steps).isNull());
    EXPECT_EQ(steps.pending(), 0);
}

// With RadioMinuscula checked, "BOI" still finds the one row B2. On the next call the word, its
// selection, the focus and the option are kept, while the combo is rebuilt for the two new columns
// and field 2, GRUPO, is preselected.
TEST_F(SearchDialog, TheWordAndTheCaseOptionStayFromCallToCallWhileColumnsAreRebuilt) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        dialog.Panel1->RadioMinuscula->setChecked(true);
        typeAndEnter(QStringLiteral("BOI"));
    });
    EXPECT_EQ(open(steps).toString(), QStringLiteral("B2"));

    steps.when(&dialog, [&] {
        EXPECT_EQ(dialog.Panel1->Word_Search->text(), QStringLiteral("BOI"));
        EXPECT_EQ(dialog.Panel1->Word_Search->selectedText(), QStringLiteral("BOI"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Panel1->Word_Search);
        EXPECT_TRUE(dialog.Panel1->RadioMinuscula->isChecked());
        EXPECT_EQ(dialog.Panel1->ComboBox1->count(), 2);
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentText(), QStringLiteral("GRUPO"));
        EXPECT_EQ(visibleHeaders(dialog.DBGrid1), (QStringList{"CODIGO", "GRUPO"}));
        dialog.close();
    });
    EXPECT_TRUE(dialog
                    .Open(QStringLiteral("SELECT CODIGO, GRUPO FROM ITEM"), 1, 2, 4,
                          pgStyle::pgWordSearch, {})
                    .isNull());
    EXPECT_EQ(steps.pending(), 0);
}

// Quotes, percent signs, comment marks and semicolons typed by the user travel as the bound
// value: the statement's text is that of an ordinary word, and the words are found as typed.
TEST_F(SearchDialog, WordsNeverChangeTheStatementText) {
    // Each word runs with "Contendo" and RadioIdentico. A word found in exactly one row closes the
    // dialog by itself; otherwise the step rejects it. Exactly two statements are traced, every
    // search text is the same and none contains the word, and ITEM still has its four rows
    // afterwards.
    struct WordCase {
        const char* word;
        const char* found; // CODIGO of the one row found, nullptr when none
    };
    const WordCase cases[] = {{"Boi gordo", "B2"},
                              {"O'Brien", "D4"},
                              {"50%", "D4"},
                              {"--", "D4"},
                              {";", "D4"},
                              {"x' OR '1'='1", nullptr},
                              {"\"); DROP TABLE ITEM; --", nullptr}};
    QString plainText;
    for (const WordCase& c : cases) {
        StatementTrace trace(session.connection);
        ModalSteps steps;
        steps.when(&dialog, [&] {
            dialog.Panel1->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            dialog.Panel1->RadioIdentico->setChecked(true);
            dialog.Panel1->Word_Search->setText(QString::fromUtf8(c.word));
            dialog.B_Localiza->click();
            if (dialog.isVisible())
                dialog.reject();
        });
        const QVariant chosen = open(steps);
        EXPECT_EQ(chosen, c.found ? QVariant(QString::fromUtf8(c.found)) : QVariant()) << c.word;
        ASSERT_EQ(trace.texts.size(), 2) << c.word; // the opening, then the search
        if (plainText.isEmpty())
            plainText = trace.texts.last();
        EXPECT_EQ(trace.texts.last(), plainText) << c.word;
        EXPECT_FALSE(trace.texts.last().contains(QString::fromUtf8(c.word))) << c.word;
    }
    EXPECT_TRUE(plainText.contains(QStringLiteral("WHERE \"NOME\" LIKE :VALOR_PESQUISA")));
    session::SqlQuery count(session.connection, QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    count.exec();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 4);
}

// Field 9 is past the five columns, so no search column is current and F3's search fails. The
// second step checks the single message and the restored cursor before rejecting.
TEST_F(SearchDialog, ADatabaseErrorInASearchIsShownAndTheDialogStaysOpen) {
    ModalSteps steps;
    steps.when(&dialog, [&] {
        EXPECT_EQ(dialog.Panel1->ComboBox1->currentIndex(), -1);
        QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_F3);
    });
    steps.when(&dialog, [&] {
        EXPECT_EQ(steps.messages.size(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dialog.reject();
    });
    EXPECT_TRUE(open(steps, 9).isNull()); // no search column
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(steps.messages.size(), 1);
}

// A statement the database refuses is thrown from Open as a DatabaseError. A result field of 6
// past the five columns throws ModuleError when OK is clicked. In both cases the dataset is left
// closed.
TEST_F(SearchDialog, OpeningAndResultErrorsReachTheCaller) {
    EXPECT_THROW(
        dialog.Open(QStringLiteral("SELECT NOPE FROM ITEM"), 1, 1, 1, pgStyle::pgWordSearch, {}),
        session::DatabaseError);
    EXPECT_FALSE(dialog.cdsMain.isActive());
    ModalSteps steps;
    steps.when(&dialog, [&] { dialog.B_OK->click(); });
    EXPECT_THROW(dialog.Open(kItems, 6, 1, 1, pgStyle::pgWordSearch, {}), session::ModuleError);
    EXPECT_FALSE(dialog.cdsMain.isActive());
}

} // namespace
} // namespace forms_test
