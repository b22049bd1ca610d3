// The report window's keyboard: Enter through the tab order, line breaks in the list fields, and
// the labels the list fields set when they are left.
#include "report_window/date_edit.h"
#include "report_window/lookup_combo_box.h"
#include "report_window/radio_group.h"
#include "report_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <ostream>

namespace window_test {

namespace {

// The expected order of Enter and Tab. focusedControl() returns indices into this list.
QList<QWidget*> tabOrder(report_ph::TF_RMapaRegistroPHV6& w) {
    return {w.DBLookupComboBoxLinha,
            w.cxDateEditDataAbate,
            w.edtDestinos,
            w.edtLote,
            w.edtCamara,
            w.rgSituacao,
            w.rgAssinatura,
            w.ckbImprimirAssinatura,
            w.ckbImprimirData};
}

// The control of the tab order that holds the focus (a radio group holds it in one of its items).
int focusedControl(report_ph::TF_RMapaRegistroPHV6& w) {
    const QList<QWidget*> controls = tabOrder(w);
    QWidget* focused = QApplication::focusWidget();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (controls[i] == focused || controls[i]->isAncestorOf(focused))
            return int(i);
    }
    // -1 means the focus is on none of these controls, for example on a button or in another
    // window.
    return -1;
}

// Each key starts at the lookup (index 0). Ten presses over nine controls visit 1 to 8, wrap to 0
// and reach 1 again, so the wrap is checked.
TEST_F(ReportWindowTest, EnterMovesThroughTheTabOrderAndWrapsLikeTab) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        w.DBLookupComboBoxLinha->setFocus();
        QList<int> visited;
        for (int step = 0; step < 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited.append(focusedControl(w));
        }
        EXPECT_EQ(visited, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1})) << "key " << key;
    }
    // No Enter reached a field: the list fields hold no line break, the check boxes did not flip.
    for (const QPlainTextEdit* field : {w.edtDestinos, w.edtLote, w.edtCamara})
        EXPECT_TRUE(field->toPlainText().isEmpty());
    // These are the opening defaults. An Enter that ticked or cleared a check box would have
    // changed them.
    EXPECT_FALSE(w.ckbImprimirAssinatura->isChecked());
    EXPECT_TRUE(w.ckbImprimirData->isChecked());
}

TEST_F(ReportWindowTest, EnterInAListFieldMovesOnWithoutABreakAndCtrlEnterBreaksTheLine) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    w.edtLote->setFocus();
    QTest::keyClicks(w.edtLote, QStringLiteral("12"));
    // Ctrl+Return is the only key here that writes a line break into the field.
    QTest::keyClick(w.edtLote, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(w.edtLote, QStringLiteral("7"));
    // A plain Return leaves "12\n7" as it is and moves the focus to edtCamara, the next control in
    // the tab order.
    QTest::keyClick(w.edtLote, Qt::Key_Return);
    EXPECT_EQ(w.edtLote->toPlainText(), QStringLiteral("12\n7"));
    EXPECT_EQ(QApplication::focusWidget(), w.edtCamara);
}

struct LeavingCase {
    // This is matched against objectName by findChild, so it must be the field's exact object
    // name.
    const char* field; // edtDestinos, edtLote or edtCamara
    const char* typed;
    const char* label;
};

void PrintTo(const LeavingCase& c, std::ostream* out) {
    *out << c.field << " \"" << c.typed << "\"";
}

class LeavingAListField : public ReportWindowTest,
                          public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingAListField, SetsItsLabel) {
    const LeavingCase& c = GetParam();
    report_ph::TF_RMapaRegistroPHV6& w = open();
    auto* field = w.findChild<QPlainTextEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr);
    // Each list field has its own label: edtDestinos shows in lblDestinos, edtLote in txtLote and
    // edtCamara in txtCamara.
    const QLabel* label = field == w.edtDestinos ? w.lblDestinos
                          : field == w.edtLote   ? w.txtLote
                                                 : w.txtCamara;
    type(field, QString::fromUtf8(c.typed));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(Labels, LeavingAListField,
                         ::testing::Values(LeavingCase{"edtLote", "", "<Todos>"},
                                           LeavingCase{"edtLote", "12", ""},
                                           LeavingCase{"edtLote", "   ", "<Todos>"},
                                           LeavingCase{"edtDestinos", "", "<Todas>"},
                                           LeavingCase{"edtDestinos", "UE", ""},
                                           LeavingCase{"edtCamara", "", "<Todas>"},
                                           LeavingCase{"edtCamara", "x", ""}));

TEST_F(ReportWindowTest, ALabelDoesNotChangeWhenTheWindowLosesTheFocus) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    w.edtLote->setFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(w.txtLote->text(), QStringLiteral("<Todas>"));
}

} // namespace
} // namespace window_test
