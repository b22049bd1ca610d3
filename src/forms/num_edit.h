// The numeric edit TNumEdit: a one-line edit box for a decimal number that filters what is typed
// and, without the focus, shows the number formatted.
#pragma once

#include <QLineEdit>

namespace forms {

class NumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumEdit(QWidget* parent = nullptr);

    // Left, right (the default) or centred, while editing and when formatted.
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment alignment);
    // Fraction digits, 2 by default; setting it rewrites the text with the new count.
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // A range is in force when either bound is not 0; the focus then stays until the value lies
    // within MinValue..MaxValue.
    double MinValue() const { return minValue_; }
    void SetMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value) { maxValue_ = value; }
    // Thousands separators in the formatted display (on by default).
    void SetShowSeparator(bool show);
    // Read from the text; setting it writes the text in fixed notation.
    double Value() const;
    void SetValue(double value);

    // What the box paints while it has no focus.
    QString formattedText() const;
    // The box's width that holds `text` without scrolling it, in the box's font and style.
    int widthFor(const QString& text) const;

signals:
    // The focus is to leave with the value out of range (when nothing listens, a beep sounds).
    void OnOutOfRange(forms::NumEdit* sender);
    // The box took the focus (after the text was made ready for editing) or let it go.
    void entered();
    void exited();
    // A key was refused or an exit refused without a listener: QApplication::beep() sounded.
    void beeped();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The character the key types for the filter: its text, Backspace as 8, the clipboard keys
    // as 3, 22 and 24; a null character for keys that type nothing.
    static QChar typedCharacter(const QKeyEvent& event);
    // The four steps that decide whether `character` is typed; false when it was dropped.
    bool filterCharacter(QChar& character);
    bool passesCheck(QChar& character);
    // True when the step dealt with the key itself (the key is then not typed).
    bool handledAsSign();
    bool handledAsSeparator();
    bool fitsFraction(QChar character);
    bool wholeTextSelected() const;
    // Where the text goes: inside the frame and the text margins.
    QRect textArea() const;
    // Whether the text fits the box's width without scrolling.
    bool fits(const QString& candidate) const;
    QString decimalSeparator() const;
    void beep();
    void selectAllIfFocused();

    int decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    // Between entering and leaving the box; a window losing the activation does not leave it.
    bool editing_ = false;
    bool selectOnRelease_ = false;
};

} // namespace forms
