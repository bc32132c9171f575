/*
 * Checks the prompt's gate over combinations of its three inputs.
 */
#include "save/RateMeGate.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(RateMeGate, ShowsOnceToASignedInPlayerAfterTwoClearedLevels) {
    struct Case {
        bool shown;
        bool user;
        int cleared;
        bool show;
    };
    // With a signed-in player and no earlier prompt, 1 is refused and 2 accepted; the
    // already-shown and signed-out rows keep 2, so only the flag can refuse them.
    const Case cases[] = {
        {false, true, 2, true}, {false, true, 5, true},   {false, true, 1, false},  {false, true, 0, false},
        {true, true, 2, false}, {false, false, 2, false}, {false, true, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RateMeGate::ShouldShow(c.shown, c.user, c.cleared), c.show)
            << "shown " << c.shown << " user " << c.user << " cleared " << c.cleared;
    }
}

}  // namespace
}  // namespace Hobnook::Save
