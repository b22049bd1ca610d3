/*
 * Checks how column types become the field types the module receives, and how stored values are
 * converted into them. mapColumnType chooses a delivered type from a source kind with its
 * precision and scale. describeDeclaredType and describeOracleField produce a ColumnDescription
 * from declared type text or from a QSqlField. deliverValue and deliverColumnValue convert values,
 * keeping nulls typed and raising errors for values that do not fit. Most cases are parameter
 * tables. The HostColumns tests run real SqlQuery reads through a DBXConnection opened on a
 * HostFile.
 */
#include "host_file.h"
#include "session/column_description.h"
#include "session/database_error.h"
#include "session/dbx_connection.h"
#include "session/sql_query.h"

#include <QSqlField>
#include <gtest/gtest.h>

using namespace session;

namespace {

// One mapping row: the source kind, precision and scale given to mapColumnType, and the field type
// it must return.
struct MappingCase {
    SourceType source;
    int precision;
    int scale;
    FieldType expected;
};

void PrintTo(const MappingCase& c, std::ostream* out) {
    *out << "source " << int(c.source) << " precision " << c.precision << " scale " << c.scale;
}

class MappingRules : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingRules, DeliverAtTheBoundaries) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(mapColumnType(c.source, c.precision, c.scale), c.expected);
}

// Bcd with scale 0 steps by digits: up to 2 gives SByte, 3 to 4 Int16, 5 to 8 Int32, and 9 or more
// Number; any scale at all gives Number. FmtBcd with a scale gives Double, even at 38,38 or
// precision 0. FmtBcd with scale 0, or with precision 39, gives Number.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, MappingRules,
    ::testing::Values(MappingCase{SourceType::Bcd, 0, 0, FieldType::SByte},
                      MappingCase{SourceType::Bcd, 2, 0, FieldType::SByte},
                      MappingCase{SourceType::Bcd, 3, 0, FieldType::Int16},
                      MappingCase{SourceType::Bcd, 4, 0, FieldType::Int16},
                      MappingCase{SourceType::Bcd, 5, 0, FieldType::Int32},
                      MappingCase{SourceType::Bcd, 8, 0, FieldType::Int32},
                      MappingCase{SourceType::Bcd, 9, 0, FieldType::Number},
                      MappingCase{SourceType::Bcd, 4, 1, FieldType::Number},
                      MappingCase{SourceType::FmtBcd, 10, 1, FieldType::Double},
                      MappingCase{SourceType::FmtBcd, 38, 38, FieldType::Double},
                      MappingCase{SourceType::FmtBcd, 0, 1, FieldType::Double},
                      MappingCase{SourceType::FmtBcd, 10, 0, FieldType::Number},
                      MappingCase{SourceType::FmtBcd, 39, 2, FieldType::Number},
                      MappingCase{SourceType::DateTime, 0, 0, FieldType::TimeStamp},
                      MappingCase{SourceType::Text, 30, 0, FieldType::Text},
                      MappingCase{SourceType::Blob, 0, 0, FieldType::Blob}));

// declared is the type text and valueType the value's metatype. The remaining fields are what the
// description must hold.
struct DeclaredCase {
    const char* declared;
    QMetaType valueType;
    SourceType source;
    int precision;
    int scale;
    int size;
    FieldType delivered;
};

void PrintTo(const DeclaredCase& c, std::ostream* out) {
    *out << '"' << c.declared << '"';
}

class DeclaredTypes : public ::testing::TestWithParam<DeclaredCase> {};

// The column name "C" only fills the description; the results depend on the declared text and
// valueType.
TEST_P(DeclaredTypes, DescribeHostColumns) {
    const DeclaredCase& c = GetParam();
    const ColumnDescription column =
        describeDeclaredType(QStringLiteral("C"), QString::fromLatin1(c.declared), c.valueType);
    EXPECT_EQ(column.source, c.source) << c.declared;
    EXPECT_EQ(column.precision, c.precision) << c.declared;
    EXPECT_EQ(column.scale, c.scale) << c.declared;
    EXPECT_EQ(column.size, c.size) << c.declared;
    EXPECT_EQ(column.delivered, c.delivered) << c.declared;
}

// A default QMetaType, which is invalid; in those rows the declared text alone must decide the
// result.
const QMetaType noType;

