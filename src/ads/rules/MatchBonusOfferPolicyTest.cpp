/*
 * Checks the match bonus rules with tables of replies and amounts, and with single calls for the
 * quote, offer and claim. Each table row goes through the same expectations, and its name or
 * inputs are printed on failure so that the row can be found. The tests share no state, so they
 * can run in any order.
 */
#include "ads/rules/MatchBonusOfferPolicy.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {
namespace {

// Covers where the amounts are found, which form of the bonus wins and how bad values read.
TEST(MatchBonusOfferPolicy, AddScoreReplyIsReadAtTheTopOrInTheBody) {
    struct Case {
        const char* name;
        const char* reply;
        int coins;
        int bonusCoins;
        int bonusGems;
    };
    // In the third row the top-level 10 keeps the read out of the body, so the body's 80 coins
    // come out as 0. In the coin bonus object row, gems of 0 let the object's 25 replace the flat
    // 9.
    const Case cases[] = {
        {"top level", R"({"coinsRewarded": 120, "matchBonusCoins": 60})", 120, 60, 0},
        {"in the body", R"({"statusCode": 200, "body": {"coinsRewarded": 80, "matchBonusCoins": 40}})", 80, 40, 0},
        {"one top amount keeps the top", R"({"matchBonusCoins": 10, "body": {"coinsRewarded": 80}})", 0, 10, 0},
        {"gems override coins", R"({"matchBonus": {"gems": 3, "coins": 40}, "matchBonusCoins": 40})", 0, 0, 3},
        {"coin bonus object", R"({"coinsRewarded": 5, "matchBonus": {"gems": 0, "coins": 25}, "matchBonusCoins": 9})",
         5, 25, 0},
        {"bonus object in the body", R"({"body": {"matchBonus": {"gems": "2"}}})", 0, 0, 2},
        {"below 1 reads 0", R"({"coinsRewarded": -10, "matchBonusCoins": 0, "matchBonus": {"gems": -2, "coins": -1}})",
         0, 0, 0},
        {"numeric texts", R"({"coinsRewarded": " 15 ", "matchBonusCoins": "7"})", 15, 7, 0},
        {"unreadable values", R"({"coinsRewarded": "lots", "matchBonusCoins": [1], "matchBonus": "gems"})", 0, 0, 0},
        {"absent", R"({})", 0, 0, 0},
        {"not an object", R"([1, 2])", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        // No reply has a level or stars member, so finding 7 and 3 in the outcome shows that they
        // come from the arguments.
        const LevelSubmitOutcome outcome = MatchBonusOfferPolicy::ReadAddScoreResponse(&reply, 7, 3);
        EXPECT_EQ(outcome.Level(), 7) << c.name;
        EXPECT_EQ(outcome.Stars(), 3) << c.name;
        EXPECT_EQ(outcome.CoinsRewarded(), c.coins) << c.name;
        EXPECT_EQ(outcome.MatchBonusCoins(), c.bonusCoins) << c.name;
        EXPECT_EQ(outcome.MatchBonusGems(), c.bonusGems) << c.name;
        EXPECT_EQ(outcome.BonusIsGems(), c.bonusGems > 0) << c.name;
    }
    // A null reply still gives a full outcome with the level and stars passed in; the defaulted
    // comparison checks all its fields at once.
    EXPECT_EQ(MatchBonusOfferPolicy::ReadAddScoreResponse(nullptr, 2, 1), LevelSubmitOutcome(2, 1, 0, 0, 0));
}

TEST(MatchBonusOfferPolicy, QuoteOfferAndClaim) {
    EXPECT_EQ(MatchBonusOfferPolicy::QuotedAmount(LevelSubmitOutcome(1, 3, 100, 0, 3)), 3);
    EXPECT_EQ(MatchBonusOfferPolicy::QuotedAmount(LevelSubmitOutcome(1, 3, 100, 40, 0)), 40);
    // The constructor has already raised -40 and -3 to 0, so QuotedAmount finds neither gems nor
    // coins.
    EXPECT_EQ(MatchBonusOfferPolicy::QuotedAmount(LevelSubmitOutcome(1, 3, -1, -40, -3)), 0);

    // One call meets every condition, then each later call breaks just one, which shows that each
    // is needed on its own.
    EXPECT_TRUE(MatchBonusOfferPolicy::ShouldOffer(true, true, true, 40));
    EXPECT_FALSE(MatchBonusOfferPolicy::ShouldOffer(false, true, true, 40));
    EXPECT_FALSE(MatchBonusOfferPolicy::ShouldOffer(true, false, true, 40));
    EXPECT_FALSE(MatchBonusOfferPolicy::ShouldOffer(true, true, false, 40));
    EXPECT_FALSE(MatchBonusOfferPolicy::ShouldOffer(true, true, true, 0));

    EXPECT_EQ(MatchBonusOfferPolicy::ResolveClaimedBonus(55, 40), 55);
    EXPECT_EQ(MatchBonusOfferPolicy::ResolveClaimedBonus(0, 40), 40);
    // The reported -3 is not above 0, so the quote is used, and its -40 is raised to 0.
    EXPECT_EQ(MatchBonusOfferPolicy::ResolveClaimedBonus(-3, -40), 0);
}

TEST(MatchBonusOfferPolicy, BonusCoins) {
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        int base;
        int multiplier;
        int replayCoins;
        int bonus;
    };
    // A base of 0 or less takes the replay branch, where -7 becomes 0. In the last row Max times 4
    // does not fit in 32 bits and is cut to Max.
    const Case cases[] = {
        {0, 2, 20, 20},  // a replay earns the flat replay coins
        {-5, 3, 20, 20},
        {0, 2, -7, 0},
        {100, 2, 20, 100},  // doubled: 100 more
        {100, 5, 20, 400},
        {100, 1, 20, 100},  // a multiplier below 2 counts as 2
        {100, -4, 20, 100},
        {Max, 5, 0, Max},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchBonusOfferPolicy::BonusCoins(c.base, c.multiplier, c.replayCoins), c.bonus)
            << c.base << " x" << c.multiplier << " replay " << c.replayCoins;
    }
}

}  // namespace
}  // namespace Hobnook::Config
