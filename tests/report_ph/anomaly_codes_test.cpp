/*
 * Checks, one case per input text, how splitAnomalyCodes breaks a reading's anomaly text into
 * codes.
 */
#include "report_ph/anomaly_codes.h"

#include <gtest/gtest.h>

namespace {

struct CodesCase {
    QString text;
    QStringList codes;
};

class AnomalyCodes : public ::testing::TestWithParam<CodesCase> {};

TEST_P(AnomalyCodes, SplitLikeTheLegendExpects) {
    EXPECT_EQ(report_ph::splitAnomalyCodes(GetParam().text), GetParam().codes);
}

// Commas and blanks both separate codes. An empty field before, between or after commas stays as
// an empty code, but "3, " gives only "3". Quotes keep a blank inside one code, a doubled quote
// inside quotes gives one quote, and tabs, line breaks and control characters around codes are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnomalyCodes,
    ::testing::Values(CodesCase{"", {}}, CodesCase{"3", {"3"}}, CodesCase{"3,7", {"3", "7"}},
                      CodesCase{" 3 , 7 ", {"3", "7"}}, CodesCase{"3 7", {"3", "7"}},
                      CodesCase{",3", {"", "3"}}, CodesCase{"3,,7", {"3", "", "7"}},
                      CodesCase{"3,", {"3", ""}}, CodesCase{"3, ", {"3"}},
                      CodesCase{"\"3 7\",9", {"3 7", "9"}}, CodesCase{"\"a\"\"b\"", {"a\"b"}},
                      CodesCase{"\t12\r\n,\x01"
                                "9",
                                {"12", "9"}}));

} // namespace