// Parsing accepts lower case and a space after the comma, as "NUMBER(4, 2)" shows, which becomes
// FmtBcd 4,2 and then Double. A bare NUMBER is treated as FmtBcd with precision 38 and scale 0, so
// Number. VARCHAR2(60) carries its length as size. With no declared text, the value's type decides
// with source Other: QString gives Text and qlonglong gives Number.
INSTANTIATE_TEST_SUITE_P(
    OracleDeclarations, DeclaredTypes,
    ::testing::Values(
        DeclaredCase{"NUMBER(2)", noType, SourceType::Bcd, 2, 0, 0, FieldType::SByte},
        DeclaredCase{"NUMBER(3,0)", noType, SourceType::Bcd, 3, 0, 0, FieldType::Int16},
        DeclaredCase{"number(8)", noType, SourceType::Bcd, 8, 0, 0, FieldType::Int32},
        DeclaredCase{"NUMBER(9)", noType, SourceType::Bcd, 9, 0, 0, FieldType::Number},
        DeclaredCase{"NUMBER(4, 2)", noType, SourceType::FmtBcd, 4, 2, 0, FieldType::Double},
        DeclaredCase{"NUMBER", noType, SourceType::FmtBcd, 38, 0, 0, FieldType::Number},
        DeclaredCase{"DATE", noType, SourceType::DateTime, 0, 0, 0, FieldType::TimeStamp},
        DeclaredCase{"VARCHAR2(60)", noType, SourceType::Text, 0, 0, 60, FieldType::Text},
        DeclaredCase{"BLOB", noType, SourceType::Blob, 0, 0, 0, FieldType::Blob},
        DeclaredCase{"", QMetaType::fromType<QString>(), SourceType::Other, 0, 0, 0,
                     FieldType::Text},
        DeclaredCase{"", QMetaType::fromType<qlonglong>(), SourceType::Other, 0, 0, 0,
                     FieldType::Number}));

// The length argument becomes the QSqlField length and precision its precision. The cases below
// show describeOracleField reading these as digits and scale: 5,2 gives Double and 9,0 gives
// Number.
QSqlField oracleField(QMetaType type, int length, int precision) {
    QSqlField field(QStringLiteral("F"), type);
    field.setLength(length);
    field.setPrecision(precision);
    return field;
}

TEST(OracleFields, DescribeFromPrecisionAndScale) {
    const QMetaType number = QMetaType::fromType<double>();
    EXPECT_EQ(describeOracleField(oracleField(number, 2, 0)).delivered, FieldType::SByte);
    EXPECT_EQ(describeOracleField(oracleField(number, 9, 0)).delivered, FieldType::Number);
    EXPECT_EQ(describeOracleField(oracleField(number, 5, 2)).delivered, FieldType::Double);
    // Oracle's plain NUMBER reports scale -127.
    const ColumnDescription plain = describeOracleField(oracleField(number, 0, -127));
    EXPECT_EQ(plain.source, SourceType::FmtBcd);
    EXPECT_EQ(plain.delivered, FieldType::Number);
    EXPECT_EQ(describeOracleField(oracleField(QMetaType::fromType<QDateTime>(), 0, 0)).delivered,
              FieldType::TimeStamp);
    const ColumnDescription text =
        describeOracleField(oracleField(QMetaType::fromType<QString>(), 30, 0));
    EXPECT_EQ(text.delivered, FieldType::Text);
    EXPECT_EQ(text.size, 30);
}

