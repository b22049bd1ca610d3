/*
 * Turns field values into display text using the engine's own date and number pattern notation.
 * Number patterns are parsed once into NumberSection records (prefix, suffix, digit counts,
 * grouping) and cached per thread, so formatNumber only rounds the magnitude, picks a section and
 * assembles the text with sectionText. formatDateTime walks a pattern one run at a time, copying
 * quoted text and unknown characters. formatValue dispatches on the QVariant's type to one of
 * these, or, when no pattern is given, to a per-thread cached locale without group separators.
 */
#include "engine/display_format.h"

#include "engine/text_key.h"
#include "values/numeric_value.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Counts how many characters from `at` repeat the character there, ignoring case: in "Mmyy" at 0
// it is 2.
int runLength(const QString& pattern, qsizetype at) {
    const QChar c = pattern[at].toLower();
    int length = 0;
    while (at + length < pattern.size() && pattern[at + length].toLower() == c)
        ++length;
    return length;
}

// Zero-pads to at least `width` digits and keeps a wider value whole: 7 at width 2 gives "07", and
// 123 gives "123".
QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// One section of a number pattern; the digit counts come only from the span between its first and
// its last 0 # , . character.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool grouping = false;
};

// Finds the span of pattern characters, then counts within it. "#,0.00 kg" gives an empty prefix,
// suffix " kg", grouping, one required integer digit and two decimals, both required. A section
// with none of those characters keeps its whole text as prefix, and sectionText then writes the
// rounded number after it with no decimals.
NumberSection parseSection(const QString& text) {
    NumberSection section;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        section.prefix = text;
        return section;
    }
    section.prefix = text.left(first);
    section.suffix = text.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma turns grouping on only before the decimal point; commas after it are
            // ignored.
            section.grouping = section.grouping || !afterPoint;
        } else if (afterPoint) {
            ++section.maximumDecimals;
            // A '0' after the point makes every decimal up to it required: in "0.#0" both decimals
            // are, so minimumDecimals is 2.
            if (c == QLatin1Char('0'))
                section.minimumDecimals = section.maximumDecimals;
        } else if (c == QLatin1Char('0')) {
            // A '#' before the point adds nothing: integer digits are never cut, only padded up to
            // the count of '0's.
            ++section.minimumIntegerDigits;
        }
    }
    return section;
}

// The section's text of a magnitude written with the section's decimals ("1234.50").
QString sectionText(const QString& digits, const NumberSection& section, const QLocale& locale) {
    // `digits` is the rounded magnitude from digitsOf: no sign, a '.' point and exactly
    // maximumDecimals decimals.
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // Trailing zeros are dropped down to the required decimals: with "0.0#", "3.10" becomes "3.1"
    // and "3.00" becomes "3.0".
    while (fraction.size() > section.minimumDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With no required integer digit a lone zero is dropped, so 0.5 under "#.00" reads ".50" (with
    // the locale's point).
    if (integerPart == QLatin1String("0") && section.minimumIntegerDigits == 0)
        integerPart.clear();
    while (integerPart.size() < section.minimumIntegerDigits)
        integerPart.prepend(QLatin1Char('0'));
    if (section.grouping) {
        const QString separator = locale.groupSeparator();
        // Separators go in from the right end leftwards; each insertion lies left of the positions
        // still to come, so those stay valid: "1234567" becomes "1234,567", then "1,234,567" (with
        // the locale's separator).
        for (qsizetype at = integerPart.size() - 3; at > 0; at -= 3)
            integerPart.insert(at, separator);
    }
    QString result = section.prefix + integerPart;
    if (!fraction.isEmpty())
        result += locale.decimalPoint() + fraction;
    return result + section.suffix;
}

// Rounds to the section's maximum decimals with a '.' point, independent of any locale.
QString digitsOf(double magnitude, const NumberSection& section) {
    return QString::number(magnitude, 'f', section.maximumDecimals);
}

QString applySection(double magnitude, const NumberSection& section, const QLocale& locale) {
    return sectionText(digitsOf(magnitude, section), section, locale);
}

// Whether a magnitude's digits are those of zero: then its text is zero's.
bool roundsToZero(const QString& digits) {
    // The digits carry no sign, so a zero can only consist of '0' and '.'.
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
}

// A pattern's sections (positive; negative and zero when given), read once per pattern: a readings
// table formats every row's values with the same few patterns.
struct NumberPattern {
    NumberSection positive;
    std::optional<NumberSection> negative;
    std::optional<NumberSection> zero;
};

// Splits on ';'. The first section always exists, since an empty pattern gives one empty section.
// An empty second or third section, as in "0.00;;0", counts as not given.
NumberPattern readPattern(const QString& pattern) {
    const QStringList sections = pattern.split(QLatin1Char(';'));
    NumberPattern parsed{parseSection(sections[0]), std::nullopt, std::nullopt};
    if (sections.size() >= 2 && !sections[1].isEmpty())
        parsed.negative = parseSection(sections[1]);
    if (sections.size() >= 3 && !sections[2].isEmpty())
        parsed.zero = parseSection(sections[2]);
    return parsed;
}

// A locale without group separators, as numbers without a display format print: made once per
// locale, as a report prints thousands of them. Where it writes integers in ASCII digits and
// minus, as most do, QString::number writes them alike and faster.
struct PlainLocale {
    QLocale locale;
    QLocale plain;
    bool integersInAsciiDigits = false;
};

// One cached entry per thread. A call with another locale rebuilds it in place, so a reference
// returned earlier then shows the new locale's data.
const PlainLocale& plainLocale(const QLocale& locale) {
    thread_local std::optional<PlainLocale> known;
    if (!known || known->locale != locale) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // A negative number holding every digit: if the locale's text for it equals
        // QString::number's, the locale writes integers in ASCII digits and minus.
        constexpr qlonglong kEveryDigit = -1234567890123456789LL;
        known =
            PlainLocale{locale, plain, plain.toString(kEveryDigit) == QString::number(kEveryDigit)};
    }
    return *known;
}

const NumberPattern& numberPattern(const QString& pattern) {
    // Parsed patterns per thread, keyed by pattern text. Once 256 are held the whole table is
    // cleared rather than dropping one entry. A returned reference lasts only until the next call
    // on the same thread, which may clear or grow the table.
    thread_local QHash<TextKey, NumberPattern> known;
    const auto found = known.constFind(pattern);
    if (found != known.constEnd())
        return *found;
    if (known.size() >= 256)
        known.clear();
    return *known.insert(pattern, readPattern(pattern));
}

} // namespace

