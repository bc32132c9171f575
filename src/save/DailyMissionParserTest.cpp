/*
 * Checks the mission rules from raw fields to claim result: building a snapshot, sorting, gating a
 * claim, lighting the badge and working out the reward. Snapshots for the sorting, badge and list
 * tests come from a small helper that goes through the parser itself, so they obey the same clamps
 * as real ones. The other tests feed tables of raw values and compare whole records, which also
 * catches a change in a field the case is not about.
 */
#include "save/DailyMissionParser.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

// The id must not be blank: the parser would return an empty optional, and dereferencing that is
// undefined. The blank title makes the title equal to the id.
DailyMissionSnapshot Mission(const char* id, int order, bool completed = false, bool claimed = false) {
    return *DailyMissionParser::FromMissionFields(id, "", 0, 1, "coin", 10, completed, claimed, order);
}

// The order is fixed at 2 and both flags are false for the whole table, so the rows differ just in
// the fields that get trimmed, clamped or normalised.
TEST(DailyMissionParser, MissionFieldsAreTrimmedAndClamped) {
    struct Case {
        const char* id;
        const char* title;
        int progress;
        int target;
        const char* currency;
        int amount;
        // An empty optional here means that the fields must be rejected.
        std::optional<DailyMissionSnapshot> want;
        const char* what;
    };
    const Case cases[] = {
        {"   ", "Cook", 1, 3, "coin", 5, std::nullopt, "blank id gives no mission"},
        {"", "Cook", 1, 3, "coin", 5, std::nullopt, "empty id gives no mission"},
        {" m1 ", " Cook 3 burgers ", 5, 3, " COIN ", 30,
         DailyMissionSnapshot{"m1", "Cook 3 burgers", 3, 3, "coin", 30, false, false, 2},
         "progress capped at the target, currency normalised"},
        {"m2", "  ", -2, 0, "gems", -4, DailyMissionSnapshot{"m2", "m2", 0, 1, "gem", 0, false, false, 2},
         "blank title falls back to the id; target 0 becomes 1"},
        {"m3", "", 1, 1, "", 8, DailyMissionSnapshot{"m3", "m3", 1, 1, "gem", 8, false, false, 2},
         "target 1 stays 1; an empty currency is gems"},
        {"m4", "T", 2, 2, "Coin", 8, DailyMissionSnapshot{"m4", "T", 2, 2, "coin", 8, false, false, 2},
         "target 2 kept"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyMissionParser::FromMissionFields(c.id, c.title, c.progress, c.target, c.currency,
                                                        c.amount, false, false, 2),
                  c.want)
            << c.what;
    }
}

TEST(DailyMissionParser, MissionsSortByOrderThenOrdinalId) {
    std::vector<DailyMissionSnapshot> missions = {Mission("b", 2), Mission("a", 2),  Mission("z", 1),
                                                  Mission("B", 2), Mission("c", -1), Mission("a_2", 2)};
    // std::sort wants a yes-or-no "comes before" answer, so the three-way result is tested for
    // being below zero; using <= would break the strict ordering it requires.
    std::sort(missions.begin(), missions.end(),
              [](const auto& a, const auto& b) { return DailyMissionParser::CompareMissions(a, b) < 0; });
    std::vector<std::string> ids;
    for (const auto& mission : missions) {
        ids.push_back(mission.MissionId);
    }
    // Orders -1 and 1 put c and z first. The four missions of order 2 then go by character code:
    // the capital B precedes the small letters, and "a" precedes "a_2" because it is its prefix.
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "z", "B", "a", "a_2", "b"}));
    EXPECT_EQ(DailyMissionParser::CompareMissions(Mission("a", 1), Mission("a", 1)), 0);
}

