// Describing result columns (from Oracle's field data or the host file's declared types) and
// converting their values to the delivered types.
#pragma once

#include "session/field_type.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>

class QSqlField;

namespace session {

// A column of the stand-in host database, from its declared type (sqlite3_column_decltype):
// NUMBER(p,s) with s > 0 is FmtBcd(p,s); NUMBER(p) and NUMBER(p,0) are Bcd(p); a plain NUMBER
// (Oracle's floating NUMBER) is FmtBcd with precision 38 and scale 0, which no rule matches, so
// its values keep their own numeric type; DATE is DateTime; VARCHAR2(n) is Text of n characters;
// BLOB is Blob. An expression has no declared type: Other, delivered in the type of its value
// (valueType, from the first row).
ColumnDescription describeDeclaredType(const QString& name, const QString& declaredType,
                                       QMetaType valueType);

// A column as Qt's Oracle driver reports it: length() is the precision, precision() the scale
// (-127 or a zero precision for a plain NUMBER).
ColumnDescription describeOracleField(const QSqlField& field);

// A value converted to the delivered type: SByte, Int16, Int32 -> int; Double -> double;
// TimeStamp -> QDateTime; Text -> QString; Blob -> QByteArray; Number keeps the value's own type.
// A null stays a null QVariant of the delivered type. Raises ModuleError for a time stamp that is
// not a date.
QVariant deliverValue(const QVariant& raw, FieldType type);

// A value of a column as deliverValue gives it, once it is known to be what the column's declared
// type can hold: a number column (BCD or formatted BCD) holding text that is not a number raises
// DatabaseError "ORA-01722: invalid number", and one holding a number with more digits before the
// point than precision - scale allows raises "ORA-01438: value larger than specified precision
// allowed for this column", as Oracle does, instead of arriving as 0 or wrapped to 32 bits.
// Whole numbers keep every digit (NUMBER(10) identifiers past 2^31 included).
QVariant deliverColumnValue(const QVariant& raw, const ColumnDescription& column);

// A date-time from a QDateTime, a QDate or ISO text ("YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD",
// "YYYY-MM-DDTHH:MM:SS"); an invalid QDateTime otherwise.
QDateTime dateTimeFromValue(const QVariant& value);

// Whether two column names are one name, in any case. Datasets look their fields up by name on
// every print of an element: an exact match is tried first, and names whose first letters
// differ are told apart without folding them.
bool sameColumnName(const QString& a, const QString& b);

} // namespace session
