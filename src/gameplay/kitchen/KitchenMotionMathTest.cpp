#include "gameplay/kitchen/KitchenMotionMath.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

TEST(KitchenMotionMath, PartNamesNumberRepeatedTokens) {
    EXPECT_EQ(KitchenMotionMath::BuildMatchedPartNames({"bread", "meat_cooked", "", "bread", "bread"}),
              (std::vector<std::string>{"bread", "meat_cooked", "bread2", "bread3"}));
}

TEST(KitchenMotionMath, TheNewPartsOfAMergeAreTheLastOccurrencesOfTheAddedTokens) {
    struct Case {
        TokenList merged;
        TokenList added;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {{"bread", "meat_cooked", "bread"}, {"bread"}, {"bread2"}},
        {{"bread", "meat_cooked", "bread"}, {"bread", "meat_cooked"}, {"meat_cooked", "bread2"}},
        {{"bread", "cheese"}, {"tomato"}, {}},
        {{"bread", "", "bread"}, {"bread", "bread"}, {"bread", "bread2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KitchenMotionMath::NewPartNamesFromNewTokens(c.merged, c.added), c.parts);
    }
    EXPECT_EQ(KitchenMotionMath::SelectCompleteExtras({"bun", "bread", "lettuce"}, {"bread"}),
              (std::vector<std::string>{"bun", "lettuce"}));
}

TEST(KitchenMotionMath, AHopFlipsOnlyWhenItTravelsSideways) {
    EXPECT_EQ(KitchenMotionMath::ResolveAttachFlipTurns(1.0f, Vector3(), Vector3(0.04f, 1.0f, 0.0f)), 0.0f);
    EXPECT_EQ(KitchenMotionMath::ResolveAttachFlipTurns(1.0f, Vector3(), Vector3(0.06f, 0.0f, 0.0f)), 1.0f);
    const Vector3 mid = KitchenMotionMath::AttachParabola(Vector3(), Vector3(2.0f, 0.0f, 0.0f), 0.5f, 0.7f);
    EXPECT_NEAR(mid.x, 1.0f, 1e-6f);
    EXPECT_NEAR(mid.y, 0.7f, 1e-6f) << "the peak halfway";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