// The first row is the one that may start; the others each change a single input from it, so a
// failure points at one condition.
TEST(DailyMissionParser, ClaimGateBlocksWhileAnyClaimRuns) {
    struct Case {
        const char* id;
        bool completed;
        bool claimed;
        const char* claimingId;
        bool globalInFlight;
        bool start;
        const char* what;
    };
    const Case cases[] = {
        {"m1", true, false, "", false, true, "completed and idle"},
        {"m1", true, false, "", true, false, "the daily reward claim runs elsewhere"},
        {"m1", true, false, "m2", false, false, "another mission's claim runs"},
        {"m1", true, false, "m1", false, false, "this mission's claim runs"},
        {"m1", false, false, "", false, false, "not completed"},
        {"m1", true, true, "", false, false, "already claimed"},
        {"  ", true, false, "", false, false, "blank id"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyMissionParser::MayStartMissionClaim(c.id, c.completed, c.claimed, c.claimingId,
                                                           c.globalInFlight),
                  c.start)
            << c.what;
    }
}

TEST(DailyMissionParser, ClaimableBadge) {
    // An empty list has nothing to claim and must not light the badge.
    EXPECT_FALSE(DailyMissionParser::HasAnyClaimable({}));
    EXPECT_FALSE(
        DailyMissionParser::HasAnyClaimable({Mission("a", 1, false, false), Mission("b", 1, true, true)}));
    // The claimable mission comes second, so a check that stopped at the first entry would fail.
    EXPECT_TRUE(
        DailyMissionParser::HasAnyClaimable({Mission("a", 1, true, true), Mission("b", 1, true, false)}));
    // CanClaimMission has two overloads, one for flags and one for a snapshot; both are called.
    EXPECT_TRUE(DailyMissionParser::CanClaimMission(true, false));
    EXPECT_FALSE(DailyMissionParser::CanClaimMission(Mission("a", 1, true, true)));
}

TEST(DailyMissionParser, RewardDeltasPreferTheReplyOverTheMission) {
    struct Case {
        int replyCoin;
        int replyGem;
        const char* currency;
        int amount;
        DailyMissionParser::RewardDeltas want;
    };
    // Rows with no positive reply amount fall back to the mission's reward: -3 and -3 with 2 gems
    // give 0 and 2. A reply of 7 coins stands alone even though the mission pays 12 gems.
    const Case cases[] = {
        {0, 0, "coin", 30, {30, 0}}, {-1, 4, "coin", 30, {0, 4}}, {0, 0, " Coin ", 30, {30, 0}},
        {0, 0, "gem", 12, {0, 12}},  {0, 0, "", 12, {0, 12}},     {0, 0, "coin", -5, {0, 0}},
        {7, 0, "gem", 12, {7, 0}},   {-3, -3, "gem", 2, {0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyMissionParser::ResolveRewardDeltas(c.replyCoin, c.replyGem, c.currency, c.amount),
                  c.want)
            << c.replyCoin << "/" << c.replyGem << " " << c.currency << " " << c.amount;
    }
}

TEST(DailyMissionParser, ListAndClaimRecords) {
    const auto empty = DailyMissionParser::FromListFields("  ", -3, {}, false);
    EXPECT_FALSE(empty.HasValidPayload);
    EXPECT_TRUE(empty.Missions.empty());
    EXPECT_EQ(empty.CatalogVersion, 0);

    // This call has the array but no key, and the next one has a key but no array; either alone
    // makes the payload valid.
    EXPECT_TRUE(DailyMissionParser::FromListFields("", 1, {}, true).HasValidPayload)
        << "an empty missions array";
    const auto keyed = DailyMissionParser::FromListFields(" 2026-12-26 ", 4, {Mission("a", 1)}, false);
    EXPECT_TRUE(keyed.HasValidPayload);
    EXPECT_EQ(keyed.DailyKey, "2026-12-26");
    EXPECT_EQ(keyed.CatalogVersion, 4);
    EXPECT_EQ(keyed.Missions.size(), 1u);

    EXPECT_EQ(DailyMissionParser::FromClaimFields(true, " m1 ", -2, 5),
              (DailyMissionClaimResultSnapshot{true, "m1", 0, 5}));
    // The failed claim drops the 30 and 5 from the reply but still names its mission.
    EXPECT_EQ(DailyMissionParser::FromClaimFields(false, "m1", 30, 5),
              (DailyMissionClaimResultSnapshot{false, "m1", 0, 0}));
}

}  // namespace
}  // namespace Hobnook::Save
