#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/tutorial/TutorialAdminPolicy.h"
#include "gameplay/tutorial/TutorialBootRouting.h"
#include "gameplay/tutorial/TutorialCompletionPanelGate.h"
#include "gameplay/tutorial/TutorialDishRules.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

TEST(TutorialBootRouting, LoadsTheTutorialForAUserWithALoadableSceneUnlessPassedWithoutForcedReplay) {
    // Each of the four low bits is one input, so 0 to 15 covers every combination. For example, 13
    // is user, passed and loadable without force, which must not load; 15 adds force and must
    // load.
    for (int bits = 0; bits < 16; ++bits) {
        const bool user = (bits & 1) != 0;
        const bool force = (bits & 2) != 0;
        const bool passed = (bits & 4) != 0;
        const bool loadable = (bits & 8) != 0;
        const bool expected = user && loadable && !(passed && !force);
        EXPECT_EQ(TutorialBootRouting::ShouldLoadTutorial(user, force, passed, loadable), expected)
            << "user " << user << " force " << force << " passed " << passed << " loadable " << loadable;
    }
    // Of these three pairs, only true followed by false gives false.
    EXPECT_FALSE(TutorialBootRouting::ShouldReForceStepsAfterReset(true, false));
    EXPECT_TRUE(TutorialBootRouting::ShouldReForceStepsAfterReset(true, true));
    EXPECT_TRUE(TutorialBootRouting::ShouldReForceStepsAfterReset(false, false));
}

TEST(TutorialCompletionPanelGate, ShowsOnceInTutorialModeAfterANewDeliveryWhileTheShellStillRuns) {
    struct Case {
        bool mode;
        int count;
        int baseline;
        bool handled, completed, abandoned;
        bool expected;
    };
    // The first four rows vary count against baseline: 3 over 3 is nothing new, 4 over 3 is. Each
    // of the last four flips a single input of the first row, so a failure points at that one
    // input.
    const Case cases[] = {
        {true, 1, 0, false, false, false, true},  {true, 0, 0, false, false, false, false},
        {true, 3, 3, false, false, false, false}, {true, 4, 3, false, false, false, true},
        {false, 1, 0, false, false, false, false}, {true, 1, 0, true, false, false, false},
        {true, 1, 0, false, true, false, false},  {true, 1, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialCompletionPanelGate::ShouldShowCompletionPanel(c.mode, c.count, c.baseline, c.handled,
                                                                         c.completed, c.abandoned),
                  c.expected)
            << c.mode << c.count << c.baseline << c.handled << c.completed << c.abandoned;
    }
    EXPECT_TRUE(TutorialCompletionPanelGate::ShouldAcceptTutorialTaskCompleted(false, false));
    EXPECT_FALSE(TutorialCompletionPanelGate::ShouldAcceptTutorialTaskCompleted(true, false));
    EXPECT_FALSE(TutorialCompletionPanelGate::ShouldAcceptTutorialTaskCompleted(false, true));
}

TEST(TutorialAdminPolicy, OnlyAnAdminKeySkipsAndResetAndPassRecordOppositeFlags) {
    EXPECT_TRUE(TutorialAdminPolicy::CanSkipTutorial(true));
    EXPECT_FALSE(TutorialAdminPolicy::CanSkipTutorial(false));
    // Both flags start as the opposite of what the reset must write, so a reset that left either
    // one untouched would fail. The pass below then has to flip both back.
    bool passed = true;
    bool force = false;
    TutorialAdminPolicy::DesiredFlagsAfterReset(passed, force);
    EXPECT_FALSE(passed);
    EXPECT_TRUE(force);
    EXPECT_TRUE(TutorialAdminPolicy::ShouldForceStepsAfterReset(passed, force));
    TutorialAdminPolicy::DesiredFlagsAfterPass(passed, force);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(force);
    EXPECT_FALSE(TutorialAdminPolicy::ShouldForceStepsAfterReset(passed, force));
}

TEST(TutorialDishRules, TheCompleteDishIsPlatedAndPassesTheBooksExactTest) {
    std::vector<std::string> asked;
    // This stub accepts any list of four tokens and notes the output name it was asked about. Both
    // lists below have four tokens, so it would accept the unplated one too; the rejection has to
    // come from the plate check.
    const TutorialDishRules::IngredientTest exact = [&asked](std::string_view output,
                                                             const std::vector<std::string>& tokens) {
        asked.emplace_back(output);
        return tokens.size() == 4;
    };
    const std::vector<std::string> plated = {"bread", "plate", "meat_cooked", "cheese_slide"};
    const std::vector<std::string> unplated = {"bread", "meat_cooked", "cheese_slide", "cheese_slide"};
    EXPECT_TRUE(TutorialDishRules::IsCompleteTutorialDish(&plated, exact));
    EXPECT_EQ(asked, std::vector<std::string>{"cheese_burger"});
    EXPECT_FALSE(TutorialDishRules::IsCompleteTutorialDish(&unplated, exact)) << "no plate token, book not asked";
    // Still one entry, which shows the stub was not called for the unplated list.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(TutorialDishRules::IsCompleteTutorialDish(nullptr, exact));
    // A plated dish with an empty test counts as incomplete.
    EXPECT_FALSE(TutorialDishRules::IsCompleteTutorialDish(&plated, {}));
    EXPECT_FALSE(TutorialDishRules::ContainsPlate(nullptr));
    // Token matching is case-sensitive, so "Plate" is not the plate token.
    const std::vector<std::string> upper = {"Plate"};
    EXPECT_FALSE(TutorialDishRules::ContainsPlate(&upper));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
