// Whether a field value is a number: what the datasets order by value and the report formats as
// a number.
#pragma once

#include <QVariant>

namespace values {

// Every integer and floating-point type, the 8-bit ones too: a qint8 is a small number, not a
// character.
inline bool isNumeric(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace values
