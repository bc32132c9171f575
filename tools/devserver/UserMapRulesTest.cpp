/*
 * Checks the rules as tables of inputs and expected answers, with the failing row named in the
 * message. The period test uses a fixed time, so its results do not depend on the clock.
 */
#include "UserMapRules.h"

#include <gtest/gtest.h>

namespace Hobnook::DevServer {
namespace {

TEST(UserMapRules, APriceIsFreeOrOneCurrencyWithinThePopupsRange) {
    struct Case {
        std::int64_t gems;
        std::int64_t coins;
        bool valid;
    };
    // Covers both ends of each range and the value just outside: 2 and 50 gems pass while 1 and 51
    // fail, 10 and 200 coins pass while 9 and 201 fail. Two currencies at once fail even when each
    // is in range.
    const Case cases[] = {
        {0, 0, true},    {2, 0, true},    {50, 0, true},  {1, 0, false},   {51, 0, false},
        {0, 10, true},   {0, 200, true},  {0, 9, false},  {0, 201, false}, {5, 20, false},
        {-2, 0, false},  {0, -10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserMapRules::IsValidPrice(c.gems, c.coins), c.valid) << c.gems << " gems, " << c.coins << " coins";
    }
}

TEST(UserMapRules, OnlyTheCreatorABuyerAFreeMapOrAnActivePassOpenTheDocument) {
    struct Case {
        UserMapRules::Asker asker;
        bool isFree;
        bool mayFetch;
        bool buyCharges;
    };
    // The asker's flags are creator, owner and pass, in that order. The fourth row is the one
    // where fetching is allowed and buying still charges.
    const Case cases[] = {
        {{false, false, false}, false, false, true},
        {{true, false, false}, false, true, false},
        {{false, true, false}, false, true, false},
        {{false, false, true}, false, true, true},
        {{false, false, false}, true, true, false},
    };
    for (const Case& c : cases) {
        // Spells the four inputs as digits: a pass holder asking for a paid map reads 0010.
        const std::string name = std::to_string(c.asker.IsCreator) + std::to_string(c.asker.IsOwner) +
                                 std::to_string(c.asker.HasActivePass) + std::to_string(c.isFree);
        EXPECT_EQ(UserMapRules::MayFetchDocument(c.asker, c.isFree), c.mayFetch) << name;
        EXPECT_EQ(UserMapRules::BuyCharges(c.asker, c.isFree), c.buyCharges) << name;
    }
}

TEST(UserMapRules, RankingPeriodsStartWhereTheirNameSays) {
    constexpr std::int64_t Noon = 1735819200;  // 2025-01-02 12:00 UTC
    // Noon is 43200 seconds past midnight, which is what the remainder by a day takes off.
    EXPECT_EQ(UserMapRules::PeriodStart("today", Noon), Noon - 43200);
    EXPECT_EQ(UserMapRules::PeriodStart("week", Noon), Noon - 7 * 86400);
    EXPECT_EQ(UserMapRules::PeriodStart("month", Noon), Noon - 30 * 86400);
    EXPECT_EQ(UserMapRules::PeriodStart("all", Noon), 0);
    // An empty name falls through to all time, like an unknown one.
    EXPECT_EQ(UserMapRules::PeriodStart("", Noon), 0);
}

}  // namespace
}  // namespace Hobnook::DevServer