// Integer kinds such as SByte come back as int, and Double as double. A timestamp given as text is
// parsed into a QDateTime. A null keeps its nullness but takes the delivered type: int for Int16,
// QDateTime for TimeStamp. Text that does not parse as a date throws std::runtime_error.
TEST(DeliveredValues, ConvertAndKeepNullsTyped) {
    EXPECT_EQ(deliverValue(QVariant(qlonglong(7)), FieldType::SByte).metaType(),
              QMetaType::fromType<int>());
    EXPECT_EQ(deliverValue(QVariant(qlonglong(7)), FieldType::Double).metaType(),
              QMetaType::fromType<double>());
    EXPECT_EQ(deliverValue(QVariant(QStringLiteral("2026-03-04 05:06:07")), FieldType::TimeStamp)
                  .toDateTime(),
              QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    const QVariant nullInt =
        deliverValue(QVariant(QMetaType::fromType<QString>()), FieldType::Int16);
    EXPECT_TRUE(nullInt.isNull());
    EXPECT_EQ(nullInt.metaType(), QMetaType::fromType<int>());
    const QVariant nullDate =
        deliverValue(QVariant(QMetaType::fromType<QString>()), FieldType::TimeStamp);
    EXPECT_TRUE(nullDate.isNull());
    EXPECT_EQ(nullDate.metaType(), QMetaType::fromType<QDateTime>());
    EXPECT_THROW(deliverValue(QVariant(QStringLiteral("ontem")), FieldType::TimeStamp),
                 std::runtime_error);
}

// A single row is inserted, and its ATIVO column is left unset. The seven selected columns are
// checked for their delivered types, then the one row for its values.
TEST(HostColumns, ReadRealColumnsInTheirDeliveredTypes) {
    const testing_support::HostFile host({{12, QVariant()}});
    host.execute(QStringLiteral("INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, MINIMO_PH, "
                                "PRIORIDADE) VALUES (5, 'UE', 5.8, 3)"));
    DBXConnection connection(host.configuration());
    connection.setParameters(host.path(), host.UserName, host.Password, QStringLiteral("12"));
    connection.open();
    SqlQuery query(connection,
                   QStringLiteral("SELECT ID_DESTINO_ABATE, SIGLA, MINIMO_PH, PRIORIDADE, ATIVO, "
                                  "SYSDATE AGORA, COUNT(*) OVER () TOTAL "
                                  "FROM KELMO_PEC.DESTINO_ABATE"));
    query.exec();
    const QList<ColumnDescription>& columns = query.columns();
    // Stops the test here if fewer columns came back, before columns[6] is read.
    ASSERT_EQ(columns.size(), 7);
    EXPECT_EQ(columns[0].delivered, FieldType::Number); // NUMBER(10)
    EXPECT_EQ(columns[1].delivered, FieldType::Text);
    EXPECT_EQ(columns[1].size, 5);
    EXPECT_EQ(columns[2].delivered, FieldType::Double); // NUMBER(4,2)
    EXPECT_EQ(columns[3].delivered, FieldType::Int16);  // NUMBER(4)
    EXPECT_EQ(columns[4].delivered, FieldType::SByte);  // NUMBER(1)
    // The SYSDATE result has no declared type behind it, so its source is Other.
    EXPECT_EQ(columns[5].source, SourceType::Other);
    EXPECT_EQ(columns[6].delivered, FieldType::Number);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toLongLong(), 5);
    // Values can be fetched by a column name in another case.
    EXPECT_EQ(query.value(QStringLiteral("sigla")).toString(), QStringLiteral("UE"));
    EXPECT_DOUBLE_EQ(query.value(2).toDouble(), 5.8);
    EXPECT_EQ(query.value(3).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(query.value(3).toInt(), 3);
    // ATIVO was never written, so it is null, but it is still delivered as int.
    EXPECT_TRUE(query.value(4).isNull());
    EXPECT_EQ(query.value(4).metaType(), QMetaType::fromType<int>());
    // The window COUNT(*) over the one inserted row gives 1.
    EXPECT_EQ(query.value(6).toInt(), 1);
    EXPECT_FALSE(query.next());
}

} // namespace

namespace {

// What a number column of the stand-in may hold and what reaches the module: the value in its
// delivered type, or the error Oracle raises for it, never a zero or a wrapped number.
struct StoredCase {
    // what names the case in output. error is the exact what() text expected when delivered is
    // invalid, and nullptr otherwise.
    const char* what;
    const char* declared;
    QVariant stored;
    QVariant delivered; // invalid: the error below
    const char* error;
};

void PrintTo(const StoredCase& c, std::ostream* out) {
    *out << c.what;
}

class StoredValues : public ::testing::TestWithParam<StoredCase> {};

// The column is described from the declared text and the stored value's own type. A value that
// fits must equal the expected one and also have the same metatype: QVariant equality compares
// numbers across types, so 999999 held as qlonglong would pass the first check alone.
TEST_P(StoredValues, ArriveExactlyOrRaiseOraclesError) {
    const StoredCase& c = GetParam();
    const ColumnDescription column = describeDeclaredType(
        QStringLiteral("C"), QString::fromLatin1(c.declared), c.stored.metaType());
    if (c.delivered.isValid()) {
        const QVariant value = deliverColumnValue(c.stored, column);
        EXPECT_EQ(value, c.delivered) << c.what;
        EXPECT_EQ(value.metaType(), c.delivered.metaType()) << c.what;
        return;
    }
    // Only DatabaseError is caught. Returning normally is reported as a failure, and any other
    // exception escapes for gtest to report.
    try {
        deliverColumnValue(c.stored, column);
        ADD_FAILURE() << c.what << ": no error";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), c.error) << c.what;
    }
}

// Compared with EXPECT_STREQ, so the messages must match character for character.
constexpr const char* invalidNumber = "ORA-01722: invalid number";
constexpr const char* tooLarge =
    "ORA-01438: value larger than specified precision allowed for this column";

