/*
 * Tests a numeric line edit in the Brazilian locale, where the comma is the decimal separator and
 * the period groups thousands. readNumber's parsing is checked on its own. The NumEditWindow
 * fixture places the edit beside a second field, so that focus can enter and leave it for real.
 * Through that fixture the tests check the key filter that keeps the text a well-formed number
 * with a fixed count of decimals, the grouped display shown without focus, select-all on the first
 * click, and the range check that can refuse to let focus leave.
 */
#include "forms/num_edit.h"
#include "forms/number_text.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>

namespace {

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

struct ReadCase {
    const char* text;
    double value;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ReadingTheValue : public ::testing::TestWithParam<ReadCase> {};

// Anything but digits, the first separator and a leading minus is dropped. "1-2" reads 12 because
// its minus is not leading. "12,3,4" keeps only the first comma, giving 12.34. "1.234,50" drops
// the grouping period, giving 1234.5. An empty text or a lone sign reads 0.
TEST_P(ReadingTheValue, TakesDigitsAndTheFirstSeparatorAndALeadingSign) {
    EXPECT_DOUBLE_EQ(forms::readNumber(QString::fromUtf8(GetParam().text), brazil),
                     GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingTheValue,
                         ::testing::Values(ReadCase{"1-2", 12}, ReadCase{"-,5", -0.5},
                                           ReadCase{"", 0}, ReadCase{"-", 0},
                                           ReadCase{"1.234,50", 1234.5}, ReadCase{"-15", -15},
                                           ReadCase{"12,3,4", 12.34}, ReadCase{"a7 b", 7}));

// A window holding the box under test and a second field to move the focus to.
class NumEditWindow : public ::testing::Test {
protected:
    // Focus starts on the other field, so enter() causes a genuine focus-in on the edit.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new forms::NumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setLocale(brazil);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    // A Tab focus reason is how a user arrives, and on such an arrival the edit selects its whole
    // text.
    void enter() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    QWidget window;
    forms::NumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

struct KeyCase {
    const char* name;
    const char* text;
    int caret; // -1: the whole text selected
    int decimals;
    int key; // a Qt::Key
    const char* expected;
    int expectedCaret;
    // beeps is whether the key must emit exactly one beeped signal; expectedCaret is the cursor
    // position after the key.
    bool beeps;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyFilter : public NumEditWindow, public ::testing::WithParamInterface<KeyCase> {};

// The text and caret are set after entering, so the reformatting and select-all on focus-in do not
// undo the case's setup. In "separatorCutsTheFraction", a comma typed at caret 1 of "1234" keeps
// only two decimals, giving "1,23". In "secondSeparatorMovesBehindTheFirst", a comma typed at
// caret 1 of "12,34" leaves the text as it is and moves the caret to 3, just past the existing
// comma.
TEST_P(KeyFilter, TypesOnlyAWellFormedNumber) {
    const KeyCase& c = GetParam();
    edit->SetDecimals(c.decimals);
    enter();
    edit->setText(QString::fromUtf8(c.text));
    if (c.caret < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(c.caret);
    QSignalSpy beeps(edit, &forms::NumEdit::beeped);

    QTest::keyClick(edit, static_cast<Qt::Key>(c.key));

    EXPECT_EQ(edit->text().toStdString(), c.expected);
    EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    EXPECT_EQ(beeps.count(), c.beeps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyFilter,
    ::testing::Values(
        KeyCase{"lastDigitMakesRoom", "12,34", 4, 2, Qt::Key_5, "12,35", 5, false},
        KeyCase{"fullFractionAtTheEndBeeps", "12,34", 5, 2, Qt::Key_5, "12,34", 5, true},
        KeyCase{"backspaceDeletesOnlyOne", "12,34", 4, 2, Qt::Key_Backspace, "12,4", 3, false},
        KeyCase{"integerPartGrows", "12,34", 1, 2, Qt::Key_9, "192,34", 2, false},
        KeyCase{"periodTypesAComma", "12", 2, 2, Qt::Key_Period, "12,", 3, false},
        KeyCase{"secondSeparatorMovesBehindTheFirst", "12,34", 1, 2, Qt::Key_Comma, "12,34", 3,
                false},
        KeyCase{"separatorCutsTheFraction", "1234", 1, 2, Qt::Key_Comma, "1,23", 2, false},
        KeyCase{"separatorRefusedWithoutDecimals", "12", 2, 0, Qt::Key_Comma, "12", 2, true},
        KeyCase{"minusMakesNegative", "15", 1, 0, Qt::Key_Minus, "-15", 2, false},
        KeyCase{"minusFromTheStart", "15", 0, 0, Qt::Key_Minus, "-15", 1, false},
        KeyCase{"minusFromTheEnd", "15", 2, 0, Qt::Key_Minus, "-15", 3, false},
        KeyCase{"minusMakesPositive", "-15", 2, 0, Qt::Key_Minus, "15", 1, false},
        KeyCase{"minusLeavesZero", "0", 1, 0, Qt::Key_Minus, "0", 1, false},
        KeyCase{"minusOverAWholeSelection", "15", -1, 0, Qt::Key_Minus, "-", 1, false},
        KeyCase{"nothingInFrontOfTheSign", "-15", 0, 0, Qt::Key_3, "-15", 0, true},
        KeyCase{"digitRightAfterTheSign", "-15", 1, 0, Qt::Key_3, "-315", 2, false},
        KeyCase{"digitAfterALoneSign", "-", 1, 0, Qt::Key_7, "-7", 2, false},
        KeyCase{"letterRefused", "15", 2, 0, Qt::Key_A, "15", 2, true}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

// Without focus the edit shows "1.234,50"; with focus it edits "1234,50", all of it selected.
// Leaving restores the grouped text and the same painted image. Turning the separator off drops
// the grouping and changes what is painted.
TEST_F(NumEditWindow, EditsPlainDigitsAndShowsThemFormattedWithoutTheFocus) {
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->formattedText().toStdString(), "1.234,50");
    const QImage separated = edit->grab().toImage();

    enter();
    EXPECT_EQ(edit->text().toStdString(), "1234,50");
    EXPECT_EQ(edit->selectedText(), edit->text());

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->formattedText().toStdString(), "1.234,50");
    EXPECT_EQ(edit->grab().toImage(), separated);
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->formattedText().toStdString(), "1234,50");
    EXPECT_NE(edit->grab().toImage(), separated);
}

// An empty edit reads 0 and is displayed with the default two decimals.
TEST_F(NumEditWindow, AnEmptyTextShowsZeroWithItsDecimals) {
    EXPECT_DOUBLE_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->formattedText().toStdString(), "0,00");
}

// The first click both focuses the edit and selects everything; a second click only places the
// caret.
TEST_F(NumEditWindow, TheFirstClickSelectsEverything) {
    edit->SetValue(1234.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText().toStdString(), "1234,50");

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// With a minimum of 1 above a maximum of 0 no value is in range. Each Tab keeps the focus,
// reselects the text, beeps and never emits exited, so four values give four beeps.
TEST_F(NumEditWindow, ARangeThatHoldsNoValueRefusesEveryExit) {
    edit->SetMinValue(1);
    edit->SetMaxValue(0);
    QSignalSpy exits(edit, &forms::NumEdit::exited);
    QSignalSpy beeps(edit, &forms::NumEdit::beeped);
    for (const double value : {0.0, 1.0, -1.0, 5.0}) {
        enter();
        edit->SetValue(value);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(edit->hasFocus()) << value;
        EXPECT_EQ(edit->selectedText(), edit->text()) << value;
    }
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(beeps.count(), 4);

    // With a listener the notification replaces the beep.
    QSignalSpy outOfRange(edit, &forms::NumEdit::OnOutOfRange);
    // Once the spy connects to OnOutOfRange the signal fires instead of a beep, so the beep count
    // stays at 4.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(beeps.count(), 4);
}

// The maximum itself is in range, so Tab at 10 lets focus go and emits exited once.
TEST_F(NumEditWindow, AValueInRangeLetsTheFocusGo) {
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    QSignalSpy exits(edit, &forms::NumEdit::exited);
    enter();
    edit->SetValue(10);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 1);
}

} // namespace
