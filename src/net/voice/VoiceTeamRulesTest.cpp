/*
 * Checks the join-order rules with tables of cases, from single orders through pairs to whole
 * rosters. The orders just outside the range, -1 and 4, come back in each test because they must
 * never land on a team.
 */
#include "net/voice/VoiceTeamRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Voice {
namespace {

using Lobby::PlayerId;
using Lobby::RosterMember;

RosterMember Member(const char* uid, int joinOrder) {
    return RosterMember(uid, "", "duck.default", "Male", true, joinOrder);
}

TEST(VoiceTeamRules, JoinOrderDecidesTeam) {
    struct Case {
        int joinOrder;
        std::optional<int> team;
    };
    // The rows cover every valid order and both edges. Orders 1 and 2 are neighbours but fall on
    // different teams.
    const Case cases[] = {{-1, std::nullopt}, {0, 0},           {1, 0}, {2, 1}, {3, 1},
                          {4, std::nullopt},  {5, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceTeamRules::TryGetTeamIndex(c.joinOrder), c.team) << "join order " << c.joinOrder;
        // The fallback of -1 equals NoTeam, so one expected value serves both functions.
        EXPECT_EQ(VoiceTeamRules::TeamIndexFromJoinOrder(c.joinOrder), c.team.value_or(-1))
            << "join order " << c.joinOrder;
    }
}

TEST(VoiceTeamRules, SameTeamNeedsTwoPlacedOrdersOnOneSide) {
    struct Case {
        int a, b;
        bool same;
    };
    // The rows {-1, -1} and {4, 4} guard against treating two equal orders without a team as team
    // mates.
    const Case cases[] = {{0, 1, true},    {2, 3, true},  {1, 2, false},  {0, 3, false},
                          {-1, -1, false}, {4, 4, false}, {0, -1, false}, {3, 4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceTeamRules::AreSameTeam(c.a, c.b), c.same) << c.a << " and " << c.b;
    }
}

TEST(VoiceTeamRules, OppositeTeamIsEveryPlacedMemberOfTheOtherSide) {
    const std::vector<RosterMember> full = {Member("red1", 0), Member("red2", 1), Member("blue1", 2),
                                            Member("blue2", 3)};
    const std::vector<RosterMember> sameSide = {Member("red1", 0), Member("red2", 1)};
    // For "red1" the first row gives team 0. The empty uid, order 5 and the second "red1" row with
    // order 2 are then passed over, which leaves only blue1.
    const std::vector<RosterMember> ragged = {Member("red1", 0), Member("", 2), Member("late", 5),
                                              Member("blue1", 3), Member("red1", 2)};
    const std::vector<RosterMember> unplaced = {Member("me", 4), Member("blue1", 2)};
    const std::vector<RosterMember> empty;

    struct Case {
        const char* name;
        const char* localUid;
        const std::vector<RosterMember>* roster;
        std::vector<PlayerId> opposite;
    };
    // A null roster and an empty one must both give an empty list, as must a local player who is
    // absent or has no team.
    const Case cases[] = {
        {"red sees blue", "red2", &full, {PlayerId("blue1"), PlayerId("blue2")}},
        {"blue sees red", "blue1", &full, {PlayerId("red1"), PlayerId("red2")}},
        {"one side only", "red1", &sameSide, {}},
        {"empty id, order 5 and a repeated local row are skipped", "red1", &ragged, {PlayerId("blue1")}},
        {"local player without a team", "me", &unplaced, {}},
        {"local player absent", "ghost", &full, {}},
        {"empty local id", "", &full, {}},
        {"empty roster", "red1", &empty, {}},
        {"no roster", "red1", nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoiceTeamRules::ResolveOppositeTeamPuids(c.localUid, c.roster), c.opposite) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Voice
