// Reading the report window's list fields (destinations, lots, chambers): one value per line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace report_ph {

// The values of a list field in order: lines split at CR LF, LF or CR; a line that is empty once
// blanks and control characters are trimmed is skipped; every other line is kept as typed.
QStringList listFieldValues(const QString& text);

// One value converted to an integer: leading blanks and a sign are accepted, nothing else.
// Raises session::ModuleError "'<line>' não é um valor inteiro válido: ...".
int listValueToInteger(const QString& value);

// The integers of a list field. Conversion stops at the first bad line: `converted` holds the
// values before it, and the error is raised after they are stored.
QList<int> listFieldIntegers(const QString& text, QList<int>* converted = nullptr);

} // namespace report_ph
