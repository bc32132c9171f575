/*
 * Checks the player count a copy reports, from a table of room facts that covers no room, the
 * owner, and a member with and without a pinned roster.
 */
#include "telemetry/JoinedMatchContextPolicy.h"

#include <gtest/gtest.h>

#include <optional>

namespace Hobnook::Telemetry {
namespace {

TEST(JoinedMatchContextPolicy, AMemberReportsThePinnedRosterElseTheRoom) {
    struct Case {
        const char* label;
        JoinedRoomFacts facts;
        std::optional<int> players;
    };
    // The facts are listed as in room, owner, pinned roster, member count. A pin of 0 beside 2
    // members gives 1: the pin is present, so it is used instead of the 2, and is then raised to
    // the minimum.
    const Case cases[] = {
        {"outside a room", {false, false, std::nullopt, 0}, std::nullopt},
        {"outside a room with a stale pin", {false, false, 2, 2}, std::nullopt},
        {"the room's owner", {true, true, 2, 2}, std::nullopt},
        {"a member with a pinned pair", {true, false, 2, 2}, 2},
        {"the pin wins over a room that grew since", {true, false, 2, 4}, 2},
        {"the pin wins over a room that shrank since", {true, false, 3, 1}, 3},
        {"no pin yet: the room's members", {true, false, std::nullopt, 3}, 3},
        {"an empty pin still counts the copy", {true, false, 0, 2}, 1},
        {"no pin and no members listed", {true, false, std::nullopt, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinedMatchContextPolicy::ResolvePlayerCount(c.facts), c.players) << c.label;
    }
}

}  // namespace
}  // namespace Hobnook::Telemetry
