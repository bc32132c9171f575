/*
 * Pins down the versus start rules with tables of cases, each run through one loop, followed by
 * single calls for the smaller rules. The first test covers finding a join order in one roster and
 * then across two; the second covers level ids, room kinds, scene refusal, player counts and
 * publishing. The level expectations also depend on how LobbySessionIntent recognises versus ids
 * and labels.
 */
#include "net/session/PvpMatchStartPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Session {
namespace {

using Lobby::RosterMember;

// Only the id and the join order vary, because the policy reads no other field of a row.
RosterMember Row(const std::string& uid, int joinOrder) { return RosterMember(uid, "", "", "", true, joinOrder); }

TEST(PvpMatchStartPolicy, JoinOrderComesFromTheFirstMatchingRowWhenItIsUnique) {
    const std::vector<RosterMember> roster = {Row("a", 0), Row("b", 1), Row("c", 2), Row("d", 3)};
    const std::vector<RosterMember> clash = {Row("a", 0), Row("b", 1), Row("c", 1)};
    const std::vector<RosterMember> outOfRange = {Row("a", 4), Row("b", -1)};
    // The two orders must differ: equal ones would fail the uniqueness check and give nullopt,
    // hiding which row was chosen.
    const std::vector<RosterMember> twice = {Row("a", 2), Row("a", 0)};
    struct Case {
        const char* what;
        std::string puid;
        const std::vector<RosterMember>* roster;
        std::optional<int> order;
    };
    // An order of {} expects an empty optional, which is distinct from the valid order 0.
    const Case cases[] = {
        {"first", "a", &roster, 0},          {"last", "d", &roster, 3},
        {"absent", "z", &roster, {}},        {"empty id", "", &roster, {}},
        {"no roster", "a", nullptr, {}},     {"shared order", "b", &clash, {}},
        {"unshared beside a clash", "a", &clash, 0},
        {"order 4", "a", &outOfRange, {}},   {"order -1", "b", &outOfRange, {}},
        {"first row decides", "a", &twice, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PvpMatchStartPolicy::TryJoinOrderFromRoster(c.puid, c.roster), c.order) << c.what;
    }

    // Only the fallback knows "z", so 3 must come from there. For "a" the primary gives 0, which
    // must not be mistaken for a missing order.
    const std::vector<RosterMember> fallback = {Row("z", 3)};
    EXPECT_EQ(PvpMatchStartPolicy::TryJoinOrderFromRosters("z", &roster, &fallback), 3);
    EXPECT_EQ(PvpMatchStartPolicy::TryJoinOrderFromRosters("a", &roster, &fallback), 0);
    EXPECT_EQ(PvpMatchStartPolicy::TryJoinOrderFromRosters("a", nullptr, nullptr), std::nullopt);
}

TEST(PvpMatchStartPolicy, VersusLevelsAndTwoVsTwoRooms) {
    // Index 1 is in range but names no versus level, and index 3 is one past the end; both give
    // nullopt. Index 2 shows that an upper-case prefix is accepted and the id comes back
    // unchanged.
    const std::vector<std::string> ids = {"pvp_arena", "Kitchen_1", "PVP_docks"};
    EXPECT_EQ(PvpMatchStartPolicy::TryResolvePvpLevelId(0, ids), "pvp_arena");
    EXPECT_EQ(PvpMatchStartPolicy::TryResolvePvpLevelId(2, ids), "PVP_docks");
    EXPECT_EQ(PvpMatchStartPolicy::TryResolvePvpLevelId(1, ids), std::nullopt);
    EXPECT_EQ(PvpMatchStartPolicy::TryResolvePvpLevelId(3, ids), std::nullopt);
    EXPECT_EQ(PvpMatchStartPolicy::TryResolvePvpLevelId(-1, ids), std::nullopt);

    struct Case {
        bool pvp;
        const char* label;
        const char* level;
        const char* roomMode;
        bool twoVsTwo;
    };
    // The first three rows each turn on one signal alone: the flag, the label, then the room mode.
    // The next two share a versus level and differ in the label, which shows that the level counts
    // only when the label is empty.
    const Case cases[] = {
        {true, "TwoPlayers", "k1", "", true},   {false, "twovstwo", "k1", "", true},
        {false, "TwoPlayers", "k1", "TwoVsTwo", true}, {false, "", "pvp_arena", "", true},
        {false, "TwoPlayers", "pvp_arena", "", false}, {false, "", "k1", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PvpMatchStartPolicy::IsTwoVsTwoSession(c.pvp, c.label, c.level, c.roomMode), c.twoVsTwo)
            << c.label << " " << c.level;
    }
    EXPECT_TRUE(PvpMatchStartPolicy::ShouldRefuseCampaignSceneLoad(true, "Kitchen_1"));
    EXPECT_FALSE(PvpMatchStartPolicy::ShouldRefuseCampaignSceneLoad(true, "pvp_arena"));
    EXPECT_FALSE(PvpMatchStartPolicy::ShouldRefuseCampaignSceneLoad(false, "Kitchen_1"));
    // One player is enough outside versus, while versus needs exactly four.
    EXPECT_TRUE(PvpMatchStartPolicy::HasRequiredPlayers(false, 1));
    EXPECT_FALSE(PvpMatchStartPolicy::HasRequiredPlayers(true, 3));
    EXPECT_TRUE(PvpMatchStartPolicy::HasRequiredPlayers(true, 4));
    // The index counts from 1, so 0 is refused even for the owner; a usable index is refused for
    // anyone else.
    EXPECT_FALSE(PvpMatchStartPolicy::MayPublishPvpLevel(true, 0));
    EXPECT_FALSE(PvpMatchStartPolicy::MayPublishPvpLevel(false, 1));
}

}  // namespace
}  // namespace Hobnook::Net::Session
