/*
 * Checks engine::formatValue and engine::formatNumber under the Brazilian Portuguese locale, whose
 * decimal mark is "," and grouping mark ".". The parameterized cases each make one formatValue
 * call: date patterns where "mm" means month unless it follows an hour, numeric patterns with
 * ";"-separated positive, negative and zero sections, blank-when-zero, and null or text values.
 * Two further tests repeat calls in sequence, to show that neither the locale nor a pattern read
 * by an earlier call changes the result of a later one.
 */
#include "engine/display_format.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The name becomes the test's suffix; blankWhenZero asks for an empty result on a zero value;
// pattern and expected are read as UTF-8.
struct FormatCase {
    const char* name;
    QVariant value;
    const char* pattern;
    bool blankWhenZero;
    const char* expected;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, FormatsLikeTheTemplateSays) {
    const FormatCase& c = GetParam();
    // The "," in a pattern marks where grouping goes and the locale picks the characters, so
    // 1234567.891 with "#,0.00" gives "1.234.567,89".
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(engine::formatValue(c.value, QString::fromUtf8(c.pattern), brazil, c.blankWhenZero),
              QString::fromUtf8(c.expected));
}

// Day, month, minute and second all have one digit in their short forms, so the cases show where
// "dd", "mm" and "nn" pad with a zero and where "d" and "m" do not.
const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 7, 9));

// Rounding decides the sign: -0.001 becomes "0,00" with no minus, and "#.00" has no required
// integer digit, so -0.004 gives ",00". With an empty pattern a double takes the locale's decimal
// mark, an integer gets no grouping and a lone date falls back to day/month/year.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormat,
    ::testing::Values(
        FormatCase{"date", kMoment, "dd/mm/yyyy", false, "05/03/2024"},
        FormatCase{"dateTimeWithMinutesAsNn", kMoment, "dd/mm/yyyy hh:nn:ss", false,
                   "05/03/2024 14:07:09"},
        FormatCase{"minutesAfterHour", kMoment, "hh:mm", false, "14:07"},
        FormatCase{"shortParts", kMoment, "d/m/yy", false, "5/3/24"},
        FormatCase{"quotedText", kMoment, "\"dia\" dd", false, "dia 05"},
        FormatCase{"grouping", 1234567.891, "#,0.00;-#,0.00", false, "1.234.567,89"},
        FormatCase{"negativeSection", -1234.5, "#,0.00;-#,0.00", false, "-1.234,50"},
        FormatCase{"smallNumber", 5.456, "#,0.00;-#,0.00", false, "5,46"},
        FormatCase{"zeroWithPattern", 0.0, "#,0.00;-#,0.00", false, "0,00"},
        FormatCase{"zeroSection", 0.0, "0.0;-0.0;zero", false, "zero"},
        FormatCase{"optionalDecimals", 2.5, "0.##", false, "2,5"},
        FormatCase{"negativeWithoutItsSection", -2.5, "0.0", false, "-2,5"},
        FormatCase{"negativeRoundedToZeroIsUnsigned", -0.001, "#,0.00", false, "0,00"},
        FormatCase{"negativeRoundedToZeroWithoutIntegerDigits", -0.004, "#.00", false, ",00"},
        FormatCase{"noPatternDouble", 6.25, "", false, "6,25"},
        FormatCase{"noPatternInteger", QVariant(1234), "", false, "1234"},
        FormatCase{"byteIsANumberNotACharacter", QVariant::fromValue<qint8>(65), "0.0", false,
                   "65,0"},
        FormatCase{"blankWhenZeroNumber", QVariant(0), "", true, ""},
        FormatCase{"blankWhenZeroKeepsOthers", QVariant(7), "", true, "7"},
        FormatCase{"nullIsEmpty", QVariant(), "dd/mm/yyyy", false, ""},
        FormatCase{"textUnchanged", QVariant(QStringLiteral("abc")), "#,0.00", false, "abc"},
        FormatCase{"dateOnlyDefault", QVariant(QDate(2024, 1, 2)), "", false, "02/01/2024"}),
    [](const ::testing::TestParamInfo<FormatCase>& testInfo) {
        // Every name is letters only, so it is a valid test name.
        return std::string(testInfo.param.name);
    });

// Numbers without a display format take the locale given, whichever came before.
TEST(DisplayFormatLocales, NumbersWithoutAPatternTakeTheirOwnLocalesDigits) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
    QLocale grouped(QLocale::Portuguese, QLocale::Brazil);
    // Even with grouping switched on for this locale, a pattern-less number is expected without
    // group separators.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    // The second round comes after every locale has been used once, so a result that kept an
    // earlier call's locale would show there.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(engine::formatValue(QVariant(-1234567), {}, brazil, false), "-1234567");
        EXPECT_EQ(engine::formatValue(QVariant(qlonglong(98765)), {}, grouped, false), "98765");
        EXPECT_EQ(engine::formatValue(QVariant(2.5), {}, brazil, false), "2,5");
        // The expected text is the locale's own rendering without its group separator, and it must
        // differ from "1234", so the locale's digits are used.
        EXPECT_EQ(engine::formatValue(QVariant(1234), {}, egypt, false),
                  egypt.toString(1234).remove(egypt.groupSeparator()));
        EXPECT_NE(engine::formatValue(QVariant(1234), {}, egypt, false), "1234");
    }
}

// Patterns are read once and kept: each value still takes its own pattern's sections.
TEST(DisplayFormatPatterns, EachValueTakesItsOwnPatternAfterOthersWereRead) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // The same pattern comes back for 5.456 and -3.0 between other patterns; "0.0;(0.0)" gives
    // -3.0 as "(3,0)" without a minus, the zero section "nada" replaces 0, and "0.##" still adds
    // no grouping to 1234.5.
    const std::pair<double, const char*> calls[] = {
        {5.456, "#,0.00;-#,0.00"}, {2.5, "0.##"},     {-3.0, "0.0;(0.0)"},
        {-3.0, "#,0.00;-#,0.00"},  {0.0, "0;0;nada"}, {1234.5, "0.##"}};
    const char* expected[] = {"5,46", "2,5", "(3,0)", "-3,00", "nada", "1234,5"};
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(engine::formatNumber(calls[i].first, QString::fromUtf8(calls[i].second), brazil),
                  QString::fromUtf8(expected[i]))
            << calls[i].second;
}

} // namespace
