#include "hostdb/oracle_format.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QTimeZone>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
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

bool madeOf(QStringView text, QStringView allowed) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return allowed.contains(c); });
}

} // namespace

std::optional<NumberModel> NumberModel::read(const QString& format) {
    QString model = format.toUpper();
    NumberModel number;
    number.fillMode_ = model.startsWith(QLatin1String("FM"));
    if (number.fillMode_) {
        model.remove(0, 2);
    }
    const qsizetype decimalAt = model.indexOf(QLatin1Char('D'));
    const QStringView integerModel =
        decimalAt < 0 ? QStringView(model) : QStringView(model).left(decimalAt);
    const QStringView decimalModel =
        decimalAt < 0 ? QStringView() : QStringView(model).mid(decimalAt + 1);
    if (model.isEmpty() || !madeOf(integerModel, u"90G") || !madeOf(decimalModel, u"90")) {
        return std::nullopt;
    }
    number.integerModel_ = integerModel.toString();
    const QString integerSlots = QString(number.integerModel_).remove(QLatin1Char('G'));
    number.integerSlots_ = integerSlots.size();
    const qsizetype firstZero = integerSlots.indexOf(QLatin1Char('0'));
    number.minimumIntegerDigits_ = firstZero < 0 ? 0 : integerSlots.size() - firstZero;
    number.decimals_ = decimalModel.size();
    number.minimumDecimals_ =
        number.fillMode_ ? decimalModel.lastIndexOf(QLatin1Char('0')) + 1 : number.decimals_;
    number.decimalScale_ = powerOfTen(number.decimals_);
    number.width_ = model.size() + 1;
    number.hasDecimal_ = decimalAt >= 0;
    return number;
}

std::optional<QString> NumberModel::format(double value, QChar decimal, QChar group) const {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Oracle rounds decimal numbers half away from zero; the nudge keeps 2.675 from rounding down.
    const double scaled = std::abs(value) * static_cast<double>(decimalScale_);
    if (scaled >= 9e15) {
        return QString(width_, QLatin1Char('#'));
    }
    const qint64 rounded = std::llround(scaled * (1.0 + 1e-12));
    const qint64 integerValue = rounded / decimalScale_;
    char integerDigits[24];
    qsizetype integerCount =
        integerValue == 0
            ? 0
            : std::to_chars(integerDigits, integerDigits + sizeof integerDigits, integerValue).ptr -
                  integerDigits;
    if (integerCount > integerSlots_) {
        return QString(width_, QLatin1Char('#'));
    }

    // Built in place, as this runs for every formatted value of a query.
    QVarLengthArray<char16_t, 32> decimalDigits(decimals_, u'0');
    qint64 fraction = rounded % decimalScale_;
    for (qsizetype i = decimals_ - 1; i >= 0 && fraction != 0; --i, fraction /= 10) {
        decimalDigits[i] = char16_t(u'0' + fraction % 10);
    }
    qsizetype decimalCount = decimals_;
    if (fillMode_) {
        while (decimalCount > minimumDecimals_ && decimalDigits[decimalCount - 1] == u'0') {
            --decimalCount;
        }
    }
    // The integer digits, zeros in front up to the model's first 0; a lone 0 when nothing else
    // shows a digit.
    qsizetype integerWidth = std::max(integerCount, minimumIntegerDigits_);
    const auto zero = [](char16_t c) { return c == u'0'; };
    if (integerWidth == 0 &&
        std::all_of(decimalDigits.begin(), decimalDigits.begin() + decimalCount, zero)) {
        integerDigits[0] = '0';
        integerCount = 1;
        integerWidth = 1;
    }
    const qsizetype padding = integerWidth - integerCount;
    const auto integerDigit = [&](qsizetype at) {
        return at < padding ? u'0' : char16_t(integerDigits[at - padding]);
    };
    // Into the model from the right; a group separator only where a digit stands to its left.
    QVarLengthArray<char16_t, 32> placed;
    qsizetype next = integerWidth - 1;
    for (qsizetype i = integerModel_.size() - 1; i >= 0 && next >= 0; --i) {
        placed.append(integerModel_.at(i) == QLatin1Char('G') ? group.unicode()
                                                              : integerDigit(next--));
    }

    const bool negative = value < 0 && rounded != 0;
    const qsizetype length =
        placed.size() + (hasDecimal_ ? 1 + decimalCount : 0) + (fillMode_ && !negative ? 0 : 1);
    QVarLengthArray<char16_t, 64> text;
    if (!fillMode_ && length < width_) {
        text.insert(text.end(), width_ - length, u' ');
    }
    if (negative) {
        text.append(u'-');
    } else if (!fillMode_) {
        text.append(u' ');
    }
    std::reverse(placed.begin(), placed.end());
    text.append(placed.constData(), placed.size());
    if (hasDecimal_) {
        text.append(decimal.unicode());
        text.append(decimalDigits.constData(), decimalCount);
    }
    return QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

std::optional<QString> formatNumber(double value, const QString& format, QChar decimal,
                                    QChar group) {
    const auto model = NumberModel::read(format);
    return model ? model->format(value, decimal, group) : std::nullopt;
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
