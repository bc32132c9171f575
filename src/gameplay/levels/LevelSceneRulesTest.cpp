/*
 * Checks the versus prefix test on ids in mixed case and on near misses.
 */
#include "gameplay/levels/LevelSceneRules.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Core {
namespace {

TEST(LevelSceneRules, VersusLevelIdsStartWithPvpUnderscoreInAnyCase) {
    struct Case {
        std::string id;
        bool pvp;
    };
    // "PvP_" passes with nothing after the underscore, while " pvp_1" fails because the prefix
    // must start at the first character.
    const Case cases[] = {
        {"pvp_1", true},  {"PVP_kitchen", true}, {"PvP_", true},   {"pvp", false},
        {"pvp1", false},  {"pv_1", false},       {"xpvp_1", false}, {"", false},
        {" pvp_1", false}, {"level_pvp_1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSceneRules::IsPvpLevelId(c.id), c.pvp) << '"' << c.id << '"';
    }
}

}  // namespace
}  // namespace Hobnook::Core
