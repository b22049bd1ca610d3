/*
 * Tests a pH reading against a destination's lower and upper bounds, both inclusive.
 */
#include "hostdb/ph_destination_rule.h"

namespace hostdb {

bool fitsPhBounds(const PhBounds& bounds, std::optional<double> ph, bool matured) {
    // With matured true, minimoMaturado 5.4 and minimo 5.8, the reading is tested against 5.4.
    const auto low = matured && bounds.minimoMaturado ? bounds.minimoMaturado : bounds.minimo;
    const auto high = matured && bounds.limiteMaturado ? bounds.limiteMaturado : bounds.limite;
    if (!ph) {
        return !low && !high;
    }
    return (!low || *ph >= *low) && (!high || *ph <= *high);
}

} // namespace hostdb
