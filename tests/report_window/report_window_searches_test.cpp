// The report window's three searches on the hand-built host database: what they offer, what they
// append, their staging keys, and the keys and warnings around them.
#include "forms/pesquisa_global7_report.h"
#include "forms/search_dialogs.h"
#include "forms/search_panel.h"
#include "modal_driver.h"
#include "report_window/date_edit.h"
#include "report_window/report_window_searches.h"
#include "report_window_fixture.h"
#include "session/sql_query.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using testing_support::ModalSteps;

namespace window_test {
namespace {

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    // Not parented to the window, so its owner must keep it alive while the window can be shown.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the show event reach the window as usual.
        return false;
    }
};

// Besides the fixture's plant: warehouse 1 of company 1 holds chambers 100 to 103, warehouse 2
// of company 2 nothing; chamber 102 (code 3, inactive) has an opening on 2024-03-04 too; the
// fixture's lots 5, 9 and 12 come from purchase order 1 of company 1, and lot 15 of the same day
// from order 2 of company 2.
class ReportWindowSearches : public ReportWindowTest {
protected:
    // The host rows described above are inserted before any search dialog exists.
    void SetUp() override {
        for (const char* statement :
             {"INSERT INTO ALMOXARIFADO VALUES (1, 1, 'Camaras Lins'), (2, 2, 'Camaras Aves')",
              "INSERT INTO ENDERECO_ALMOXARIFADO VALUES (1, 1, 100, 'A'), (2, 1, 101, 'B'),"
              " (3, 1, 102, 'C'), (4, 1, 103, 'D')",
              "INSERT INTO ORDEM_COMPRA_GADO VALUES (1, 1, 'Jose Pecuarista', 'Fazenda Boa Vista'),"
              " (2, 2, 'Outro Pecuarista', 'Outra Fazenda')",
              "UPDATE LOTE_ABATE SET ID_ORDEM_COMPRA_GADO = 1",
              "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA,"
              " CODIGO_EMPRESA, ID_ORDEM_COMPRA_GADO) VALUES (1003, 15, 1, '2024-03-04 00:00:00',"
              " 2, 2)"})
            fixture_.exec(QString::fromUtf8(statement));
        fixture_.addOpening(502, 102, QStringLiteral("2024-03-04"), 0);
        // Must run before F_PesquisaGlobal7Report() is asked for the dialog; TearDown frees the
        // dialogs again.
        forms::createSearchDialogs(fixture_.connection());
        dialog = forms::F_PesquisaGlobal7Report();
        // Attached before open(), so any showing of the dialog during a test is counted.
        shown = std::make_unique<ShowCounter>(dialog);
        open();
    }
    void TearDown() override { forms::freeSearchDialogs(); }

