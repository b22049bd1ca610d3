// The module's short date pattern and the date-to-text conversion that follows it.
#pragma once

#include <QDate>
#include <QString>

namespace session {

// The module sets "dd/MM/yyyy" (day, month, four-digit year) at load; before that the pattern is
// the default locale's short date format. Patterns use Qt's date format letters.
inline constexpr QLatin1StringView ModuleShortDatePattern("dd/MM/yyyy");

void setShortDatePattern(const QString& pattern);
QString shortDatePattern();
// A date as text in the short date pattern; an empty text for an invalid date.
QString shortDateText(const QDate& date);

} // namespace session
