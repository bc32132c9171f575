/*
 * Runs PickIndex over one table of rates and draws that covers shares, zero rates, both ends of
 * the draw and the refused lists.
 */
#include "core/DropRateRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace Hobnook::Core {
namespace {

TEST(DropRateRules, DrawPicksFirstIndexPastItsShare) {
    struct Case {
        std::vector<float> rates;
        double draw;
        int index;
    };
    // {1, 3} sums to 4, so draw 0.24 aims at 0.96, below the first total of 1, while 0.26 aims at
    // 1.04 and lands on index 1.
    const Case cases[] = {
        {{0, 0, 3}, 0.0, 2}, {{0, 0, 3}, 0.5, 2}, {{0, 0, 3}, 1.0, 2}, {{1, 1}, 0.0, 0},
        {{1, 1}, 0.49, 0},   {{1, 1}, 0.5, 1},    {{1, 1}, 1.0, 1},    {{1, 3}, 0.24, 0},
        {{1, 3}, 0.26, 1},   {{0, 0}, 0.5, -1},   {{}, 0.5, -1},       {{-1, 0.5f}, 0.5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropRateRules::PickIndex(c.rates, c.draw), c.index)
            << c.rates.size() << " rates, draw " << c.draw;
    }
}

}  // namespace
}  // namespace Hobnook::Core