    // Values come back as strings in insertion order (ROWID). Key and column are spliced into the
    // query text, so the column can vary per call.
    QStringList staged(int key, const char* column) {
        session::SqlQuery query(fixture_.connection(),
                                QStringLiteral("SELECT %1 FROM KELMO.CLAUSULA_IN WHERE CHAVE = %2"
                                               " ORDER BY ROWID")
                                    .arg(QString::fromUtf8(column))
                                    .arg(key));
        query.exec();
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    QStringList offered() const {
        QStringList codes;
        const QAbstractItemModel* rows = dialog->cxGrid1->model();
        // Column 1 holds the code of each row the grid currently shows, in display order.
        for (int row = 0; row < rows->rowCount(); ++row)
            codes.append(rows->index(row, 1).data().toString());
        return codes;
    }

    forms::TF_PesquisaGlobal7Report* dialog = nullptr;
    std::unique_ptr<ShowCounter> shown;
};

TEST_F(ReportWindowSearches, DestinationsAlreadyListedAreLeftOutAndTheChosenOnesAppendedBelow) {
    type(window().edtDestinos, QStringLiteral("UE\nCHI"));
    // Leaving the field stages its current lines under key 3 before the search.
    window().cxDateEditDataAbate->setFocus();
    ModalSteps steps;
    steps.when(dialog, [&] {
        EXPECT_EQ(offered(), (QStringList{"MI", "RU", "NA"}));
        EXPECT_TRUE(dialog->pnlAtivo->isVisibleTo(dialog));
        dialog->b_SelecionarTodos->click();
        dialog->B_OK->click();
    });
    QTest::mouseClick(window().b_pesquisaDestino, Qt::LeftButton);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(window().edtDestinos->toPlainText(), QStringLiteral("UE\nCHI\nMI\nRU\nNA"));
    EXPECT_EQ(window().focusWidget(), window().edtDestinos);
    // Only the lines listed before the search are staged; the three chosen in it are not.
    EXPECT_EQ(staged(3, "CARACTER"), (QStringList{"UE", "CHI"}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportWindowSearches, ACancelledSearchLeavesTheFieldAndKeepsItsStaging) {
    type(window().edtDestinos, QStringLiteral("UE"));
    ModalSteps steps;
    steps.when(dialog, [&] { dialog->B_Cancela->click(); });
    QTest::mouseClick(window().b_pesquisaDestino, Qt::LeftButton);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(window().edtDestinos->toPlainText(), QStringLiteral("UE"));
    // The label still shows "<Todas>" because the field's exit handler did not run on a cancel.
    EXPECT_EQ(window().lblDestinos->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(staged(3, "CARACTER"), (QStringList{"UE"}));
}

TEST_F(ReportWindowSearches, ALotSearchWithOneLotToOfferAppendsItAtOnce) {
    setDate(QStringLiteral("04032024"));
    type(window().edtLote, QStringLiteral("5\n 9"));
    QTest::mouseClick(window().btnLote, Qt::LeftButton);
    EXPECT_EQ(shown->shows, 0);
    // With 5 and 9 listed, 12 is the only lot left to offer, so it is appended without the dialog
    // showing.
    EXPECT_EQ(window().edtLote->toPlainText(), QStringLiteral("5\n 9\n12"));
    EXPECT_EQ(window().txtLote->text(), QString()); // the field's exit handler ran
    // The blank before 9 is not part of the staged value.
    EXPECT_EQ(staged(4, "NUMERO"), (QStringList{"5", "9"}));
}

TEST_F(ReportWindowSearches, TheLotSearchWithoutADateWarnsWhileTheChamberSearchOpens) {
    // With no date, the lot search warns and stages nothing; the chamber search still opens, with
    // nothing to offer.
    window().cxDateEditDataAbate->setDate(QDate());
    type(window().edtLote, QStringLiteral("9"));
    QTest::mouseClick(window().btnLote, Qt::LeftButton);
    EXPECT_EQ(messages, (QList<Message>{{QMessageBox::Warning,
                                         QStringLiteral("Atenção! Informe a Data do Abate antes "
                                                        "de informar o Lote. ")}}));
    EXPECT_EQ(shown->shows, 0);
    EXPECT_TRUE(staged(4, "NUMERO").isEmpty()) << "nothing is staged";

    ModalSteps steps;
    steps.when(dialog, [&] {
        EXPECT_TRUE(offered().isEmpty());
        dialog->reject();
    });
    QTest::mouseClick(window().btnCamara, Qt::LeftButton);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(shown->shows, 1);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ReportWindowSearches, AHalfTypedDateIsNoDateForTheSearches) {
    setDate(QStringLiteral("01"));
    // A partly typed date counts as no date for both searches.
    ASSERT_EQ(window().cxDateEditDataAbate->displayText(), QStringLiteral("01/__/____"));
    QTest::mouseClick(window().btnLote, Qt::LeftButton);
    EXPECT_EQ(messages,
              (QList<Message>{{QMessageBox::Warning,
                               QStringLiteral("Atenção! Informe a Data do Abate antes de informar "
                                              "o Lote. ")}}));
    EXPECT_EQ(shown->shows, 0);

    ModalSteps steps;
    steps.when(dialog, [&] {
        EXPECT_TRUE(offered().isEmpty()) << "no chamber was opened on no date";
        dialog->reject();
    });
    QTest::mouseClick(window().btnCamara, Qt::LeftButton);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(messages.size(), 1) << "the chamber search raised no error";
}

TEST_F(ReportWindowSearches, F3SearchesTheDestinationAndLotFieldsButNotTheChamberField) {
    setDate(QStringLiteral("04032024"));
    // F3 in the chamber field opens no dialog.
    QTest::keyClick(window().edtCamara, Qt::Key_F3);
    EXPECT_EQ(shown->shows, 0);
    ModalSteps steps;
    steps.when(dialog, [&] {
        EXPECT_EQ(offered(), (QStringList{"UE", "CHI", "MI", "RU", "NA"}));
        dialog->reject();
    });
    // Steps are matched in order: the destination F3 first, then the lot F3, whose dialog hides
    // the active panel.
    steps.when(dialog, [&] {
        EXPECT_EQ(offered(), (QStringList{"5", "9", "12"}));
        EXPECT_FALSE(dialog->pnlAtivo->isVisibleTo(dialog));
        dialog->reject();
    });
    QTest::keyClick(window().edtDestinos, Qt::Key_F3);
    QTest::keyClick(window().edtLote, Qt::Key_F3);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(shown->shows, 2);
    EXPECT_TRUE(messages.isEmpty());
}

// Chambers of the line's company with an opening on the date, less those listed: code 2 and the
// inactive code 3; the dialog starts with active rows only, so code 2 is appended at once.
TEST_F(ReportWindowSearches, TheChamberSearchOffersTheDaysChambersAndStartsWithActiveOnes) {
    setDate(QStringLiteral("04032024"));
    type(window().edtCamara, QStringLiteral("1"));
    // Code 2 is the only active chamber not yet listed, so it is appended at once. The second
    // search below offers no active chamber, and ticking the inactive box shows code 3.
    QTest::mouseClick(window().btnCamara, Qt::LeftButton);
    EXPECT_EQ(shown->shows, 0);
    EXPECT_EQ(window().edtCamara->toPlainText(), QStringLiteral("1\n2"));
    EXPECT_EQ(staged(1, "NUMERO"), (QStringList{"1"}));

    ModalSteps steps;
    steps.when(dialog, [&] {
        EXPECT_EQ(offered(), (QStringList{}));
        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        EXPECT_EQ(offered(), (QStringList{"3"}));
        dialog->reject();
    });
    QTest::mouseClick(window().btnCamara, Qt::LeftButton);
    EXPECT_EQ(steps.pending(), 0);
    // The second search staged the field as it stood then, "1\n2".
    EXPECT_EQ(staged(1, "NUMERO"), (QStringList{"1", "2"}));
}

TEST_F(ReportWindowSearches, ALineThatIsNotAnIntegerStopsTheSearchBeforeTheDialog) {
    setDate(QStringLiteral("04032024"));
    // Staging stops at the first line that is not an integer: "2" is staged and "1" is not, while
    // the field keeps its text.
    type(window().edtCamara, QStringLiteral("2\nabc\n1"));
    QTest::mouseClick(window().btnCamara, Qt::LeftButton);
    EXPECT_EQ(
        messages,
        (QList<Message>{
            {QMessageBox::Critical,
             QStringLiteral(
                 "'abc' não é um valor inteiro válido: informe um número inteiro por linha.")}}));
    EXPECT_EQ(shown->shows, 0);
    EXPECT_EQ(staged(1, "NUMERO"), (QStringList{"2"}));
    EXPECT_EQ(window().edtCamara->toPlainText(), QStringLiteral("2\nabc\n1"));
}

} // namespace
} // namespace window_test
