// Lengths of the report layout: integers in hundredths of a millimetre, so long columns never
// drift.
#pragma once

#include <cmath>

namespace engine {

// A length in hundredths of a millimetre.
using Length = int;

constexpr Length kHundredthsPerMm = 100;
constexpr Length kHundredthsPerInch = 2540;

// Millimetres to a length, rounded to the nearest hundredth.
constexpr Length mm(double millimetres) {
    return static_cast<Length>(millimetres * 100.0 + (millimetres < 0 ? -0.5 : 0.5));
}

// Inches to a length (a band height set in code may be given in inches).
constexpr Length inches(double value) {
    return static_cast<Length>(value * 2540.0 + (value < 0 ? -0.5 : 0.5));
}

// Typographic points (1/72 inch) to a length.
constexpr Length points(double value) {
    return static_cast<Length>(value * 2540.0 / 72.0 + (value < 0 ? -0.5 : 0.5));
}

// A rectangle in report lengths: left and top from the top-left corner of what holds it.
struct Rect {
    Length left = 0;
    Length top = 0;
    Length width = 0;
    Length height = 0;

    constexpr Length right() const { return left + width; }
    constexpr Length bottom() const { return top + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle at L, T, W, H millimetres, the way layout tables give them.
constexpr Rect mmRect(double left, double top, double width, double height) {
    return Rect{mm(left), mm(top), mm(width), mm(height)};
}

} // namespace engine
