/*
 * Checks the results policy with tables of inputs and expected values, one loop per table, so a
 * new case is one more row. The expectations do not stop the test: a failing row prints its inputs
 * and the rows after it still run. The rows sit mainly at the boundaries, such as exact
 * thresholds, ties and missing values.
 */
#include "gameplay/kitchen/ResultsBindPolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using P = ResultsBindPolicy;
// Written out as a number instead of taken from the class, so a changed sentinel fails the test.
constexpr int Missing = 2147483647;

TEST(ResultsBindPolicy, StarsFromTheHighestValidThresholdReached) {
    struct Case {
        int score, t1, t2, t3, stars;
    };
    // The rows around 140 fix the comparison as inclusive: 140 earns 3 stars and 139 earns 2. With
    // the second threshold missing, 80 passes 70 but not 90 and gets 1 star.
    const Case cases[] = {
        {150, 70, 105, 140, 3},    {140, 70, 105, 140, 3},   {139, 70, 105, 140, 2},
        {104, 70, 105, 140, 1},    {69, 70, 105, 140, 0},    {500, Missing, Missing, Missing, 0},
        {100, 70, Missing, 90, 3}, {80, 70, Missing, 90, 1}, {10, 0, -5, 0, 0},
        {-1, 1, 2, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::ComputeStars(c.score, c.t1, c.t2, c.t3), c.stars)
            << c.score << " against " << c.t1 << "/" << c.t2 << "/" << c.t3;
    }
    EXPECT_EQ(P::MissingLevelThresholds(), (std::array<int, 3>{Missing, Missing, Missing}));
}

TEST(ResultsBindPolicy, ThresholdLabelsAndStarSlots) {
    struct LabelCase {
        int threshold;
        const char* label;
    };
    // 2147483646 is the largest value still printed as a number.
    for (const LabelCase& c : {LabelCase{0, "\u2014"}, LabelCase{-5, "\u2014"}, LabelCase{Missing, "\u2014"},
                               LabelCase{70, "70"}, LabelCase{1, "1"}, LabelCase{2147483646, "2147483646"}}) {
        EXPECT_EQ(P::FormatThresholdLabel(c.threshold), c.label) << c.threshold;
    }
    struct StarCase {
        int index, earned;
        bool shown;
    };
    // Slots count from 0, so with 3 stars earned slot 2 is shown and slot 3 is not.
    for (const StarCase& c : {StarCase{2, 3, true}, StarCase{3, 3, false}, StarCase{0, 1, true},
                              StarCase{1, 1, false}, StarCase{-1, 3, false}, StarCase{0, 0, false}}) {
        EXPECT_EQ(P::ShouldShowStar(c.index, c.earned), c.shown) << c.index << " of " << c.earned;
    }
}

TEST(ResultsBindPolicy, VersusWinnerAndTies) {
    struct Case {
        int blue, red;
        bool localIsBlue;
        bool localWins;
        bool blueRibbon;
    };
    // In both 10:10 rows the local side loses and the ribbon goes to the other team.
    const Case cases[] = {
        {10, 10, true, false, false}, {10, 10, false, false, true}, {12, 10, true, true, true},
        {12, 10, false, false, true}, {8, 10, true, false, false},  {8, 10, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::PvpLocalWins(c.blue, c.red, c.localIsBlue), c.localWins)
            << c.blue << ":" << c.red << (c.localIsBlue ? " blue" : " red");
        EXPECT_EQ(P::PvpBlueRibbonWins(c.blue, c.red, c.localIsBlue), c.blueRibbon)
            << c.blue << ":" << c.red << (c.localIsBlue ? " blue" : " red");
    }
    EXPECT_TRUE(P::BlueWins(3, 2));
    EXPECT_FALSE(P::BlueWins(2, 2));
}

TEST(ResultsBindPolicy, ScreensAndRoundSeries) {
    EXPECT_EQ(P::ResolveScreen(false, false), P::ScreenKind::TeamFinal);
    EXPECT_EQ(P::ResolveScreen(true, false), P::ScreenKind::PvpFinal);
    EXPECT_EQ(P::ResolveScreen(true, true), P::ScreenKind::RoundSummary);
    EXPECT_TRUE(P::ContinueReloadsMatch(true));
    EXPECT_FALSE(P::ContinueReloadsMatch(false));

    struct LabelCase {
        int round, total;
        const char* label;
    };
    // Round 0 is lifted to 1, round 5 of 3 is cut to 3, and a total of 0 becomes 1.
    for (const LabelCase& c : {LabelCase{0, 3, "DAY\n1/3"}, LabelCase{5, 3, "DAY\n3/3"},
                               LabelCase{2, 0, "DAY\n1/1"}, LabelCase{2, 3, "DAY\n2/3"}}) {
        EXPECT_EQ(P::RoundDayLabel(c.round, c.total), c.label) << c.round << " of " << c.total;
    }
    struct ProgressCase {
        int completed, total;
        float progress;
    };
    for (const ProgressCase& c :
         {ProgressCase{1, 3, 1.0f / 3.0f}, ProgressCase{3, 3, 1.0f}, ProgressCase{0, 3, 0.0f},
          ProgressCase{2, 0, 1.0f}, ProgressCase{7, 3, 1.0f}}) {
        EXPECT_FLOAT_EQ(P::RoundProgress01(c.completed, c.total), c.progress)
            << c.completed << " of " << c.total;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
