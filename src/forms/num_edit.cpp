/*
 * Implements a numeric line edit that runs each typed key through a filter, and paints a formatted
 * number while it is not being edited. keyPressEvent turns the key into one character with
 * typedCharacter and runs the filterCharacter chain (passesCheck, handledAsSign,
 * handledAsSeparator, fitsFraction). It then types the character, and undoes it when the text
 * would outgrow the visible width. editing_ switches paintEvent between QLineEdit's own drawing
 * and formattedText drawn by hand: focusInEvent sets it and rewrites the text in fixed notation,
 * and focusOutEvent clears it only once the value lies in range. Value has no field of its own and
 * is read back from the text each time.
 */
#include "forms/num_edit.h"

#include "forms/number_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace forms {

namespace {

// These match what typedCharacter makes of Backspace and of Ctrl+C, Ctrl+V and Ctrl+X; for
// example, Ctrl+C gives Key_C - Key_A + 1 = 3.
constexpr char16_t kBackspace = 8;
constexpr char16_t kCopy = 3;
constexpr char16_t kPaste = 22;
constexpr char16_t kCut = 24;
// The edit's own space between its frame and its text.
constexpr int kTextMargin = 2;

bool isClipboardKey(QChar character) {
    return character == QChar(kCopy) || character == QChar(kPaste) || character == QChar(kCut);
}

bool isDigit(QChar character) {
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

// Window activation and popups take the focus away for a while; the box is not left.
bool leavesWindow(const QFocusEvent& event) {
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

} // namespace

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent) {
    // Calls the base setAlignment, so both the edited text and the formatted display start on the
    // right.
    QLineEdit::setAlignment(Qt::AlignRight);
}

void NumEdit::SetAlignment(Qt::Alignment alignment) {
    // An unchanged alignment returns early and leaves the selection as it is.
    if (alignment == Alignment())
        return;
    setAlignment(alignment);
    selectAllIfFocused();
}

void NumEdit::SetDecimals(int decimals) {
    // The value is read before decimals_ changes, so the text is rewritten with the new count:
    // 1.234 at 3 decimals becomes 1.23 at 2, with the locale's separator.
    const double value = Value();
    decimals_ = decimals;
    setText(fixedNotation(value, decimals_, locale()));
    selectAllIfFocused();
    update();
}

void NumEdit::SetShowSeparator(bool show) {
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

double NumEdit::Value() const {
    return readNumber(text(), locale());
}

void NumEdit::SetValue(double value) {
    setText(fixedNotation(value, decimals_, locale()));
    selectAllIfFocused();
    update();
}

// Number notation adds the locale's group separators; in an English locale, 1234.5 at 2 decimals
// shows 1,234.50.
QString NumEdit::formattedText() const {
    return showSeparator_ ? numberNotation(Value(), decimals_, locale())
                          : fixedNotation(Value(), decimals_, locale());
}

bool NumEdit::event(QEvent* event) {
    // Keys the filter refuses are left to the window's shortcuts (Ctrl+Z is the preview's zoom,
    // not the edit's undo).
    if (event->type() == QEvent::ShortcutOverride) {
        const QChar character = typedCharacter(*static_cast<QKeyEvent*>(event));
        // Control characters other than Backspace and the three clipboard keys skip QLineEdit's
        // handling; a null character, such as the one Delete gives, still goes to QLineEdit.
        if (character.unicode() < 32 && !character.isNull() && character != QChar(kBackspace) &&
            !isClipboardKey(character))
            return QWidget::event(event);
    }
    return QLineEdit::event(event);
}

QChar NumEdit::typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace)
        return QChar(kBackspace);
    // Delete yields a null character, so keyPressEvent passes it to QLineEdit without filtering.
    if (event.key() == Qt::Key_Delete)
        return {};
    // The keypad flag is dropped so that only Ctrl on its own, without Shift or Alt, makes a
    // control letter.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(event.key() - Qt::Key_A + 1));
    const QString text = event.text();
    // Keys whose text is empty or longer than one character type nothing for the filter.
    return text.size() == 1 ? text.at(0) : QChar();
}

