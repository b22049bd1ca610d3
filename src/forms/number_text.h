// How the numeric edit reads a number from its text and writes a value back as text.
#pragma once

#include <QLocale>
#include <QString>

namespace forms {

// The value of `text`: its digits and its first decimal separator, in order, after a leading "0";
// every other character is skipped. Negative when the text begins with "-" and holds a digit or
// the separator ("1-2" is 12, "-,5" is -0.5, "" and "-" are 0).
double readNumber(const QString& text, const QLocale& locale);

// `value` with exactly `decimals` fraction digits and the locale's decimal separator; fixed
// notation has no thousands separators, number notation has the locale's.
QString fixedNotation(double value, int decimals, const QLocale& locale);
QString numberNotation(double value, int decimals, const QLocale& locale);

} // namespace forms
