/*
 * Pins the celebration texts and thresholds with plain calls, without a scene or a popup. One
 * table feeds the same counts to the four progress rules so that they cannot drift apart, and the
 * other tests cover the joined strings.
 */
#include "ui/screens/collection/UnlockCelebrationRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Rules = UnlockCelebrationRules;

TEST(UnlockCelebrationRules, ProgressReadsAGoalBelowOneAsOneAndIsNotCapped) {
    struct Case {
        int current;
        int target;
        const char* progress;
        const char* percent;
        float ratio;
        bool milestone;
    };
    // The goals 0 and -5 both act as 1, so 2 of -5 reads "2 / 1" and "200%". The ratio of 1.5 for
    // 150 of 100 stays uncapped here, because clamping belongs to the bar.
    const Case cases[] = {
        {45, 100, "45 / 100", "45%", 0.45f, false}, {3, 3, "3 / 3", "100%", 1.0f, true},
        {150, 100, "150 / 100", "150%", 1.5f, true}, {0, 0, "0 / 1", "0%", 0.0f, false},
        {1, 0, "1 / 1", "100%", 1.0f, true},         {2, -5, "2 / 1", "200%", 2.0f, true},
        {1, 3, "1 / 3", "33%", 1.0f / 3.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::ProgressText(c.current, c.target), c.progress);
        EXPECT_EQ(Rules::PercentText(c.current, c.target), c.percent);
        EXPECT_FLOAT_EQ(Rules::TargetRatio(c.current, c.target), c.ratio);
        EXPECT_EQ(Rules::ReachesMilestone(c.current, c.target), c.milestone) << c.progress;
    }
    // 2000000000 * 100 does not fit in 32 bits, so this fails if the product is ever computed as
    // int.
    EXPECT_EQ(Rules::PercentText(2000000000, 1), "200000000000%");
}

TEST(UnlockCelebrationRules, TheConditionFollowsTheDescriptionAfterABlankLine) {
    EXPECT_EQ(Rules::DescriptionText("Deliver fast.", "20 perfect deliveries"),
              "Deliver fast.\n\nUnlocked by: 20 perfect deliveries");
    // The blank line is a separator, so it appears only when there is text on both sides of it.
    EXPECT_EQ(Rules::DescriptionText("", "a run"), "Unlocked by: a run");
    EXPECT_EQ(Rules::DescriptionText("Only this.", ""), "Only this.");
    EXPECT_EQ(Rules::DescriptionText("", ""), "");
}

TEST(UnlockCelebrationRules, TheMilestoneNamesTheAchievementInCapitalsOrItsGoal) {
    EXPECT_EQ(Rules::MilestoneText("Air Support", 3), "AIR SUPPORT COMPLETED!");
    EXPECT_EQ(Rules::MilestoneText("", 3), "3 COMPLETED!");
}

}  // namespace
}  // namespace HN::UI::Screens
