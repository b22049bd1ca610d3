// Display formats of data texts in the report engine's notation: dates, times and numbers.
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace engine {

// Date and time pattern: yyyy yy (year), mm m (month, or minutes right after an hour), dd d (day),
// hh h (hour), nn n (minutes), ss s (seconds), z zzz (milliseconds); anything else, and text in
// quotes, is copied. "dd/mm/yyyy hh:nn:ss" -> "05/03/2024 14:07:09".
QString formatDateTime(const QDateTime& value, const QString& pattern);

// Number pattern with up to three sections "positive;negative;zero": 0 a required digit, # an
// optional one, ',' digit grouping, '.' the decimal point; other characters are copied. The group
// and decimal separators come from `locale`. "#,0.00;-#,0.00" on 1234.5 gives "1.234,50" in pt_BR.
QString formatNumber(double value, const QString& pattern, const QLocale& locale);

// A field value as a data text shows it: null prints empty; dates with the date pattern, numbers
// with the number pattern (or the shortest form when none); blankWhenZero prints a zero as "".
QString formatValue(const QVariant& value, const QString& pattern, const QLocale& locale,
                    bool blankWhenZero = false);

} // namespace engine
