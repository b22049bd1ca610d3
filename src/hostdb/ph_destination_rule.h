// The rule by which a carcass side's pH reading makes it fit for a destination.
#pragma once

#include <optional>

namespace hostdb {

// A destination's pH bounds; a missing bound does not limit.
struct PhBounds {
    std::optional<double> minimo, limite, minimoMaturado, limiteMaturado;
};

// A reading fits when it lies within the bounds: the matured ones for a reading taken in an
// opening with maturation, each falling back to the plain bound where it is missing; the plain
// ones otherwise. A reading without a value fits only a destination without bounds.
bool fitsPhBounds(const PhBounds& bounds, std::optional<double> ph, bool matured);

} // namespace hostdb
