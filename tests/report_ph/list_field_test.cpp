/*
 * Checks how list fields (one value per line) are split into values and converted to integers, and
 * what error a bad line raises. listFieldValues splits only at line breaks and keeps blanks inside
 * a line. listValueToInteger converts one value, and listFieldIntegers does both steps.
 */
#include "report_ph/list_field.h"
#include "session/database_error.h"

#include <gtest/gtest.h>

using report_ph::listFieldIntegers;
using report_ph::listFieldValues;
using report_ph::listValueToInteger;

namespace {

struct ValuesCase {
    QString text;
    QStringList values;
};

class ListFieldValues : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(ListFieldValues, SplitsAtLineBreaksOnlyAndSkipsBlankLines) {
    EXPECT_EQ(listFieldValues(GetParam().text), GetParam().values);
}

// "\r", "\r\n" and "\n" each end a line. Lines that are empty or hold only blanks or control
// characters are skipped. Other lines keep their blanks, so " UE" and "12, 7" stay as written.
INSTANTIATE_TEST_SUITE_P(Lines, ListFieldValues,
                         ::testing::Values(ValuesCase{"", {}}, ValuesCase{"5\r\n9", {"5", "9"}},
                                           ValuesCase{"a\rb\r\nc\nd", {"a", "b", "c", "d"}},
                                           ValuesCase{"5\n\n  \n\t\r\n9\n", {"5", "9"}},
                                           ValuesCase{" UE\nCHI ", {" UE", "CHI "}},
                                           ValuesCase{"12, 7", {"12, 7"}},
                                           ValuesCase{"\r\n\x01\r\n", {}}));

// The full int range converts. The lowest value is written as -2147483647 - 1 because the literal
// 2147483648 does not fit in an int.
TEST(ListValueToInteger, AcceptsLeadingBlanksAndASign) {
    EXPECT_EQ(listValueToInteger(" 5"), 5);
    EXPECT_EQ(listValueToInteger("\t4"), 4);
    EXPECT_EQ(listValueToInteger("+7"), 7);
    EXPECT_EQ(listValueToInteger("-3"), -3);
    EXPECT_EQ(listValueToInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(listValueToInteger("2147483647"), 2147483647);
}

class ListValueNotInteger : public ::testing::TestWithParam<QString> {};

// The message quotes the line as given, blanks included, and asks for one integer per line.
TEST_P(ListValueNotInteger, RaisesTheConversionErrorQuotingTheLine) {
    try {
        listValueToInteger(GetParam());
        FAIL() << "no error for " << GetParam().toStdString();
    } catch (const session::ModuleError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral(
                      "'%1' não é um valor inteiro válido: informe um número inteiro por linha.")
                      .arg(GetParam()));
    }
}

// Trailing blanks, commas, a lone or detached sign, letters, decimals and values one past either
// int bound are all refused.
INSTANTIATE_TEST_SUITE_P(BadLines, ListValueNotInteger,
                         ::testing::Values("5 ", "12, 7", "+", "- 3", "abc", "2147483648", "1.5",
                                           "-2147483649"));

// Conversion stops at the bad line "x". The values before it, 5 and 9, are already in converted,
// and the blank line between them is skipped.
TEST(ListFieldIntegers, KeepsTheValuesBeforeABadLine) {
    QList<int> converted;
    EXPECT_THROW(listFieldIntegers("5\n\n9\nx\n12", &converted), session::ModuleError);
    EXPECT_EQ(converted, (QList<int>{5, 9}));
    EXPECT_EQ(listFieldIntegers(" 12\r\n7"), (QList<int>{12, 7}));
}

} // namespace
