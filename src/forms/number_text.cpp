/*
 * Converts between a numeric edit's text and a double. readNumber rebuilds a point-separated
 * number string from the digits and the locale's separator. The two writers format through
 * QLocale, with or without group separators.
 */
#include "forms/number_text.h"

namespace forms {

namespace {

QString formatted(double value, int decimals, QLocale locale, QLocale::NumberOptions options) {
    locale.setNumberOptions(options);
    // Adding 0.0 turns a negative zero into zero, so nothing shows "-0,00".
    return locale.toString(value + 0.0, 'f', decimals);
}

} // namespace

double readNumber(const QString& text, const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    QString collected = QStringLiteral("0");
    bool separatorTaken = false;
    // Group separators are skipped like any other character: in a comma locale, "1.234,5" reads
    // 1234.5.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            collected += character;
        } else if (!separatorTaken && text.mid(i, separator.size()) == separator) {
            collected += QLatin1Char('.');
            separatorTaken = true;
        }
    }
    const double value = collected.toDouble();
    // A text of "-" leaves collected at "0", so it reads 0, not negative zero.
    return collected != QLatin1String("0") && text.startsWith(QLatin1Char('-')) ? -value : value;
}

QString fixedNotation(double value, int decimals, const QLocale& locale) {
    return formatted(value, decimals, locale, QLocale::OmitGroupSeparator);
}

QString numberNotation(double value, int decimals, const QLocale& locale) {
    return formatted(value, decimals, locale, QLocale::DefaultNumberOptions);
}

} // namespace forms
