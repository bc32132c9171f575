/*
 * Checks the round series, the end-of-match record and the choice of recipe intros. The series
 * tests run in order through shared static state, each step building on the last, while the other
 * tests use only local values.
 */
#include "gameplay/kitchen/MatchRoundSession.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/MatchOverPayload.h"
#include "gameplay/kitchen/RecipeIntroSelection.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

class MatchRoundSessionTest : public ::testing::Test {
protected:
    // The series lives in static fields, so without a reset before and after, one test's rounds
    // would leak into the next.
    void SetUp() override { MatchRoundSession::ResetStatics(); }
    void TearDown() override { MatchRoundSession::ResetStatics(); }
};

TEST_F(MatchRoundSessionTest, ASeriesOfThreeRoundsRunsAndClears) {
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(3), 1);
    EXPECT_EQ(MatchRoundSession::TotalRounds, 3);
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(3), 1) << "reading the round does not advance it";
    MatchRoundSession::AdvanceAfterRoundSummary(1, 3);
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(1), 2) << "the series outlives a scene total of 1";
    // The total passed is 1, but the stored 3 is larger and wins, so round 2 is not the last and
    // round 3 comes next.
    MatchRoundSession::AdvanceAfterRoundSummary(2, 1);
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(3), 3);
    MatchRoundSession::AdvanceAfterRoundSummary(3, 3);
    EXPECT_FALSE(MatchRoundSession::HasActiveSeries());
    EXPECT_EQ(MatchRoundSession::NextRoundIndex1Based, 1);
}

TEST_F(MatchRoundSessionTest, TotalsForAStart) {
    EXPECT_EQ(MatchRoundSession::EffectiveTotalForStart(0), 1);
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(1), 1);
    EXPECT_FALSE(MatchRoundSession::HasActiveSeries());

    // Writing the fields directly puts the session in the middle of a two-round series without
    // playing a round.
    MatchRoundSession::TotalRounds = 2;
    MatchRoundSession::NextRoundIndex1Based = 2;
    EXPECT_EQ(MatchRoundSession::EffectiveTotalForStart(4), 4) << "a longer scene series wins";
    EXPECT_EQ(MatchRoundSession::EffectiveTotalForStart(1), 2);
    // Index 7 lies beyond the 2 rounds, a state the advance step does not produce because it
    // clears the series at the end.
    MatchRoundSession::NextRoundIndex1Based = 7;
    EXPECT_EQ(MatchRoundSession::ConsumeRoundIndexForStart(2), 2) << "an index past the end is pulled back";
    EXPECT_TRUE(MatchRoundSession::IsInterimRound(1, 2));
    EXPECT_FALSE(MatchRoundSession::IsInterimRound(2, 2));
    // Both zeros are raised to 1, and round 1 of 1 is not an interim round.
    EXPECT_FALSE(MatchRoundSession::IsInterimRound(0, 0));
}

TEST(MatchOverPayload, ClampsAndLegacyRecord) {
    // Player count 0, round index -3 and round total 0 each fall below the minimum of 1.
    const MatchOverPayload clamped(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, true, false, -3, 0, "Pvp_1");
    EXPECT_EQ(clamped.PlayerCount, 1);
    EXPECT_EQ(clamped.RoundIndex1Based, 1);
    EXPECT_EQ(clamped.TotalRounds, 1);
    const MatchOverPayload legacy = MatchOverPayload::FromLegacy(120, 2, 6, 1);
    EXPECT_EQ(legacy, MatchOverPayload(120, 0, 2, 6, 1, 0, 0, 2147483647, 2147483647, 2147483647, 1, false, false, 1,
                                       1, ""));
}

TEST(RecipeIntroSelection, UntaughtDishesOfThePoolOnceInPoolOrder) {
    // The pool mixes the cases to be dropped: an empty id, a taught dish and a second salad with
    // another rate.
    const std::vector<LevelConfig::ItemRate> pool = {
        {"salad", 1.0f}, {"", 1.0f}, {"cheese_burger", 2.0f}, {"pizza", 1.0f}, {"salad", 3.0f}};
    const auto taught = [](const std::string& dish) { return dish == "cheese_burger"; };
    EXPECT_EQ(RecipeIntroSelection::Select(&pool, taught, true, false), (std::vector<std::string>{"salad", "pizza"}));
    EXPECT_TRUE(RecipeIntroSelection::Select(&pool, taught, false, false).empty()) << "not solo";
    EXPECT_TRUE(RecipeIntroSelection::Select(&pool, taught, true, true).empty()) << "tutorial level";
    EXPECT_TRUE(RecipeIntroSelection::Select(nullptr, taught, true, false).empty());
    // A null taught check gives no intros, rather than treating every dish as untaught.
    EXPECT_TRUE(RecipeIntroSelection::Select(&pool, nullptr, true, false).empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
