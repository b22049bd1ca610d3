#include "hostdb/oracle_format.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace hostdb {

namespace {

qint64 powerOfTen(qsizetype exponent) {
    qint64 power = 1;
    for (qsizetype i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// Inserts the digits into the integer part of the model from the right; a group separator is
// written only when a digit stands to its left.
QString placeIntegerDigits(const QString& digits, const QString& model, QChar group) {
    QString placed;
    qsizetype next = digits.size() - 1;
    for (qsizetype i = model.size() - 1; i >= 0 && next >= 0; --i) {
        placed.prepend(model.at(i) == QLatin1Char('G') ? group : digits.at(next--));
    }
    return placed;
}

} // namespace

std::optional<QString> formatNumber(double value, const QString& format, QChar decimal,
                                    QChar group) {
    QString model = format.toUpper();
    const bool fillMode = model.startsWith(QLatin1String("FM"));
    if (fillMode) {
        model.remove(0, 2);
    }
    const qsizetype decimalAt = model.indexOf(QLatin1Char('D'));
    const QString integerModel = decimalAt < 0 ? model : model.left(decimalAt);
    const QString decimalModel = decimalAt < 0 ? QString() : model.mid(decimalAt + 1);
    // Compiled once: this runs for every formatted value of a query.
    static const QRegularExpression notIntegerModel(QStringLiteral("[^90G]"));
    static const QRegularExpression notDecimalModel(QStringLiteral("[^90]"));
    if (model.isEmpty() || !std::isfinite(value) || integerModel.contains(notIntegerModel) ||
        decimalModel.contains(notDecimalModel)) {
        return std::nullopt;
    }
    const QString integerSlots = QString(integerModel).remove(QLatin1Char('G'));
    const qsizetype firstZero = integerSlots.indexOf(QLatin1Char('0'));
    const qsizetype minimumIntegerDigits = firstZero < 0 ? 0 : integerSlots.size() - firstZero;
    const qsizetype decimals = decimalModel.size();
    const qsizetype minimumDecimals =
        fillMode ? decimalModel.lastIndexOf(QLatin1Char('0')) + 1 : decimals;

    // Oracle rounds decimal numbers half away from zero; the nudge keeps 2.675 from rounding down.
    const double scaled = std::abs(value) * static_cast<double>(powerOfTen(decimals));
    if (scaled >= 9e15) {
        return QString(model.size() + 1, QLatin1Char('#'));
    }
    const qint64 rounded = std::llround(scaled * (1.0 + 1e-12));
    const qint64 integerValue = rounded / powerOfTen(decimals);
    QString integerDigits = integerValue == 0 ? QString() : QString::number(integerValue);
    QString decimalDigits =
        QString::number(rounded % powerOfTen(decimals)).rightJustified(decimals, QLatin1Char('0'));
    if (decimals == 0) {
        decimalDigits.clear();
    }
    if (integerDigits.size() > integerSlots.size()) {
        return QString(model.size() + 1, QLatin1Char('#'));
    }
    integerDigits = integerDigits.rightJustified(minimumIntegerDigits, QLatin1Char('0'));
    if (fillMode) {
        while (decimalDigits.size() > minimumDecimals && decimalDigits.endsWith(QLatin1Char('0'))) {
            decimalDigits.chop(1);
        }
    }
    if (integerDigits.isEmpty() && decimalDigits.count(QLatin1Char('0')) == decimalDigits.size()) {
        integerDigits = QStringLiteral("0");
    }

    QString text = placeIntegerDigits(integerDigits, integerModel, group);
    if (decimalAt >= 0) {
        text += decimal + decimalDigits;
    }
    const bool negative = value < 0 && rounded != 0;
    if (fillMode) {
        return negative ? QLatin1Char('-') + text : text;
    }
    text.prepend(negative ? QLatin1Char('-') : QLatin1Char(' '));
    return text.rightJustified(model.size() + 1, QLatin1Char(' '));
}

QString numberText(double value, QChar decimal) {
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QLatin1String("0."))) {
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("-0."))) {
        text.remove(1, 1);
    }
    return text.replace(QLatin1Char('.'), decimal);
}

QString hostDateText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The number written by `count` digits of text from `at`; -1 when one of them is no digit.
int digitsAt(const QString& text, qsizetype at, int count) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QDateTime parseHostDate(const QString& text) {
    // Read digit by digit and built in UTC: a format-driven parse, or one through local time,
    // costs more than the query around it, and routines parse dates for every row.
    if ((text.size() != 10 && text.size() != 19) || text[4] != QLatin1Char('-') ||
        text[7] != QLatin1Char('-')) {
        return {};
    }
    const int year = digitsAt(text, 0, 4);
    const QDate date(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (year < 0 || !date.isValid()) {
        return {};
    }
    if (text.size() == 10) {
        return QDateTime(date, QTime(0, 0), QTimeZone::utc());
    }
    if (text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':') ||
        text[16] != QLatin1Char(':')) {
        return {};
    }
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (!QTime::isValid(hour, minute, second)) {
        return {};
    }
    return QDateTime(date, QTime(hour, minute, second), QTimeZone::utc());
}

std::optional<QString> formatDate(const QString& isoText, const QString& format) {
    const QDateTime moment = parseHostDate(isoText);
    if (!moment.isValid()) {
        return std::nullopt;
    }
    static const QList<QPair<QString, QString>> elements = {
        {QStringLiteral("YYYY"), QStringLiteral("yyyy")},
        {QStringLiteral("HH24"), QStringLiteral("HH")},
        {QStringLiteral("MM"), QStringLiteral("MM")},
        {QStringLiteral("DD"), QStringLiteral("dd")},
        {QStringLiteral("MI"), QStringLiteral("mm")},
        {QStringLiteral("SS"), QStringLiteral("ss")}};
    const QString model = format.toUpper();
    QString text;
    qsizetype at = 0;
    while (at < model.size()) {
        const auto element = std::find_if(elements.begin(), elements.end(), [&](const auto& e) {
            return model.mid(at, e.first.size()) == e.first;
        });
        if (element != elements.end()) {
            text += moment.toString(element->second);
            at += element->first.size();
        } else if (QStringLiteral("/:-. ,").contains(model.at(at))) {
            text += model.at(at++);
        } else {
            return std::nullopt;
        }
    }
    return text;
}

} // namespace hostdb
