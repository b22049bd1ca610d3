// The report window's searches on a stand-in for the multi-selection dialog: what each search
// asks of the dialog, and what the window does with its answer.
#include "report_window/date_edit.h"
#include "report_window/multi_selection_search.h"
#include "report_window/report_window_searches.h"
#include "report_window_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace window_test {
namespace {

// Keeps what it was asked and answers with `answer`.
class StandInSearch : public report_ph::MultiSelectionSearch {
public:
    // Records every request. Returns answer, with an empty optional standing for a cancelled
    // dialog.
    std::optional<QStringList> Open(const forms::TParametrosPesquisa& search) override {
        asked.append(search);
        return answer;
    }

    QList<forms::TParametrosPesquisa> asked;
    std::optional<QStringList> answer;
};

class ReportWindowStandInSearch : public ReportWindowTest {
protected:
    void SetUp() override {
        auto standIn = std::make_unique<StandInSearch>();
        // The pointer is taken before the move, because standIn is empty afterwards.
        search = standIn.get();
        open(std::move(standIn));
        chooseLine(2); // Abate Aves, company 2
        // The date is the data_abate parameter that dated searches must pass.
        setDate(QStringLiteral("04032024"));
    }

    StandInSearch* search = nullptr; // owned by the window
};

// One row of the table that drives the same checks over all three searches.
struct SearchCase {
    const char* name;
    // Member pointers let one loop reach each search's button, field and label on the window.
    QToolButton* report_ph::TF_RMapaRegistroPHV6::*button;
    QPlainTextEdit* report_ph::TF_RMapaRegistroPHV6::*field;
    QLabel* report_ph::TF_RMapaRegistroPHV6::*label;
    // Returns the query text the search is expected to hand to the dialog.
    QString (*sql)();
    bool datedSearch; // with the line's company and the slaughter date as parameters
};

const SearchCase searchCases[] = {
    {"destinations", &report_ph::TF_RMapaRegistroPHV6::b_pesquisaDestino,
     &report_ph::TF_RMapaRegistroPHV6::edtDestinos, &report_ph::TF_RMapaRegistroPHV6::lblDestinos,
     report_ph::destinationSearchText, false},
    {"lots", &report_ph::TF_RMapaRegistroPHV6::btnLote, &report_ph::TF_RMapaRegistroPHV6::edtLote,
     &report_ph::TF_RMapaRegistroPHV6::txtLote, report_ph::lotSearchText, true},
    {"chambers", &report_ph::TF_RMapaRegistroPHV6::btnCamara,
     &report_ph::TF_RMapaRegistroPHV6::edtCamara, &report_ph::TF_RMapaRegistroPHV6::txtCamara,
     report_ph::chamberSearchText, true},
};

TEST_F(ReportWindowStandInSearch, EachSearchAsksForItsQueryAndParametersAndAppendsTheAnswer) {
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* field = window().*c.field;
        type(field, QStringLiteral("4"));
        // Cleared per case, so the size check counts only this click.
        search->asked.clear();
        search->answer = QStringList{QStringLiteral("7"), QStringLiteral("8")};
        QTest::mouseClick(window().*c.button, Qt::LeftButton);

        ASSERT_EQ(search->asked.size(), 1);
        const forms::TParametrosPesquisa& asked = search->asked.first();
        EXPECT_EQ(asked.Sql, c.sql());
        EXPECT_TRUE(asked.utilizaMultiplasSelecao);
        EXPECT_TRUE(asked.nomeCampoAtivo.isEmpty());
        // Parameters go in this order: the line's company (2 after chooseLine(2)), then the date.
        if (c.datedSearch) {
            ASSERT_EQ(asked.Parametros.size(), 2);
            EXPECT_EQ(asked.Parametros[0].first, QStringLiteral("codigo_empresa"));
            EXPECT_EQ(asked.Parametros[0].second.toLongLong(), 2);
            EXPECT_EQ(asked.Parametros[1].first, QStringLiteral("data_abate"));
            EXPECT_EQ(asked.Parametros[1].second, QVariant(QDate(2024, 3, 4)));
        } else {
            EXPECT_TRUE(asked.Parametros.isEmpty());
        }
        // The answer is appended below the typed text, one line per chosen value.
        EXPECT_EQ(field->toPlainText(), QStringLiteral("4\n7\n8"));
        EXPECT_EQ(window().focusWidget(), field);
        EXPECT_EQ((window().*c.label)->text(), QString()); // the field's exit handler ran
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportWindowStandInSearch, ACancelledSearchLeavesTheFieldAsItWas) {
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* field = window().*c.field;
        type(field, QString());
        // Leaving the empty field fills its label, which the next assertion relies on.
        window().cxDateEditDataAbate->setFocus();
        ASSERT_FALSE((window().*c.label)->text().isEmpty());
        // An empty answer stands for a cancelled search.
        search->answer.reset();
        QTest::mouseClick(window().*c.button, Qt::LeftButton);
        EXPECT_TRUE(field->toPlainText().isEmpty());
        EXPECT_FALSE((window().*c.label)->text().isEmpty());
        EXPECT_NE(window().focusWidget(), field);
    }
    // Each search still asked the dialog once, even though all three were cancelled.
    EXPECT_EQ(search->asked.size(), 3);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
} // namespace window_test
