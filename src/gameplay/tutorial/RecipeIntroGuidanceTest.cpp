/*
 * These tests build a tiny kitchen of real counters in a Runtime of their own and check which
 * counter the guidance picks and how Begin and StopGuidance change its state. No frame is run:
 * what they read is set directly by the calls. The fixture gives each guidance an empty character
 * registry, which makes every expected distance easy to work out.
 */
#include "gameplay/tutorial/RecipeIntroGuidance.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogLevel;
using Platform::Engine::Vector3;

// Guidance over plain counters with no local character: distances are measured from the origin.
class RecipeIntroGuidanceTest : public ::testing::Test {
protected:
    template <typename T>
    T* At(const Vector3& position) {
        GameObject* object = GameObject::Create("Counter");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<T>();
    }
    // Setting localControl keeps the guidance from falling back to the shared main registry, where
    // a character would shift the point distances are measured from.
    RecipeIntroGuidance* MakeGuidance() {
        auto* made = GameObject::Create(RecipeIntroGuidance::ObjectName)->AddComponent<RecipeIntroGuidance>();
        made->localControl = &nobody;
        return made;
    }

    Platform::Engine::LogCapture log;
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    // Must stay below the clock, because members are initialised in order of declaration and this
    // one takes the clock.
    Platform::Engine::Runtime runtime{clock};
    Player::LocalCharacterControl nobody;
    Kitchen::RecipeBook book = *Kitchen::RecipeBook::FromJson(R"({"recipes": [
        {"output": "tea", "ingredients": ["leaf", "water"], "addPlate": false}
    ]})").value;
};

// East and west are both at squared distance 4, so the order of the list decides. The third, at
// 2.25, wins although it comes last, both from a given list and when the scene is searched.
TEST_F(RecipeIntroGuidanceTest, EquallyNearCandidatesGoToTheFirstFound) {
    RecipeIntroGuidance* guidance = MakeGuidance();
    auto* east = At<Kitchen::BaseCounter>(Vector3(2.0f, 0.0f, 0.0f));
    auto* west = At<Kitchen::BaseCounter>(Vector3(-2.0f, 0.0f, 0.0f));
    auto* near = At<Kitchen::BaseCounter>(Vector3(0.0f, 0.0f, 1.5f));
    EXPECT_EQ(guidance->Nearest({east, west}), east);
    EXPECT_EQ(guidance->Nearest({west, east}), west);
    EXPECT_EQ(guidance->Nearest({east, west, near}), near);
    EXPECT_EQ(guidance->Nearest({}), nullptr);
    EXPECT_EQ(guidance->NearestEmptyBaseCounter(), near);
    EXPECT_EQ(guidance->NearestDelivery(), nullptr);
    EXPECT_EQ(RecipeIntroGuidance::Anchor(nullptr), Vector3(0.0f, 0.0f, 0.0f));
}

// The leaf crates lie at squared distances 36 and 9, so the second one made is chosen. There is no
// crate for water, yet the plan names it: planning needs the book, not the kitchen.
TEST_F(RecipeIntroGuidanceTest, TheArrowGoesToTheNearestCrateOfTheFirstItemAndStopsWithTheIntro) {
    auto* farLeaf = At<Kitchen::FoodSpawnCounter>(Vector3(6.0f, 0.0f, 0.0f));
    farLeaf->ConfigureItemType("leaf");
    auto* nearLeaf = At<Kitchen::FoodSpawnCounter>(Vector3(0.0f, 0.0f, -3.0f));
    nearLeaf->ConfigureItemType("leaf");
    At<Kitchen::DeliverCounter>(Vector3(0.0f, 0.0f, 4.0f));
    RecipeIntroGuidance* guidance = MakeGuidance();

    guidance->Begin("tea", &book);
    ASSERT_TRUE(guidance->IsActive());
    EXPECT_TRUE(log.Contains(
        "[RecipeIntroGuidance] guiding 'tea': GetItem(leaf) > AddToDish(leaf) > GetItem(water) > AddToDish(water) > "
        "Deliver"));
    // The target is set within Begin, before the arrow has glided anywhere. It lies two units
    // above the crate at (0, 0, -3).
    EXPECT_EQ(guidance->ArrowTarget(), Vector3(0.0f, 2.0f, -3.0f));
    ASSERT_NE(guidance->Arrow(), nullptr);
    EXPECT_TRUE(guidance->Arrow()->ActiveSelf());

    guidance->StopGuidance();
    EXPECT_FALSE(guidance->IsActive());
    // The arrow is still there after the stop, only inactive.
    EXPECT_FALSE(guidance->Arrow()->ActiveSelf());

    guidance->Begin("tea", nullptr);
    EXPECT_TRUE(log.Contains("[RecipeIntroGuidance] no plan for 'tea' \u2014 arrow guidance off", LogLevel::Warning));
    EXPECT_FALSE(guidance->IsActive());
    // The four ingredient steps and Deliver from the first Begin are gone, not merely ignored.
    EXPECT_TRUE(guidance->Steps().empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
