// Oracle's NVL, DECODE, TO_CHAR and || as the host session answers them.
#include "host_fixture.h"
#include "hostdb/oracle_format.h"

#include <cmath>

namespace {

struct FormatCase {
    double value;
    const char* format;
    const char* expected; // nullptr: the model is refused
};

// The model is read with ',' as the decimal and '.' as the group character. Without FM, one
// leading place is kept for the sign: 5 in '00' gives ' 05' and -5 gives '-05'. A 0 forces a
// digit, so 0.5 in 'FM999900D00' gives '00,50'. A value too wide for the model fills it with '#'.
// Halves round away from zero: 2.675 gives '2,68' although the double lies just below it. A result
// that rounds to zero drops its minus, so -0.4 in '99' gives '  0'.
TEST(OracleNumberFormat, FormatsTheModelsOfTheReport) {
    const FormatCase cases[] = {
        {26.3, "FM999900D00", "26,30"},
        {0.5, "FM999900D00", "00,50"},
        {123456.004, "FM999900D00", "123456,00"},
        {5.4, "FM999G999G999D90", "5,40"},
        {5.0, "FM999G999G999D90", "5,00"},
        {1234567.891, "FM999G999G999D90", "1.234.567,89"},
        {0.5, "FM999G999G999D90", ",50"},
        {-1234.5, "FM999G999G999D90", "-1.234,50"},
        {5, "00", " 05"},
        {-5, "00", "-05"},
        {123, "00", "###"},
        {42, "0000", " 0042"},
        {2.675, "FM90D00", "2,68"},
        {-0.004, "FM90D00", "0,00"},
        {5.4, "FM9X9", nullptr},
        {5.4, "", nullptr},
        {26.3, "fm990d00", "26,30"},
        {1234, "9G999", " 1.234"},
        {12, "9G999", "    12"},
        {100, "FM9G9", "####"},
        {-12.5, "FM9G990D0", "-12,5"},
        {7.25, "0D0", " 7,3"},
        {0.5, "D99", " ,50"},
        {0.5, "FMD99", ",5"},
        {0.004, "FMD00", ",00"},
        {0, "9999", "    0"},
        {0, "FM9999", "0"},
        {-0.4, "99", "  0"},
        {-0.5, "99", " -1"},
        {9e15, "FM999", "####"},
        {std::nan(""), "FM90D00", nullptr},
        {1.5, "FM9D9D9", nullptr},
    };
    // value_or turns an unexpected refusal into a readable failure instead of a throw. The
    // refusals expected here are an unknown character, an empty model, a second D and NaN as the
    // value.
    for (const FormatCase& c : cases) {
        const auto text = hostdb::formatNumber(c.value, c.format, ',', '.');
        if (c.expected == nullptr) {
            EXPECT_FALSE(text.has_value()) << c.format;
        } else {
            EXPECT_EQ(text.value_or("<refused>").toStdString(), c.expected)
                << c.value << " " << c.format;
        }
    }
}

// parseHostDate and hostDateSeconds must agree case by case. Only 'YYYY-MM-DD' and 'YYYY-MM-DD
// HH:MM:SS' with real calendar values are read, as UTC. A 'T' separator, missing seconds, a
// one-digit day, year 0000 and 2026-02-29 are refused, while 2024-02-29 and 2000-02-29 pass.
TEST(HostDateText, ReadsDatesAndMomentsAndRefusesAnythingElse) {
    const struct {
        const char* text;
        const char* expected; // ISO text in UTC; nullptr: no host date
    } cases[] = {
        {"2026-12-01", "2026-12-01T00:00:00+00:00"},
        {"2026-12-01 08:05:09", "2026-12-01T08:05:09+00:00"},
        {"2024-02-29 23:59:59", "2024-02-29T23:59:59+00:00"},
        {"2026-02-29", nullptr},
        {"2026-13-01", nullptr},
        {"2026-12-01 24:00:00", nullptr},
        {"2026-12-01 08:60:00", nullptr},
        {"2026-12-01T08:05:09", nullptr},
        {"2026/12/01", nullptr},
        {"-026-12-01", nullptr},
        {"2026-1a-01", nullptr},
        {"2026-12-01 08:05", nullptr},
        {"2026-12-1", nullptr},
        {"", nullptr},
        {"0001-01-01", "0001-01-01T00:00:00+00:00"},
        {"0000-01-01", nullptr},
        {"1969-12-31 23:59:59", "1969-12-31T23:59:59+00:00"},
        {"1900-03-01 00:00:01", "1900-03-01T00:00:01+00:00"},
        {"2000-02-29 12:00:00", "2000-02-29T12:00:00+00:00"},
        {"9999-12-31 23:59:59", "9999-12-31T23:59:59+00:00"},
    };
    for (const auto& c : cases) {
        const QDateTime moment = hostdb::parseHostDate(QString::fromLatin1(c.text));
        const std::optional<qint64> seconds = hostdb::hostDateSeconds(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(moment.isValid()) << c.text;
            EXPECT_FALSE(seconds.has_value()) << c.text;
        } else {
            EXPECT_EQ(moment.toString(Qt::ISODate).toStdString(), c.expected) << c.text;
            // Comparing the optional with the QDateTime's epoch seconds also checks moments before
            // 1970; 1969-12-31 23:59:59 is -1.
            EXPECT_EQ(seconds, moment.toSecsSinceEpoch()) << c.text;
        }
    }
}

using OracleBuiltinsTest = HostFixture;

struct SqlCase {
    const char* select;
    const char* expected; // nullptr: NULL
};

void expectAnswers(QSqlDatabase& db, std::initializer_list<SqlCase> cases) {
    for (const SqlCase& c : cases) {
        const QVariant value = scalar(db, c.select);
        if (c.expected == nullptr) {
            EXPECT_TRUE(value.isNull()) << c.select << " gave " << value.toString().toStdString();
        } else {
            EXPECT_EQ(value.toString().toStdString(), c.expected) << c.select;
        }
    }
}

// Empty text counts as NULL. DECODE compares text with a number as numbers, so '007' matches 7, '
// 2 ' matches 2 and '2.50' matches 2.5. NULL matches NULL, a missing default gives NULL, and two
// arguments raise ORA-00938.
TEST_F(OracleBuiltinsTest, NvlAndDecodeFollowOracle) {
    QSqlDatabase db = openSession();
    expectAnswers(db,
                  {{"SELECT NVL(NULL, 2)", "2"},
                   {"SELECT NVL(1, 2)", "1"},
                   {"SELECT NVL('', 'empty is null')", "empty is null"},
                   {"SELECT DECODE(1, 1, 'A', 'B')", "A"},
                   {"SELECT DECODE(2, 1, 'A', 'B')", "B"},
                   {"SELECT DECODE(2, 1, 'A')", nullptr},
                   {"SELECT DECODE(NULL, NULL, 'null matches null', 'x')", "null matches null"},
                   {"SELECT DECODE('1', 1, 'text reads as number', 'no')", "text reads as number"},
                   {"SELECT DECODE('007', 7, 'leading zeros', 'no')", "leading zeros"},
                   {"SELECT DECODE(' 2 ', 2, 'blanks around', 'no')", "blanks around"},
                   {"SELECT DECODE('2.50', 2.5, 'decimals', 'no')", "decimals"},
                   {"SELECT DECODE('305', 305, 'every digit in its place', 'no')",
                    "every digit in its place"},
                   {"SELECT DECODE('12', 21, 'no', 'digits in order')", "digits in order"},
                   {"SELECT DECODE(3, 1, 'a', 2, 'b', 3, 'c', 'd')", "c"},
                   {"SELECT DECODE('B', 'A', 1, 'B', 2)", "2"}});
    EXPECT_TRUE(errorOf(db, "SELECT DECODE(1, 2)").contains("ORA-00938"));
}

// After KELMO_SET_NLS_PARAMETERS, numbers join with ',' as the decimal and without a leading zero
// (0.25 becomes ',25'). NULL counts as empty text, a blob joins as its text (X'41' as 'A'), and a
// result with nothing in it is NULL.
TEST_F(OracleBuiltinsTest, ConcatenationCountsNullAsEmptyText) {
    QSqlDatabase db = openSession();
    execute(db, "SELECT KELMO_SET_NLS_PARAMETERS()");
    expectAnswers(db,
                  {{"SELECT ORA_CONCAT('a', NULL, 'b')", "ab"},
                   {"SELECT ORA_CONCAT(NULL, ' - ', NULL)", " - "},
                   {"SELECT ORA_CONCAT(NULL, '')", nullptr},
                   {"SELECT ORA_CONCAT()", nullptr},
                   {"SELECT ORA_CONCAT(7, '-', 1.5)", "7-1,5"},
                   {"SELECT ORA_CONCAT(-12, 'Câmara', NULL, ' ', X'41', 0.25)", "-12Câmara A,25"},
                   {"SELECT ORA_CONCAT('Inspeção', X'C3A7', ' - ', 'ç')", "Inspeçãoç - ç"},
                   // Bytes that are not UTF-8 come out as replacement characters, not as they were.
                   {"SELECT HEX(ORA_CONCAT('a', CAST(X'FF' AS TEXT), 'ã'))", "61EFBFBDC3A3"}});
}

// LIKE here tells 'L' from 'l', whereas SQLite's own LIKE ignores ASCII case. UPPER of empty text
// gives NULL, because empty text is NULL.
TEST_F(OracleBuiltinsTest, CaseChangesCoverAccentedLettersAndLikeTellsCaseApart) {
    QSqlDatabase db = openSession();
    expectAnswers(db, {{"SELECT UPPER('Descrição ação')", "DESCRIÇÃO AÇÃO"},
                       {"SELECT LOWER('CÂMARA Ú')", "câmara ú"},
                       {"SELECT UPPER('')", nullptr},
                       {"SELECT LOWER(NULL)", nullptr},
                       {"SELECT 'Lins' LIKE 'L%'", "1"},
                       {"SELECT 'Lins' LIKE 'l%'", "0"},
                       {"SELECT UPPER('lins') LIKE 'LI_S'", "1"}});
}

// Before KELMO_SET_NLS_PARAMETERS the session writes '.' as the decimal and ',' as the group
// character; afterwards the two swap, so 1234.5 goes from '1,234.50' to '1.234,50'.
TEST_F(OracleBuiltinsTest, ToCharTakesTheSessionsNumericCharacters) {
    QSqlDatabase db = openSession();
    expectAnswers(db, {{"SELECT TO_CHAR(1234.5, 'FM999G999G999D90')", "1,234.50"},
                       {"SELECT TO_CHAR(0.5)", ".5"}});
    execute(db, "SELECT KELMO_SET_NLS_PARAMETERS()");
    expectAnswers(db, {{"SELECT TO_CHAR(1234.5, 'FM999G999G999D90')", "1.234,50"},
                       {"SELECT TO_CHAR(0.5)", ",5"},
                       {"SELECT TO_CHAR(7)", "7"},
                       {"SELECT TO_CHAR('3')", "3"},
                       {"SELECT TO_CHAR('5.25', 'FM990D00')", "5,25"},
                       {"SELECT TO_CHAR(NULL, '00')", nullptr},
                       {"SELECT TO_CHAR(4, '00') || '-' || TO_CHAR(12, '0000')", " 04- 0012"},
                       {"SELECT TO_CHAR('2026-12-01 08:05:09', 'DD/MM/YYYY HH24:MI:SS')",
                        "01/12/2026 08:05:09"}});
    // A model read for one row must not be taken for the next row's model.
    expectAnswers(db, {{"SELECT GROUP_CONCAT(TO_CHAR(V, F), '|') FROM (SELECT 1.5 V,"
                        " 'FM90D00' F UNION ALL SELECT 2, '00' UNION ALL SELECT 3.25, 'FM0D0'"
                        " UNION ALL SELECT 4.5, 'FM90D00')",
                        "1,50| 02|3,3|4,50"},
                       {"SELECT GROUP_CONCAT(TO_CHAR(V, 'FM990D00'), '|') FROM (SELECT 1 V"
                        " UNION ALL SELECT 22.5 UNION ALL SELECT '7')",
                        "1,00|22,50|7,00"}});
    // Text that is not a number under a numeric model raises ORA-01722, and a model that cannot be
    // read raises ORA-01481.
    EXPECT_TRUE(errorOf(db, "SELECT TO_CHAR('abc', '00')").contains("ORA-01722"));
    EXPECT_TRUE(errorOf(db, "SELECT TO_CHAR(1, 'XYZ')").contains("ORA-01481"));
}

} // namespace