void NumEdit::keyPressEvent(QKeyEvent* event) {
    QChar character = typedCharacter(*event);
    // Keys that type nothing, such as arrows, Home and Delete, reach QLineEdit untouched.
    if (character.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Accepted even when the filter drops the character, so a refused key does not pass on to the
    // parent.
    event->accept();
    // Saved before filtering, because the filter steps may rewrite the text themselves and the
    // width check below restores this state.
    const QString before = text();
    const int caret = cursorPosition();
    if (!filterCharacter(character))
        return;
    // Backspace and the clipboard keys go through QLineEdit, which deletes, copies or pastes; any
    // other character is inserted and replaces a selection.
    if (character == QChar(kBackspace) || isClipboardKey(character))
        QLineEdit::keyPressEvent(event);
    else
        insert(QString(character));
    // The box never scrolls its text: what would not fit is not typed.
    if (!fits(text())) {
        setText(before);
        setCursorPosition(caret);
        beep();
    }
}

QRect NumEdit::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

// With a 100-pixel text area, the text may be up to 96 pixels wide, since kTextMargin is taken off
// each side.
bool NumEdit::fits(const QString& candidate) const {
    return QFontMetrics(font()).horizontalAdvance(candidate) <=
           textArea().width() - 2 * kTextMargin;
}

// width() - textArea().width() is what the frame takes: in a 100-pixel box with a 90-pixel area,
// text 50 pixels wide needs 50 + 4 + 10 = 64.
int NumEdit::widthFor(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * kTextMargin + width() -
           textArea().width();
}

// Takes a reference because passesCheck may rewrite the character; the steps run in order and the
// first refusal stops the chain.
bool NumEdit::filterCharacter(QChar& character) {
    if (!passesCheck(character))
        return false;
    // When the whole text is selected, handledAsSign declines and the minus is typed over the
    // selection.
    if (character == QLatin1Char('-') && handledAsSign())
        return false;
    // With a separator already present the caret jumps past it and nothing is typed; otherwise the
    // separator is typed at the caret.
    if (QString(character) == decimalSeparator() && handledAsSeparator())
        return false;
    return fitsFraction(character);
}

bool NumEdit::passesCheck(QChar& character) {
    // Either comma or point stands for the locale's separator: in a comma locale, typing '.' types
    // ','.
    if (character == QLatin1Char(',') || character == QLatin1Char('.'))
        character = decimalSeparator().at(0);
    const bool separator = QString(character) == decimalSeparator();
    const bool accepted = isDigit(character) || character == QLatin1Char('-') || separator ||
                          character == QChar(kBackspace) || isClipboardKey(character);
    // Nothing is typed in front of the sign.
    const bool beforeSign =
        Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && character != QLatin1Char('-');
    // With the text "-5" and the caret at 0, typing 3 beeps, since it would give "3-5"; a
    // separator is refused when decimals_ is 0.
    if (!accepted || beforeSign || (separator && decimals_ == 0)) {
        beep();
        return false;
    }
    return true;
}

bool NumEdit::handledAsSign() {
    // With the whole text selected, or the text empty, the minus is typed like any other
    // character.
    if (wholeTextSelected())
        return false;
    const double value = Value();
    const QString before = text();
    const int caret = cursorPosition();
    QString after = before;
    // Minus toggles the sign wherever the caret is: "12" becomes "-12" and "-12" becomes "12". A
    // zero value keeps its text. The caret shifts by the character added or removed, so it stays
    // beside the same digit.
    if (value > 0)
        after.prepend(QLatin1Char('-'));
    else if (value < 0)
        after.remove(0, 1);
    setText(after);
    setCursorPosition(caret + static_cast<int>(after.size() - before.size()));
    return true;
}

bool NumEdit::handledAsSeparator() {
    if (wholeTextSelected())
        return false;
    const QString current = text();
    // A second separator is never typed; the caret moves just after the existing one instead.
    const qsizetype existing = current.indexOf(decimalSeparator());
    if (existing >= 0) {
        setCursorPosition(static_cast<int>(existing + decimalSeparator().size()));
        return true;
    }
    const int caret = cursorPosition();
    // In "12345" with the caret after "12" and 2 decimals, the text is cut to "1234", and the
    // separator then typed gives "12.34" (with the locale's separator).
    if (current.size() - caret > decimals_) {
        setText(current.left(caret + decimals_));
        setCursorPosition(caret);
    }
    return false;
}

bool NumEdit::fitsFraction(QChar character) {
    // Backspace, clipboard keys and typing over a selection are not limited here; the width check
    // in keyPressEvent still applies to them.
    if (character == QChar(kBackspace) || isClipboardKey(character) || hasSelectedText())
        return true;
    const QString current = text();
    const qsizetype separator = current.indexOf(decimalSeparator());
    if (separator < 0)
        return true;
    const qsizetype fractionStart = separator + decimalSeparator().size();
    const int caret = cursorPosition();
    // Digits go freely into the whole part, and into a fraction that holds fewer than decimals_
    // digits.
    if (caret < fractionStart || current.size() - fractionStart < decimals_)
        return true;
    // With 2 decimals, the text "1.25" and the caret between 2 and 5, typing 7 drops the 5 and
    // gives "1.27"; with the caret at the end, the key beeps.
    if (caret < current.size()) {
        // The typed digit takes the place of the last one: the fraction keeps its width.
        setText(current.chopped(1));
        setCursorPosition(caret);
        return true;
    }
    beep();
    return false;
}

bool NumEdit::wholeTextSelected() const {
    // An empty text counts as wholly selected, so sign and separator keys are simply typed into
    // it.
    return text().isEmpty() || (selectionStart() == 0 && selectionLength() == text().size());
}

QString NumEdit::decimalSeparator() const {
    return locale().decimalPoint();
}

void NumEdit::beep() {
    QApplication::beep();
    emit beeped();
}

void NumEdit::selectAllIfFocused() {
    if (hasFocus())
        selectAll();
}

void NumEdit::focusInEvent(QFocusEvent* event) {
    // editing_ is still set after a window activation, so the return keeps the text and selection.
    // Only a real entry rewrites the text in fixed notation, selects all and emits entered.
    const bool entering = !editing_;
    if (entering) {
        editing_ = true;
        setText(fixedNotation(Value(), decimals_, locale()));
    }
    QLineEdit::focusInEvent(event);
    if (!entering)
        return;
    emit entered();
    selectAll();
    // The click that gave the focus would place the caret and drop the selection, so the selection
    // is made again when the left button is released.
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void NumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Losing the focus to another window or a popup keeps editing_ set, so no range check runs and
    // the later return is not a new entry.
    if (!editing_ || leavesWindow(*event))
        return;
    const double value = Value();
    const bool rangeInForce = minValue_ != 0 || maxValue_ != 0;
    // With bounds 0 and 100, leaving at 150 keeps the focus in the box with all selected; with
    // both bounds at 0, any value passes.
    if (rangeInForce && (value < minValue_ || value > maxValue_)) {
        // A connected OnOutOfRange replaces the beep; either way the focus is taken back.
        if (isSignalConnected(QMetaMethod::fromSignal(&NumEdit::OnOutOfRange)))
            emit OnOutOfRange(this);
        else
            beep();
        selectAll();
        // This runs focusInEvent again with editing_ still set, so the text stays as typed.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    editing_ = false;
    // The repaint switches the box to the formatted display.
    update();
    emit exited();
}

void NumEdit::hideEvent(QHideEvent* event) {
    // A hidden box is no longer edited: it is entered again when its window shows it again.
    editing_ = false;
    QLineEdit::hideEvent(event);
}

void NumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_ && event->button() == Qt::LeftButton) {
        selectOnRelease_ = false;
        selectAll();
    }
}

void NumEdit::paintEvent(QPaintEvent* event) {
    // While editing, QLineEdit draws its own text and caret; otherwise the style draws the panel
    // and formattedText is drawn on top.
    if (editing_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = textArea();
    const QString shown = formattedText();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    const int right = area.left() + area.width();
    // With right alignment, text 80 pixels wide in an area from 2 to 102 starts at 102 - 80 - 2 -
    // 1 = 19.
    int left = area.left() + kTextMargin;
    if (Alignment() & Qt::AlignRight)
        left = right - width - kTextMargin - 1;
    else if (Alignment() & Qt::AlignHCenter)
        left = (area.left() + right - width) / 2;
    // Centred in height as the edit centres the text it edits, so nothing jumps on entry.
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;
    // The clip cuts a formatted text that has grown wider than the box with separators, instead of
    // drawing it over the frame.
    painter.setClipRect(area);
    painter.setFont(font());
    // A disabled box uses the disabled text colour.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(left, top + metrics.ascent()), shown);
}

} // namespace forms
