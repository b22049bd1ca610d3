/*
 * Turns numbers and host dates into the text Oracle would print. NumberModel::read parses a format
 * model of 9, 0, G, D and a leading FM once, and formatInto then lays out each value in place
 * without allocating, which lets TO_CHAR keep one parsed model across rows. numberText gives the
 * unformatted form. Host dates ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS") are checked by one
 * digit-by-digit reader, readHostDate, shared by parseHostDate, hostDateSeconds and formatDate.
 */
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

// The scale that turns the model's decimal places into integer units: two decimals give 100.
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
    // Only 9, 0 and G may stand before the first D, and only 9 and 0 after it, so a second D or
    // any other letter makes the model unreadable.
    if (model.isEmpty() || !madeOf(integerModel, u"90G") || !madeOf(decimalModel, u"90")) {
        return std::nullopt;
    }
    number.integerModel_ = integerModel.toString();
    const QString integerSlots = QString(number.integerModel_).remove(QLatin1Char('G'));
    number.integerSlots_ = integerSlots.size();
    const qsizetype firstZero = integerSlots.indexOf(QLatin1Char('0'));
    // Every slot from the first 0 rightwards must show a digit: "9990" forces 1 integer digit,
    // "0999" forces 4.
    number.minimumIntegerDigits_ = firstZero < 0 ? 0 : integerSlots.size() - firstZero;
    number.decimals_ = decimalModel.size();
    // FM lets trailing decimal zeros drop back to the model's last 0: "FM9D099" keeps at least 1
    // decimal, "FM9D990" keeps all 3.
    number.minimumDecimals_ =
        number.fillMode_ ? decimalModel.lastIndexOf(QLatin1Char('0')) + 1 : number.decimals_;
    number.decimalScale_ = powerOfTen(number.decimals_);
    // One more than the model's length (FM excluded) leaves room for the sign; "9G990D00" gives a
    // width of 9, which is also the length of an overflow of '#'.
    number.width_ = model.size() + 1;
    number.hasDecimal_ = decimalAt >= 0;
    return number;
}

