/*
 * Picks an index by walking the running total of the rates until it passes the drawn share of
 * their sum, so the rates are relative weights and need not add up to 1.
 */
#include "core/DropRateRules.h"

namespace Hobnook::Core {

int DropRateRules::PickIndex(std::span<const float> rates, double draw) {
    double sum = 0.0;
    for (const float rate : rates) {
        sum += rate;
    }
    // Written as a negation so that a NaN sum is refused too.
    if (rates.empty() || !(sum > 0.0)) {
        return -1;
    }
    const double target = sum * draw;
    double running = 0.0;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        running += rates[i];
        // The comparison is strict so that a draw of 0 skips leading zero rates: {0, 0, 3} has
        // target 0 and reaches index 2.
        if (target < running) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(rates.size()) - 1;
}

}  // namespace Hobnook::Core
