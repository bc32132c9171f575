/*
 * Pins the order rules for co-op and versus matches, mostly with tables of cases run in a loop.
 * The tests follow an order's life: which teams receive one and how often, then which team a
 * delivery serves, which order it matches and whether a ticket shows. The policy is called through
 * static functions, so no object is set up and the rows do not depend on one another.
 */
#include "gameplay/kitchen/PvpOrderPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

TEST(PvpOrderPolicy, TeamsOfAGenerationStep) {
    using T = TeamType;
    struct Case {
        const char* name;
        bool isPvp;
        bool generating;
        int blue;
        int red;
        int total;
        int cap;
        std::vector<TeamType> teams;
    };
    // With Blue at 5, Red at 2 and a cap of 5, Red has room for three more and still gets nothing.
    // With Blue at 4 and Red at 5, Blue alone is served.
    const Case cases[] = {
        {"co-op below the cap", false, true, 4, 0, 4, 5, {T::Blue}},
        {"co-op at the cap", false, true, 5, 0, 5, 5, {}},
        {"not generating", false, false, 0, 0, 0, 5, {}},
        {"negative cap", false, true, 0, 0, 0, -1, {}},
        {"versus: Blue full holds Red back too", true, true, 5, 2, 7, 5, {}},
        {"versus: Red full, Blue not", true, true, 4, 5, 9, 5, {T::Blue}},
        {"versus: both below, Red first", true, true, 4, 4, 8, 5, {T::Red, T::Blue}},
    };
    for (const Case& c : cases) {
        // The stale entry makes the rows that expect no teams fail if the call merely appends to
        // the list.
        std::vector<TeamType> teams = {T::Red};  // emptied first
        PvpOrderPolicy::CollectTeamsToGenerate(c.isPvp, c.generating, c.blue, c.red, c.total, c.cap, teams);
        EXPECT_EQ(teams, c.teams) << c.name;
    }
}

TEST(PvpOrderPolicy, IntervalsAndLevelIds) {
    // Co-op shortens a base of 10 to 7.5 for three players and 5 for four; versus keeps 10 even
    // with four. A base of 0 comes back as 0.01, not zero.
    EXPECT_FLOAT_EQ(PvpOrderPolicy::OrderGenerationInterval(10.0f, 4, false), 5.0f);
    EXPECT_FLOAT_EQ(PvpOrderPolicy::OrderGenerationInterval(10.0f, 3, false), 7.5f);
    EXPECT_FLOAT_EQ(PvpOrderPolicy::OrderGenerationInterval(10.0f, 1, false), 10.0f);
    EXPECT_FLOAT_EQ(PvpOrderPolicy::OrderGenerationInterval(10.0f, 4, true), 10.0f);
    EXPECT_FLOAT_EQ(PvpOrderPolicy::OrderGenerationInterval(0.0f, 4, true), 0.01f);

    struct Case {
        const char* id;
        bool pvp;
    };
    // The underscore belongs to the prefix, so "pvp" alone fails, and "xpvp_1" fails because the
    // prefix is not at the start.
    const Case ids[] = {{"Pvp_1", true}, {"pvp_arena", true}, {"PVP_x", true}, {"pvp", false},
                        {"", false},     {"Level_1_1_1", false}, {"xpvp_1", false}};
    for (const Case& c : ids) {
        EXPECT_EQ(PvpOrderPolicy::IsPvpLevelId(c.id), c.pvp) << c.id;
    }
}

TEST(PvpOrderPolicy, DeliveryTeamsAndMatching) {
    struct JoinCase {
        int joinOrder;
        std::optional<TeamType> team;
    };
    const JoinCase joins[] = {{-1, std::nullopt}, {0, TeamType::Red}, {1, TeamType::Red},
                              {2, TeamType::Blue}, {3, TeamType::Blue}, {4, std::nullopt},
                              {std::numeric_limits<int>::min(), std::nullopt}};
    for (const JoinCase& c : joins) {
        EXPECT_EQ(PvpOrderPolicy::TryTeamFromJoinOrder(c.joinOrder), c.team) << "join order " << c.joinOrder;
        // The counter is Blue in each row, so join order 0 giving Red shows that versus ignores
        // the counter's team.
        EXPECT_EQ(PvpOrderPolicy::TryResolveDeliveryTeam(true, c.joinOrder, TeamType::Blue), c.team);
        EXPECT_EQ(PvpOrderPolicy::TryResolveDeliveryTeam(false, c.joinOrder, TeamType::Red), TeamType::Red)
            << "co-op keeps the counter's team";
    }

    // Two salads for different teams make the index found depend on whether teams count.
    const std::vector<OrderState> orders = {OrderState(1, "salad", 45.0f, 1.0f, TeamType::Blue),
                                            OrderState(2, "pizza", 70.0f, 1.0f, TeamType::Red),
                                            OrderState(3, "salad", 45.0f, 1.0f, TeamType::Red)};
    EXPECT_EQ(PvpOrderPolicy::FindDeliveryMatchIndex(orders, "salad", false, TeamType::Red), 0)
        << "co-op ignores teams; the earlier order wins";
    EXPECT_EQ(PvpOrderPolicy::FindDeliveryMatchIndex(orders, "salad", true, TeamType::Red), 2);
    EXPECT_EQ(PvpOrderPolicy::FindDeliveryMatchIndex(orders, "pizza", true, TeamType::Blue), -1);
    EXPECT_EQ(PvpOrderPolicy::FindDeliveryMatchIndex(orders, "", false, TeamType::Blue), -1);

    EXPECT_TRUE(PvpOrderPolicy::ShouldShowHudTicket(false, TeamType::Red, false, TeamType::Blue));
    EXPECT_TRUE(PvpOrderPolicy::ShouldShowHudTicket(true, TeamType::Red, true, TeamType::Red));
    EXPECT_FALSE(PvpOrderPolicy::ShouldShowHudTicket(true, TeamType::Red, true, TeamType::Blue));
    // Both teams are Red here, yet the ticket stays hidden because the local team is not known.
    EXPECT_FALSE(PvpOrderPolicy::ShouldShowHudTicket(true, TeamType::Red, false, TeamType::Red));
    EXPECT_EQ(PvpOrderPolicy::CountPendingForTeam(orders, TeamType::Red), 2);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