std::optional<QString> NumberModel::format(double value, QChar decimal, QChar group) const {
    Text text;
    if (!formatInto(value, decimal, group, text)) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

bool NumberModel::formatInto(double value, QChar decimal, QChar group, Text& text) const {
    text.clear();
    if (!std::isfinite(value)) {
        return false;
    }
    const auto overflow = [&] {
        text.insert(text.end(), width_, u'#');
        return true;
    };
    // Oracle rounds decimal numbers half away from zero; the nudge keeps 2.675 from rounding down.
    const double scaled = std::abs(value) * static_cast<double>(decimalScale_);
    // Keeps the scaled value below 2^53, so llround stays exact and within qint64; anything larger
    // prints as overflow.
    if (scaled >= 9e15) {
        return overflow();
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
        return overflow();
    }

    // Built in place, as this runs for every formatted value of a query.
    QVarLengthArray<char16_t, 32> decimalDigits(decimals_, u'0');
    qint64 fraction = rounded % decimalScale_;
    // Fills the decimals from the right: a fraction of 50 at two decimals gives "50", and 5 gives
    // "05".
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
    // With no integer digit forced, 0 prints as "0" while 0.5 under "FM999D99" prints as ".5".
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
    // Stops once the digits run out, so a G standing left of the highest digit is never placed:
    // 234 under "9G990" gives "234".
    for (qsizetype i = integerModel_.size() - 1; i >= 0 && next >= 0; --i) {
        placed.append(integerModel_.at(i) == QLatin1Char('G') ? group.unicode()
                                                              : integerDigit(next--));
    }

    // A value that rounds to zero shows no minus sign: -0.001 under "0D00" gives " 0.00".
    const bool negative = value < 0 && rounded != 0;
    const qsizetype length =
        placed.size() + (hasDecimal_ ? 1 + decimalCount : 0) + (fillMode_ && !negative ? 0 : 1);
    // Tracing 1234.5 with "9G990D00", decimal ',' and group '.': placed is "1.234", length 5 + 3 +
    // 1 = 9 equals the width, so no padding is added and the result is " 1.234,50".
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
    return true;
}

std::optional<QString> formatNumber(double value, const QString& format, QChar decimal,
                                    QChar group) {
    const auto model = NumberModel::read(format);
    return model ? model->format(value, decimal, group) : std::nullopt;
}

QString numberText(double value, QChar decimal) {
    // 15 significant digits, so very large or very small values come out in exponent form. The
    // leading zero is dropped as Oracle does: 0.5 gives ".5" and -0.25 gives "-.25".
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

struct HostDateParts {
    int year, month, day, hour = 0, minute = 0, second = 0;
};

char16_t unitOf(QChar c) {
    return c.unicode();
}

// Widening through unsigned char keeps a byte at or above 0x80 from turning negative, so it fails
// the digit test.
char16_t unitOf(char c) {
    return static_cast<unsigned char>(c);
}

// The number written by `count` digits of text from `at`; -1 when one of them is no digit.
template <typename Text> int digitsAt(const Text& text, qsizetype at, int count) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = unitOf(text[i]);
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Read digit by digit: a format-driven parse, or one through local time, costs more than the
// query around it, and routines read dates for every row.
template <typename Text> std::optional<HostDateParts> readHostDate(const Text& text) {
    const auto size = qsizetype(text.size());
    const auto at = [&](qsizetype i) { return unitOf(text[qsizetype(i)]); };
    // The only accepted lengths are 10 (date alone) and 19 (date and time).
    if ((size != 10 && size != 19) || at(4) != u'-' || at(7) != u'-') {
        return std::nullopt;
    }
    HostDateParts parts{digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)};
    // A month or day of -1 (a non-digit) or an impossible calendar day fails QDate::isValid. Only
    // the year needs its own check, since -1 could still be a valid year.
    if (parts.year < 0 || !QDate::isValid(parts.year, parts.month, parts.day)) {
        return std::nullopt;
    }
    if (size == 10) {
        return parts;
    }
    if (at(10) != u' ' || at(13) != u':' || at(16) != u':') {
        return std::nullopt;
    }
    parts.hour = digitsAt(text, 11, 2);
    parts.minute = digitsAt(text, 14, 2);
    parts.second = digitsAt(text, 17, 2);
    // Catches hours, minutes or seconds that are -1 or out of range, such as 24 for the hour.
    if (!QTime::isValid(parts.hour, parts.minute, parts.second)) {
        return std::nullopt;
    }
    return parts;
}

} // namespace

QDateTime parseHostDate(const QString& text) {
    const auto parts = readHostDate(text);
    if (!parts) {
        return {};
    }
    // Built in UTC so that no daylight-saving rule shifts or drops a stored moment. An unreadable
    // text yields an invalid QDateTime, which formatDate checks for.
    return QDateTime(QDate(parts->year, parts->month, parts->day),
                     QTime(parts->hour, parts->minute, parts->second), QTimeZone::utc());
}

std::optional<qint64> hostDateSeconds(std::string_view text) {
    const auto parts = readHostDate(text);
    if (!parts) {
        return std::nullopt;
    }
    // Counts whole days from the epoch by Julian day numbers. A moment one day and one second past
    // the epoch gives 86401.
    static const qint64 epochDay = QDate(1970, 1, 1).toJulianDay();
    const qint64 days = QDate(parts->year, parts->month, parts->day).toJulianDay() - epochDay;
    return days * 86400 + parts->hour * 3600 + parts->minute * 60 + parts->second;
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
        // Elements are matched against the upper-cased model at each position: "DD/MM/YYYY
        // HH24:MI" becomes Qt's dd, MM, yyyy, HH and mm, with the separators copied between them.
        const auto element = std::find_if(elements.begin(), elements.end(), [&](const auto& e) {
            return model.mid(at, e.first.size()) == e.first;
        });
        if (element != elements.end()) {
            text += moment.toString(element->second);
            at += element->first.size();
        } else if (QStringLiteral("/:-. ,").contains(model.at(at))) {
            text += model.at(at++);
        } else {
            // Any other element, plain HH included, makes the whole model unreadable as a date,
            // and TO_CHAR then tries the value as a number.
            return std::nullopt;
        }
    }
    return text;
}

} // namespace hostdb
