#pragma once

#include <span>

namespace Hobnook::Core {

// Weighted random picks from a list of rates.
class DropRateRules {
public:
    // The index chosen by a uniform draw r in [0, 1]: the first index whose
    // running total exceeds sum x r, the last index when none does (r = 1);
    // -1 for an empty list or rates summing to 0 or less.
    static int PickIndex(std::span<const float> rates, double draw);
};

}  // namespace Hobnook::Core