// Walks the pattern one run of equal letters (ignoring case) at a time. afterHour is true only
// right after an hour run, or after non-letters that follow one, so in "hh:mm" the "mm" gives
// minutes while in "dd/mm" it gives the month.
QString formatDateTime(const QDateTime& value, const QString& pattern) {
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        // Text between matching quote characters is copied without them; an unclosed quote copies
        // the rest of the pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(pattern[i], i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int length = runLength(pattern, i);
        bool hour = false;
        if (c == QLatin1Char('y')) {
            // A run of two or fewer gives the year modulo 100, padded to two digits; a longer run
            // gives one four-digit year.
            out += length <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
        } else if (c == QLatin1Char('m')) {
            const int number = afterHour ? time.minute() : date.month();
            out += length >= 2 ? padded(number, 2) : QString::number(number);
        } else if (c == QLatin1Char('d')) {
            out += length >= 2 ? padded(date.day(), 2) : QString::number(date.day());
        } else if (c == QLatin1Char('h')) {
            out += length >= 2 ? padded(time.hour(), 2) : QString::number(time.hour());
            hour = true;
        } else if (c == QLatin1Char('n')) {
            out += length >= 2 ? padded(time.minute(), 2) : QString::number(time.minute());
        } else if (c == QLatin1Char('s')) {
            out += length >= 2 ? padded(time.second(), 2) : QString::number(time.second());
        } else if (c == QLatin1Char('z')) {
            out += length >= 3 ? padded(time.msec(), 3) : QString::number(time.msec());
        } else {
            // Unknown characters are copied as one run; an unknown letter ends the after-hour
            // state.
            out += pattern.mid(i, length);
            // Separators between an hour and an "m" keep it a minute.
            hour = afterHour && !c.isLetter();
        }
        afterHour = hour;
        i += length;
    }
    return out;
}

// The zero section applies only to an exact zero and the negative section to any value below zero.
// Both get the magnitude, so a negative section writes its own sign.
QString formatNumber(double value, const QString& pattern, const QLocale& locale) {
    const NumberPattern& parsed = numberPattern(pattern);
    if (value == 0.0 && parsed.zero)
        return applySection(0.0, *parsed.zero, locale);
    if (value < 0 && parsed.negative)
        return applySection(-value, *parsed.negative, locale);
    // Without those sections the positive one is used, and the locale's minus sign is prefixed
    // unless the rounded digits are all zeros: -0.001 with "0.00" prints "0.00".
    const QString digits = digitsOf(std::fabs(value), parsed.positive);
    const QString text = sectionText(digits, parsed.positive, locale);
    // Rounding may leave nothing to sign ("-0,00" is printed as "0,00").
    return value < 0 && !roundsToZero(digits) ? locale.negativeSign() + text : text;
}

QString formatValue(const QVariant& value, const QString& pattern, const QLocale& locale,
                    bool blankWhenZero) {
    // An invalid or null value prints empty, whatever blankWhenZero says.
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime) {
        QDateTime moment = value.toDateTime();
        // A bare time gets a fixed base date so it can go through formatDateTime like a date-time.
        if (type == QMetaType::QTime)
            moment = QDateTime(QDate(1899, 12, 30), value.toTime());
        if (!pattern.isEmpty())
            return formatDateTime(moment, pattern);
        // Without a pattern, a date prints as day/month/year; a date-time or time adds hours,
        // minutes and seconds unless its time is exactly midnight.
        const bool withTime = type != QMetaType::QDate && moment.time() != QTime(0, 0);
        return formatDateTime(moment, withTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss")
                                               : QStringLiteral("dd/mm/yyyy"));
    }
    if (values::isNumeric(value)) {
        const double number = value.toDouble();
        // blankWhenZero tests the number before any pattern, so a value that only rounds to zero
        // still prints.
        if (blankWhenZero && number == 0.0)
            return {};
        if (!pattern.isEmpty())
            return formatNumber(number, pattern, locale);
        const PlainLocale& plain = plainLocale(locale);
        // Doubles and floats print in the shortest form that reads back to the same value, without
        // group separators; every other numeric type is printed through toLongLong.
        if (type == QMetaType::Double || type == QMetaType::Float)
            return plain.plain.toString(number, 'g', QLocale::FloatingPointShortest);
        // Gives the same text the plain locale would, without going through locale formatting.
        if (plain.integersInAsciiDigits)
            return QString::number(value.toLongLong());
        return plain.plain.toString(value.toLongLong());
    }
    const QString text = value.toString();
    // A non-numeric value is blanked only when its trimmed text is exactly "0"; "0.0" still
    // prints.
    if (blankWhenZero && text.trimmed() == QLatin1String("0"))
        return {};
    return text;
}

} // namespace engine