// NUMBER(4,2) holds up to 99.99, so 100 and 1e308 are too large, and text that is not a number is
// invalid. NUMBER(6) holds up to ±999999 as int: 9876543210 and -1000000 fail, while the text "42"
// arrives as int 42. NUMBER(10) delivers 9876543210 as qlonglong but refuses the eleven digits of
// 10000000000. "inf" is invalid even in a plain NUMBER, and a typed null double stays a null
// double.
INSTANTIATE_TEST_SUITE_P(
    NumberColumns, StoredValues,
    ::testing::Values(
        StoredCase{"a pH", "NUMBER(4,2)", QVariant(5.65), QVariant(5.65), nullptr},
        StoredCase{"the largest pH", "NUMBER(4,2)", QVariant(99.99), QVariant(99.99), nullptr},
        StoredCase{"text in a pH", "NUMBER(4,2)", QVariant(QStringLiteral("abc")), QVariant(),
                   invalidNumber},
        StoredCase{"1e308 in a pH", "NUMBER(4,2)", QVariant(1e308), QVariant(), tooLarge},
        StoredCase{"100 in a pH", "NUMBER(4,2)", QVariant(qlonglong(100)), QVariant(), tooLarge},
        StoredCase{"a lot", "NUMBER(6)", QVariant(qlonglong(999999)), QVariant(999999), nullptr},
        StoredCase{"a lot past 32 bits", "NUMBER(6)", QVariant(qlonglong(9876543210)), QVariant(),
                   tooLarge},
        StoredCase{"a negative lot too long", "NUMBER(6)", QVariant(qlonglong(-1000000)),
                   QVariant(), tooLarge},
        StoredCase{"a number kept as text", "NUMBER(6)", QVariant(QStringLiteral("42")),
                   QVariant(42), nullptr},
        StoredCase{"an identifier past 2^31", "NUMBER(10)", QVariant(qlonglong(9876543210)),
                   QVariant(qlonglong(9876543210)), nullptr},
        StoredCase{"an identifier past NUMBER(10)", "NUMBER(10)", QVariant(qlonglong(10000000000)),
                   QVariant(), tooLarge},
        StoredCase{"text in a plain NUMBER", "NUMBER", QVariant(QStringLiteral("x1")), QVariant(),
                   invalidNumber},
        StoredCase{"infinity as text", "NUMBER", QVariant(QStringLiteral("inf")), QVariant(),
                   invalidNumber},
        StoredCase{"a null pH", "NUMBER(4,2)", QVariant(QMetaType::fromType<double>()),
                   QVariant(QMetaType::fromType<double>()), nullptr}));

} // namespace

namespace {

// Through a session on the host file: an identifier past 2^31 arrives whole, and a pH written as
// text before the file refused such writes raises Oracle's error instead of printing 0,00.
TEST(HostColumns, ReadNumbersWholeOrRaiseOraclesError) {
    const testing_support::HostFile host({{12, QVariant()}});
    host.execute(QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA) VALUES "
                                "(9876543210, 5)"));
    // Dropped first so that the text insert below goes through; the read at the end needs a stored
    // value that is not a number.
    host.execute(QStringLiteral("DROP TRIGGER HISTORICO_ABERTURA_CAMARA_ITEM_NUMBER_INSERT"));
    host.execute(
        QStringLiteral("INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM"
                       " (ID_HISTORICO_ABERTURA_CAMARA_ITEM, VALOR_PH) VALUES (1, 'abc')"));
    DBXConnection connection(host.configuration());
    connection.setParameters(host.path(), host.UserName, host.Password, QStringLiteral("12"));
    connection.open();
    SqlQuery lots(connection,
                  QStringLiteral("SELECT ID_LOTE_ABATE, SEQUENCIA FROM KELMO_PEC.LOTE_ABATE"));
    lots.exec();
    ASSERT_TRUE(lots.next());
    // Past 2^31 the identifier still arrives whole as qlonglong, while SEQUENCIA arrives as int.
    EXPECT_EQ(lots.value(0), QVariant(qlonglong(9876543210)));
    EXPECT_EQ(lots.value(1), QVariant(5));
    SqlQuery readings(
        connection,
        QStringLiteral("SELECT VALOR_PH FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM"));
    readings.exec();
    ASSERT_TRUE(readings.next());
    // exec and next succeed; the error is raised only when the bad value is read.
    EXPECT_THROW(readings.value(0), DatabaseError);
}

} // namespace
