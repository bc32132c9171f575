/*
 * Checks the unlock and submit rules with tables of small cases, each printed with its inputs when
 * it fails.
 */
#include "gameplay/kitchen/progression/LevelProgressionPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

TEST(LevelProgressionPolicy, UnlockFollowsAPassBeforeTheLastLevel) {
    struct Case {
        int level, stars, levelCount, unlocked;
    };
    // With five levels, level 5 is the last and level 6 lies past the end, so both unlock nothing;
    // {4, 0, 5, 0} fails on its stars alone.
    const Case cases[] = {
        {4, 1, 5, 5}, {5, 3, 5, 0},  {4, 0, 5, 0}, {1, 2, 5, 2},
        {0, 3, 5, 0}, {-1, 3, 5, 0}, {2, 3, 0, 0}, {6, 3, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelProgressionPolicy::ResolveUnlockedLevel(c.level, c.stars, c.levelCount), c.unlocked)
            << "level " << c.level << ", " << c.stars << " stars, " << c.levelCount << " levels";
    }
    EXPECT_TRUE(LevelProgressionPolicy::IsPass(1));
    EXPECT_FALSE(LevelProgressionPolicy::IsPass(0));
}

TEST(LevelProgressionPolicy, SubmitOnlyNewLevelsOrMoreStars) {
    struct Case {
        int level, stars, lastLevel, lastStars;
        bool submit;
    };
    // {4, 1, 3, 3} is sent although it has fewer stars, since stars are compared only within the
    // same level. {3, 0, 2, 0} is a new level but not a pass.
    const Case cases[] = {
        {3, 2, 3, 2, false}, {3, 3, 3, 2, true},  {3, 1, 3, 2, false},
        {4, 1, 3, 3, true},  {3, 0, 2, 0, false}, {0, 3, 2, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelProgressionPolicy::ShouldSubmit(c.level, c.stars, c.lastLevel, c.lastStars), c.submit)
            << "level " << c.level << " x" << c.stars << " after " << c.lastLevel << " x" << c.lastStars;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
