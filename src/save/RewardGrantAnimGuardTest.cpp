#include "save/RewardGrantAnimGuard.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(RewardGrantAnimGuard, AnimationOnlyForASuccessfulGrantOfSomething) {
    struct Case {
        bool success;
        int coin;
        int gem;
        bool play;
    };
    const Case cases[] = {
        {true, 0, 0, false}, {false, 10, 0, false}, {true, 10, 0, true},
        {true, 0, 3, true},  {true, -5, 0, false},  {true, -5, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewardGrantAnimGuard::MayPlayAnim(c.success, c.coin, c.gem), c.play)
            << "success " << c.success << " coin " << c.coin << " gem " << c.gem;
    }
    EXPECT_EQ(RewardGrantAnimGuard::ClampGrantDeltas(-4, 7), (RewardGrantAnimGuard::Deltas{0, 7}));
    EXPECT_EQ(RewardGrantAnimGuard::ClampGrantDeltas(5, -1), (RewardGrantAnimGuard::Deltas{5, 0}));
}

}  // namespace
}  // namespace Hobnook::Save
