#include "engine/pdf_tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000};

// Beyond this many units of the last decimal the shortcut leaves the number to std::to_chars.
constexpr double kLargestScaled = 1e15;

// The digits of `value` rounded to `decimals` decimals as std::to_chars writes them in fixed
// notation, trailing zeros left out. Content streams show hundreds of thousands of coordinates;
// most are whole or far from a halfway point, and for them the rounded integer of the scaled
// value gives the same digits at a fraction of the time. Values whose scaling lands within a
// hair of a halfway point (where the scaling's own rounding could tip the result) go the long way.
char* fixedDigits(char* buffer, char* last, double value, int decimals) {
    if (decimals < 0 || decimals >= int(std::size(kPowersOfTen)))
        return nullptr;
    const double magnitude = std::abs(value);
    const double scaled = magnitude * kPowersOfTen[decimals];
    if (!(scaled < kLargestScaled))
        return nullptr;
    const double rounded = std::nearbyint(scaled);
    if (std::abs(scaled - rounded) > 0.4999)
        return nullptr;
    auto units = static_cast<unsigned long long>(rounded);
    const auto unit = static_cast<unsigned long long>(kPowersOfTen[decimals]);
    char* at = buffer;
    if (std::signbit(value))
        *at++ = '-';
    at = std::to_chars(at, last, units / unit).ptr;
    units %= unit;
    if (units == 0)
        return at;
    *at++ = '.';
    for (int digit = decimals - 1; digit >= 0 && units != 0; --digit) {
        const auto place = static_cast<unsigned long long>(kPowersOfTen[digit]);
        *at++ = char('0' + units / place);
        units %= place;
    }
    return at;
}

} // namespace

PdfTokens& PdfTokens::number(qint64 value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, std::size_t(end - buffer));
    text.push_back(' ');
    return *this;
}

PdfTokens& PdfTokens::real(double value, int decimals) {
    char buffer[48];
    char* end = fixedDigits(buffer, buffer + sizeof buffer, value, decimals);
    if (end == nullptr) {
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
                .ptr;
        if (std::find(buffer, end, '.') != end) {
            while (end[-1] == '0')
                --end;
            if (end[-1] == '.')
                --end;
        }
    }
    text.append(buffer, std::size_t(end - buffer));
    text.push_back(' ');
    return *this;
}

PdfTokens& PdfTokens::colour(QRgb colour) {
    return real(qRed(colour) / 255.0).real(qGreen(colour) / 255.0).real(qBlue(colour) / 255.0);
}

} // namespace engine
