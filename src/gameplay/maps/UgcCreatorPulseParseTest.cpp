/*
 * Checks the parser on one full reply and on a table of small ones, covering mixed key spellings,
 * the choice between the body and the outer object, and replies without known statistics.
 */
#include "gameplay/maps/UgcCreatorPulseParse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {
namespace {

using Json = nlohmann::json;
using Pulse = UgcCreatorPulseParse;

TEST(UgcCreatorPulseParse, ReadsTotalsDeltasAndWindow) {
    // The 999 beside the totals must be ignored because a totals object exists. The other odd
    // values show -5 limited to 0, 3.9 cut to 3, and the text "7" skipped in favour of 6.
    const Json reply = Json::parse(R"({"body": {
        "totals": {"revenue_gems": 40, "revenueCoins": 1200, "likes_count": 9, "plays": -5},
        "deltas": {"likes": 2, "playCount": 3.9},
        "window_7d": {"revenueCoins": 300, "revenue_gems": "7", "revenueGems": 6},
        "revenue_gems": 999}})");
    Pulse::Metrics m;
    ASSERT_TRUE(Pulse::TryParse(&reply, &m));
    EXPECT_EQ(m.TotalGems, 40);
    EXPECT_EQ(m.TotalCoins, 1200);
    EXPECT_EQ(m.TotalLikes, 9);
    EXPECT_EQ(m.TotalPlays, 0) << "negative figures count as 0";
    EXPECT_EQ(m.DeltaLikes, 2);
    EXPECT_EQ(m.DeltaPlays, 3);
    EXPECT_EQ(m.DeltaGems, 0);
    EXPECT_EQ(m.WeeklyCoins, 300);
    EXPECT_EQ(m.WeeklyGems, 6) << "a key holding text is passed over";
    EXPECT_TRUE(m.HasAnyDelta());
}

// The rows separate a successful parse from non-zero figures: zero deltas, an empty window and a
// null "totals" all parse.
TEST(UgcCreatorPulseParse, FiguresOnTheReplyItself) {
    struct Case {
        const char* reply;
        bool parsed;
        int totalGems;
        bool anyDelta;
    };
    const Case cases[] = {
        {R"({"revenueGems": 12})", true, 12, false},
        {R"({"deltas": {"likes": 2}})", true, 0, true},
        {R"({"deltas": {"likes": 0}, "window7d": {}})", true, 0, false},
        {R"({"totals": null})", true, 0, false},
        {R"({"likes": 4})", false, 0, false},
        {R"({"body": {"likes": 4}, "revenueGems": 3})", false, 0, false},  // the body is read instead
        {R"({"body": "x", "revenueGems": 3})", true, 3, false},
        {R"([1])", false, 0, false},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        Pulse::Metrics m;
        // A value set beforehand shows that TryParse overwrites the metrics even when it returns
        // false.
        m.TotalGems = 77;
        EXPECT_EQ(Pulse::TryParse(&reply, &m), c.parsed) << c.reply;
        EXPECT_EQ(m.TotalGems, c.totalGems) << c.reply;
        EXPECT_EQ(m.HasAnyDelta(), c.anyDelta) << c.reply;
    }
    EXPECT_FALSE(Pulse::TryParse(nullptr, nullptr));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
