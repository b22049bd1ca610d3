#include "engine/pdf_tokens.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// What a number with decimals must read: std::to_chars's fixed digits, trailing zeros and a
// trailing point left out.
std::string fixedReference(double value, int decimals) {
    char buffer[400];
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    std::string digits(buffer, end);
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.')
            digits.pop_back();
    }
    return digits + ' ';
}

std::string written(double value, int decimals) {
    engine::PdfTokens tokens;
    tokens.real(value, decimals);
    return tokens.text;
}

TEST(PdfTokens, WritesNumbersWithDecimalsAsTheirFixedDigits) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234, 2, "1234 "},
        {-17.5, 2, "-17.5 "},
        {0.125, 2, "0.12 "},
        {0.375, 2, "0.38 "},
        {2.5, 0, "2 "},
        {3.5, 0, "4 "},
        {-0.001, 2, "-0 "},
        {-0.0, 3, "-0 "},
        {0.0, 3, "0 "},
        {1.0 / 3, 3, "0.333 "},
        {2.675, 2, "2.67 "},
        {1.005, 2, "1 "},
        {0.0999999, 4, "0.1 "},
        {7.95, 1, "8 "},
        {-123.4567, 4, "-123.4567 "},
        {1e20, 2, "100000000000000000000 "},
        {0.2834645669, 10, "0.2834645669 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Coordinates come as sums of glyph advances (multiples of a sixty-fourth pixel scaled to the
// page) and of whole lengths, and as colour fractions: every one must read as to_chars has it.
TEST(PdfTokens, AgreesWithFixedDigitsOnManyCoordinates) {
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> anywhere(-30000, 30000);
    std::uniform_int_distribution<int> sixtyFourths(-2000000, 2000000);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 5;
        const double samples[] = {anywhere(random), sixtyFourths(random) / 64.0 * 0.7874015748,
                                  std::round(anywhere(random) * 1000) / 1000, (i % 256) / 255.0,
                                  (sixtyFourths(random) + 0.5) / std::pow(10, decimals)};
        for (const double value : samples)
            ASSERT_EQ(written(value, decimals), fixedReference(value, decimals))
                << value << " " << decimals;
    }
}

} // namespace
