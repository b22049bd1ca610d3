/*
 * Turns column metadata, either a declared type text or a field reported by Qt's Oracle driver,
 * into a ColumnDescription holding a source kind, precision, scale and size, which mapColumnType
 * then reduces to a delivered FieldType. Each value then goes through deliverColumnValue. For
 * number columns it first parses text as a number and checks it against precision minus scale, and
 * then deliverValue converts it to the delivered type. A column of unrecognised kind skips
 * mapColumnType and takes its delivered type straight from the value's meta type. sameColumnName
 * supplies the case-insensitive name match used to find fields.
 */
#include "session/column_description.h"

#include "messages/user_messages.h"
#include "session/database_error.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <cmath>

namespace session {
namespace {

// What the default type of a column is when no rule matches, by the value's own type.
FieldType typeOfValue(QMetaType valueType) {
    // Any type not listed, such as int, qlonglong or double, falls to Number, and deliverValue
    // then returns such a value unchanged in its own type.
    switch (valueType.id()) {
    case QMetaType::QString:
        return FieldType::Text;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::TimeStamp;
    default:
        return FieldType::Number;
    }
}

void mapDelivered(ColumnDescription& column) {
    column.delivered = mapColumnType(column.source, column.precision, column.scale);
}

// Oracle's widest NUMBER; a column declared without a precision has no limit of its own.
constexpr int kWidestPrecision = 38;

[[noreturn]] void raiseInvalidNumber() {
    throw DatabaseError("ORA-01722: invalid number");
}

// A number kept as text (SQLite keeps text that is no number as it came) read as Oracle reads
// it: a whole number exactly, else a finite decimal.
QVariant numberOf(const QVariant& raw) {
    // Values that already arrived as numbers pass through untouched; only text and byte arrays are
    // parsed.
    if (raw.metaType().id() != QMetaType::QString && raw.metaType().id() != QMetaType::QByteArray)
        return raw;
    const QString text = raw.toString().trimmed();
    bool ok = false;
    // The C locale fixes the decimal point whatever the user's locale is. Trying a whole number
    // first keeps text like "12345678901" exact as a qlonglong instead of rounding it through a
    // double.
    const qlonglong whole = QLocale::c().toLongLong(text, &ok);
    if (ok)
        return whole;
    const double value = QLocale::c().toDouble(text, &ok);
    // Text that does not parse, or that parses to infinity or NaN, raises ORA-01722.
    if (!ok || !std::isfinite(value))
        raiseInvalidNumber();
    return value;
}

void requireWithinPrecision(const QVariant& number, const ColumnDescription& column) {
    // A precision of 0 or less means no limit was declared, and 38 or more is the widest, so
    // neither is checked.
    if (column.precision <= 0 || column.precision >= kWidestPrecision)
        return;
    // These are the digits allowed before the point: NUMBER(5,2) gives 3, so 999.99 fits and 1000
    // raises ORA-01438.
    const int digits = column.precision - column.scale;
    const bool whole =
        number.metaType().id() != QMetaType::Double && number.metaType().id() != QMetaType::Float;
    bool fits = true;
    // Integers with at most 18 digits compare exactly in 64 bits, since 10^18 still fits in a
    // qlonglong. Doubles and wider limits compare as doubles. For example, NUMBER(10) holding
    // 12345678901 gets a limit of 10^10 and fails.
    if (whole && digits <= 18) {
        qlonglong limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        const qlonglong value = number.toLongLong();
        fits = value < limit && value > -limit;
    } else {
        const double value = number.toDouble();
        if (!std::isfinite(value))
            raiseInvalidNumber();
        fits = std::abs(value) < std::pow(10.0, digits);
    }
    if (!fits)
        throw DatabaseError(
            "ORA-01438: value larger than specified precision allowed for this column");
}

} // namespace

FieldType mapColumnType(SourceType source, int precision, int scale) {
    switch (source) {
    case SourceType::FmtBcd:
        // FmtBcd with a scale from 1 to 38 delivers Double. A plain NUMBER has scale 0, falls to
        // Number and keeps its value's own type.
        if (precision >= 0 && precision <= 38 && scale >= 1 && scale <= 38)
            return FieldType::Double;
        return FieldType::Number;
    case SourceType::Bcd:
        if (scale != 0)
            return FieldType::Number;
        // For a scale of 0, precision 2 gives SByte, 4 gives Int16 and 8 gives Int32. Precision 9
        // and up, such as NUMBER(10), gives Number, so values past 32 bits are not narrowed.
        if (precision >= 0 && precision <= 2)
            return FieldType::SByte;
        if (precision >= 3 && precision <= 4)
            return FieldType::Int16;
        if (precision >= 5 && precision <= 8)
            return FieldType::Int32;
        return FieldType::Number;
    case SourceType::DateTime:
        return FieldType::TimeStamp;
    case SourceType::Text:
        return FieldType::Text;
    case SourceType::Blob:
        return FieldType::Blob;
    case SourceType::Other:
        break;
    }
    // Other maps to Text here, but both describe functions return before calling this for
    // unrecognised kinds.
    return FieldType::Text;
}

ColumnDescription describeDeclaredType(const QString& name, const QString& declaredType,
                                       QMetaType valueType) {
    // The pattern accepts "NAME", "NAME(n)" or "NAME(n,m)" with spaces around the parts. Anything
    // else, such as an empty text or "TIMESTAMP(6) WITH TIME ZONE", leaves base empty and reaches
    // the value-type branch. Missing numbers read as 0.
    static const QRegularExpression sized(
        QStringLiteral(R"(^\s*(\w+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    ColumnDescription column;
    column.name = name;
    const QRegularExpressionMatch match = sized.match(declaredType);
    const QString base = match.hasMatch() ? match.captured(1).toUpper() : QString();
    const int first = match.captured(2).toInt();
    const int second = match.captured(3).toInt();
    if (base == u"NUMBER" || base == u"INTEGER" || base == u"INT") {
        // A plain NUMBER becomes FmtBcd(38,0) and so Number. INTEGER and INT become Bcd(38) and
        // also Number. NUMBER(5) becomes Bcd(5) and so Int32, and NUMBER(7,2) becomes FmtBcd and
        // so Double.
        const bool plain = base == u"NUMBER" && match.captured(2).isEmpty();
        column.precision = plain || base != u"NUMBER" ? 38 : first;
        column.scale = plain ? 0 : second;
        column.source = (plain || column.scale > 0) ? SourceType::FmtBcd : SourceType::Bcd;
    } else if (base == u"DATE" || base == u"TIMESTAMP") {
        column.source = SourceType::DateTime;
    } else if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"CHAR" ||
               base == u"NVARCHAR2" || base == u"CLOB") {
        column.source = SourceType::Text;
        // The size is the first parenthesised number, or 0 when there is none, as for a bare CLOB.
        column.size = first;
    } else if (base == u"BLOB") {
        column.source = SourceType::Blob;
    } else {
        column.delivered = typeOfValue(valueType);
        return column;
    }
    mapDelivered(column);
    return column;
}

ColumnDescription describeOracleField(const QSqlField& field) {
    ColumnDescription column;
    column.name = field.name();
    switch (field.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const int precision = field.length();
        const int scale = field.precision();
        // NUMBER(10,2) reports length 10 and precision 2, giving FmtBcd(10,2) and so Double.
        // NUMBER(10) gives Bcd(10) and so Number.
        const bool plain = precision <= 0 || scale < 0;
        column.precision = plain ? 38 : precision;
        column.scale = plain ? 0 : scale;
        column.source = (plain || column.scale > 0) ? SourceType::FmtBcd : SourceType::Bcd;
        break;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        column.source = SourceType::DateTime;
        break;
    case QMetaType::QString:
        column.source = SourceType::Text;
        // A negative reported length is stored as size 0.
        column.size = qMax(0, field.length());
        break;
    case QMetaType::QByteArray:
        column.source = SourceType::Blob;
        break;
    default:
        column.delivered = typeOfValue(field.metaType());
        return column;
    }
    mapDelivered(column);
    return column;
}

QDateTime dateTimeFromValue(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = value.toString();
        // The formats are tried in this order and the first valid parse wins. Text with fractional
        // seconds or a zone matches none of them and yields an invalid date-time.
        for (const QString& format :
             {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
              QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime parsed = QDateTime::fromString(text, format);
            if (parsed.isValid())
                return parsed;
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant deliverColumnValue(const QVariant& raw, const ColumnDescription& column) {
    // A null is never parsed or range-checked. Columns that are not numbers go straight to
    // conversion.
    if (raw.isNull() || (column.source != SourceType::Bcd && column.source != SourceType::FmtBcd))
        return deliverValue(raw, column.delivered);
    const QVariant number = numberOf(raw);
    // The check runs on the parsed value before deliverValue converts it. A Bcd column narrowed to
    // int therefore has already been held to at most 8 digits when its precision is 1 to 8.
    requireWithinPrecision(number, column);
    return deliverValue(number, column.delivered);
}

QVariant deliverValue(const QVariant& raw, FieldType type) {
    // Most values arrive as the type their field delivers: a text as text, a real as a real.
    const QMetaType arrived = raw.metaType();
    // This fast path skips a conversion when the value already has the delivered type.
    if ((type == FieldType::Text && arrived == QMetaType::fromType<QString>()) ||
        (type == FieldType::Double && arrived == QMetaType::fromType<double>()))
        return raw;
    switch (type) {
    case FieldType::SByte:
    case FieldType::Int16:
    case FieldType::Int32:
        // A null returns a null QVariant of the target type rather than of the raw value's type.
        return raw.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(raw.toInt());
    case FieldType::Double:
        return raw.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(raw.toDouble());
    case FieldType::TimeStamp: {
        if (raw.isNull())
            return QVariant(QMetaType::fromType<QDateTime>());
        const QDateTime value = dateTimeFromValue(raw);
        // Text that is not a date raises ModuleError, not DatabaseError.
        if (!value.isValid())
            throw ModuleError(
                messages::userMessage(messages::UserMessage::DateColumnNotADate).toStdString());
        return value;
    }
    case FieldType::Text:
        return raw.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(raw.toString());
    case FieldType::Blob:
        return raw.isNull() ? QVariant(QMetaType::fromType<QByteArray>())
                            : QVariant(raw.toByteArray());
    case FieldType::Number:
        break;
    }
    // Number returns the value unchanged.
    return raw;
}

bool sameColumnName(const QString& a, const QString& b) {
    // Names of different lengths never match, and identical names match without folding.
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    const auto asciiLower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    };
    // An empty name reaches this point only when both names are empty, and a == b has already
    // returned for that case, so front() always has a character.
    const char16_t first = a.front().unicode();
    const char16_t other = b.front().unicode();
    // When both first characters are ASCII and differ even after lowering A–Z, the names differ
    // and the full compare is skipped. A non-ASCII first character always goes to the full
    // compare.
    if (first < 0x80 && other < 0x80 && asciiLower(first) != asciiLower(other))
        return false;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace session
