#include "gameplay/kitchen/KitchenObject.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;

TEST(KitchenObject, AThrowWithoutATuningRecordUsesTheDefaults) {
    Testing::KitchenTestScene scene(1, {}, RecipeBook(std::vector<RecipeEntry>{}));
    scene.tuning.throwSpeed = 3.0f;  // what the item would use with its record
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, 0.0f));
    KitchenObject* item = scene.ServerManager().SpawnToPlayer(&player, "bread", {});
    ASSERT_NE(item, nullptr);
    item->config = nullptr;

    ASSERT_TRUE(scene.ServerManager().TryThrow(&player, Vector3(0.0f, 1.0f, 0.5f), Vector3(0.0f, 0.0f, 2.0f)));
    const BalanceConfig& defaults = BalanceConfig::Defaults();
    const Vector3 expected = (Vector3(0.0f, 0.0f, defaults.throwSpeed) + Vector3(0.0f, defaults.throwArcHeight, 0.0f)) *
                             (1.0f / item->Body().mass);
    EXPECT_EQ(item->Body().velocity, expected);
    EXPECT_FLOAT_EQ(item->AttachCooldown, defaults.selfRecatchGrace);
    EXPECT_FALSE(item->Body().kinematic);

    scene.Sync();
    KitchenObject* remote = scene.OnClient(0, item);
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->IsFlyingLocally()) << "the client flies the broadcast arc";
}

TEST(KitchenObject, AnEmptyTokenListBecomesTheTypeAndAPlateIsAddedOnce) {
    Testing::KitchenTestScene scene(0, {}, RecipeBook(std::vector<RecipeEntry>{}));
    KitchenObject* item = scene.ServerManager().SpawnObject("tomato", {}, Vector3());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IngredientTokens(), (TokenList{"tomato"}));
    item->ServerAddPlate();
    item->ServerAddPlate();
    EXPECT_EQ(item->IngredientTokens(), (TokenList{"tomato", "plate"}));
    EXPECT_TRUE(item->HasPlate());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
