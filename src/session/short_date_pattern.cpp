/*
 * Holds one process-wide date pattern, taken from the default locale on first use;
 * setShortDatePattern replaces it for every later shortDateText.
 */
#include "session/short_date_pattern.h"

#include <QLocale>

namespace session {
namespace {

QString& currentPattern() {
    static QString pattern = QLocale().dateFormat(QLocale::ShortFormat);
    return pattern;
}

} // namespace

void setShortDatePattern(const QString& pattern) {
    currentPattern() = pattern;
}

QString shortDatePattern() {
    return currentPattern();
}

QString shortDateText(const QDate& date) {
    return date.isValid() ? date.toString(currentPattern()) : QString();
}

} // namespace session
