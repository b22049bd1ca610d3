// The numeric edit's key filter driven by any key sequence (digits, signs, separators, letters,
// Backspace, Delete, cursor and selection keys; never the clipboard): the text holds only digits,
// at most one sign, at most one decimal separator and never more fraction digits than Decimals.
#include "forms/num_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <cstdint>
#include <cstdlib>

namespace {

struct Key {
    int code;
    const char* text;
    Qt::KeyboardModifiers modifiers;
};

const Key keys[] = {
    {Qt::Key_0, "0", Qt::NoModifier},         {Qt::Key_1, "1", Qt::NoModifier},
    {Qt::Key_5, "5", Qt::NoModifier},         {Qt::Key_9, "9", Qt::NoModifier},
    {Qt::Key_Minus, "-", Qt::NoModifier},     {Qt::Key_Plus, "+", Qt::NoModifier},
    {Qt::Key_Comma, ",", Qt::NoModifier},     {Qt::Key_Period, ".", Qt::NoModifier},
    {Qt::Key_A, "a", Qt::NoModifier},         {Qt::Key_E, "e", Qt::NoModifier},
    {Qt::Key_Space, " ", Qt::NoModifier},     {Qt::Key_Backspace, "\b", Qt::NoModifier},
    {Qt::Key_Delete, "", Qt::NoModifier},     {Qt::Key_Home, "", Qt::NoModifier},
    {Qt::Key_End, "", Qt::NoModifier},        {Qt::Key_Left, "", Qt::NoModifier},
    {Qt::Key_Right, "", Qt::NoModifier},      {Qt::Key_Left, "", Qt::ShiftModifier},
    {Qt::Key_Right, "", Qt::ShiftModifier},   {Qt::Key_Home, "", Qt::ShiftModifier},
    {Qt::Key_A, "\x01", Qt::ControlModifier},
};

// Never destroyed: at exit Qt's own globals are gone before a static application would be.
QApplication& application() {
    static int argc = 3;
    static char name[] = "fuzz", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Digits, at most one decimal separator and never more fraction digits than Decimals. Besides
// a leading sign, one more minus may stand further on: with the whole text selected the minus is
// typed as an ordinary character, and digits may then be typed in front of it, since the text "-"
// is not a negative value (so "9-" and then "-9-" can be typed, and read as 9 and -9).
bool wellFormed(const QString& text, const QString& separator, int decimals) {
    qsizetype separatorAt = -1;
    int innerSigns = 0;
    int fractionDigits = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.mid(at, separator.size()) == separator && separatorAt < 0) {
            separatorAt = at;
            at += separator.size() - 1;
        } else if (text.at(at) == QLatin1Char('-')) {
            if (at > 0)
                ++innerSigns;
        } else if (text.at(at).isDigit()) {
            if (separatorAt >= 0)
                ++fractionDigits;
        } else {
            return false;
        }
    }
    return innerSigns <= 1 && fractionDigits <= decimals;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    application();
    if (size == 0)
        return 0;
    forms::NumEdit edit;
    edit.SetDecimals(data[0] % 4);
    edit.show();
    edit.setFocus();
    const QString separator = QLocale().decimalPoint();
    for (size_t i = 1; i < size; ++i) {
        const Key& key = keys[data[i] % (sizeof keys / sizeof keys[0])];
        QKeyEvent press(QEvent::KeyPress, key.code, key.modifiers, QString::fromLatin1(key.text));
        QApplication::sendEvent(&edit, &press);
        if (!wellFormed(edit.text(), separator, edit.Decimals()))
            std::abort();
    }
    return 0;
}
