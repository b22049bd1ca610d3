#include "engine/display_format.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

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
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(engine::formatValue(c.value, QString::fromUtf8(c.pattern), brazil, c.blankWhenZero),
              QString::fromUtf8(c.expected));
}

const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 7, 9));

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
        return std::string(testInfo.param.name);
    });

} // namespace
