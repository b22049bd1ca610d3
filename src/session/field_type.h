// How a result column is described by the driver and in which type its values reach the module.
#pragma once

#include <QString>

namespace session {

// What the driver says a column holds (Oracle NUMBER with a fractional scale is formatted BCD,
// other NUMBERs are BCD, DATE is date and time).
enum class SourceType { FmtBcd, Bcd, DateTime, Text, Blob, Other };

// The type in which the module receives the column's values.
enum class FieldType { SByte, Int16, Int32, Double, TimeStamp, Number, Text, Blob };

struct ColumnDescription {
    QString name;
    SourceType source = SourceType::Other;
    int precision = 0;
    int scale = 0;
    int size = 0; // characters of a text column, 0 when unknown
    FieldType delivered = FieldType::Text;
};

// The data-type mapping rules of the session; columns no rule matches keep the default type.
FieldType mapColumnType(SourceType source, int precision, int scale);

} // namespace session
