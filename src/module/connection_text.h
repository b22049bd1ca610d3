// The host's connection text: name=value lines that carry the database credentials and company.
#pragma once

#include <QString>

namespace module {

struct ConnectionText {
    QString serverName;     // "SERVER NAME"
    QString userName;       // "USER NAME"
    QString password;       // "PASSWORD"
    QString defaultCompany; // "DEFAULT COMPANY"
};

// The most a host may hand over; a text of credentials is a few hundred bytes.
inline constexpr qsizetype kConnectionTextLimit = 256 * 1024;

// The host's text in the process's encoding, read no further than the limit; raises
// session::ModuleError for a longer one, before reading it whole. A null pointer is empty.
QString connectionTextFromHost(const char* text);

// Lines end with CR LF, LF or CR. A line's name is everything before its first "=", compared
// without regard to the case of ASCII letters and without trimming blanks; the value is everything
// after that "=". The first line of a name counts; a missing name gives an empty value.
QString connectionTextValue(const QString& text, const QString& name);
// Raises session::ModuleError for a text longer than the limit.
ConnectionText parseConnectionText(const QString& text);

} // namespace module
