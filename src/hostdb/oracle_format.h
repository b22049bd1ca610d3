// Oracle's TO_CHAR conversions of numbers and dates, for the format models the module uses.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVarLengthArray>
#include <optional>
#include <string_view>

namespace hostdb {

// Host dates are ISO text "YYYY-MM-DD HH:MM:SS"; a bare "YYYY-MM-DD" means midnight. Both are
// read as UTC, so differences are plain calendar arithmetic without daylight saving.
QString hostDateText(const QDateTime& moment);
QDateTime parseHostDate(const QString& text); // invalid when the text is no host date
// The seconds from 1970-01-01 00:00:00 to a host date given as ASCII text, as parseHostDate reads
// it without building a QDateTime; nullopt when the text is no host date.
std::optional<qint64> hostDateSeconds(std::string_view text);

// TO_CHAR(number, format) for models made of an optional FM, the digits 9 and 0, G and D
// ('FM999900D00', 'FM999G999G999D90', '00', '0000'...). Without FM a blank stands for the sign
// of a positive number and the text is padded to the model's width. A value with more integer
// digits than the model gives '#' characters. nullopt for a model outside that set, or for a
// value that is no finite number.
std::optional<QString> formatNumber(double value, const QString& format, QChar decimal,
                                    QChar group);

// A number model of formatNumber read once, for the many values a query formats with it.
class NumberModel {
public:
    // nullopt for a model outside the set formatNumber takes.
    static std::optional<NumberModel> read(const QString& format);

    // formatNumber(value, the model's text, decimal, group).
    std::optional<QString> format(double value, QChar decimal, QChar group) const;
    // The same text written into text, for the queries that format a value per row; false where
    // format gives nullopt.
    using Text = QVarLengthArray<char16_t, 64>;
    bool formatInto(double value, QChar decimal, QChar group, Text& text) const;

private:
    QString integerModel_; // the 9, 0 and G left of D, as written
    qsizetype integerSlots_ = 0;
    qsizetype minimumIntegerDigits_ = 0;
    qsizetype decimals_ = 0;
    qsizetype minimumDecimals_ = 0;
    qint64 decimalScale_ = 1; // ten to the power of decimals_
    qsizetype width_ = 0;     // of a text without FM: the model's width and the sign's place
    bool fillMode_ = false;
    bool hasDecimal_ = false;
};

// TO_CHAR(number) without a model: the shortest plain text, no leading zero before the
// decimal separator (0.5 gives ",5" with a decimal comma).
QString numberText(double value, QChar decimal);

// TO_CHAR(date, format) for ISO text "YYYY-MM-DD[ HH:MM:SS]" and models built of YYYY, MM, DD,
// HH24, MI, SS and separators. nullopt when the text is no date or the model is unknown.
std::optional<QString> formatDate(const QString& isoText, const QString& format);

} // namespace hostdb
