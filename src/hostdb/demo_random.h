// The demo's source of randomness: a seeded Mersenne Twister with portable distributions.
#pragma once

#include <QtGlobal>
#include <cmath>
#include <iterator>
#include <random>

namespace hostdb {

// The standard distributions differ between library implementations; these helpers draw only
// on the engine's raw output, so a seed gives the same demo everywhere.
class DemoRandom {
public:
    explicit DemoRandom(quint32 seed) : engine_(seed) {}

    double uniform() { return static_cast<double>(engine_()) / 4294967296.0; } // [0, 1)
    int between(int low, int high) {                                           // inclusive
        return low + static_cast<int>(uniform() * (high - low + 1));
    }
    bool chance(double probability) { return uniform() < probability; }
    double normal(double mean, double deviation) { // Box-Muller
        const double radius = std::sqrt(-2.0 * std::log(1.0 - uniform()));
        return mean + deviation * radius * std::cos(2.0 * 3.14159265358979323846 * uniform());
    }
    template <typename List> const auto& pick(const List& list) {
        return list[static_cast<std::size_t>(between(0, static_cast<int>(std::size(list)) - 1))];
    }

private:
    std::mt19937 engine_;
};

} // namespace hostdb
