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

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A dish model whose "Visual" child holds one part per ingredient.
Platform::Engine::ObjectTemplate DoubleBurgerModel() {
    return {"double_burger_model", [](Platform::Engine::GameObject& root) {
                Platform::Engine::GameObject* parts = Platform::Engine::GameObject::Create("Visual", &root.GetTransform());
                for (const char* name : {"bread", "bread2", "meat_cooked", "cheese"}) {
                    Platform::Engine::GameObject::Create(name, &parts->GetTransform());
                }
            }};
}

RecipeBook DishBook() {
    RecipeEntry dish;
    dish.output = "double_burger";
    dish.ingredients = {"bread", "bread", "meat_cooked", "cheese"};
    return RecipeBook({dish});
}

std::vector<std::string> ShownParts(const KitchenObject& item) {
    std::vector<std::string> shown;
    Platform::Engine::GameObject* model = item.RealModel();
    Platform::Engine::Transform* parts = model != nullptr ? model->GetTransform().Find("Visual") : nullptr;
    for (int i = 0; parts != nullptr && i < parts->ChildCount(); ++i) {
        Platform::Engine::GameObject& part = parts->GetChild(i)->GetGameObject();
        if (part.ActiveSelf()) {
            shown.push_back(part.Name());
        }
    }
    return shown;
}

TEST(KitchenObjectVisuals, ClientsBuildTheModelShowTheHeldPartsAndAPlateUnderPlatedFood) {
    const Platform::Engine::ObjectTemplate model = DoubleBurgerModel();
    Testing::KitchenTestScene scene(1, {}, DishBook());
    scene.catalog.entries.push_back({"double_burger", false, Vector3(0.7f, 0.2f, 0.7f), &model});
    scene.catalog.entries.push_back({"tomato", false, Vector3(0.4f, 0.4f, 0.4f), nullptr});
    scene.catalog.RebuildLookup();

    KitchenObject* dish = scene.ServerManager().SpawnObject("double_burger", {"bread", "bread", "meat_cooked"}, Vector3());
    KitchenObject* tomato = scene.ServerManager().SpawnObject("tomato", {}, Vector3(2.0f, 0.0f, 0.0f));
    scene.Sync();
    KitchenObject* remoteDish = scene.OnClient(0, dish);
    KitchenObject* remoteTomato = scene.OnClient(0, tomato);
    ASSERT_NE(remoteDish, nullptr);
    ASSERT_NE(remoteTomato, nullptr);

    ASSERT_NE(remoteDish->RealModel(), nullptr);
    EXPECT_FALSE(remoteDish->placeholderMesh->GetGameObject().ActiveSelf());
    EXPECT_EQ(ShownParts(*remoteDish), (std::vector<std::string>{"bread", "bread2", "meat_cooked"}))
        << "the second bread token shows bread2";
    EXPECT_EQ(remoteTomato->RealModel(), nullptr) << "no model: the placeholder box";
    EXPECT_TRUE(remoteTomato->placeholderMesh->GetGameObject().ActiveSelf());
    EXPECT_EQ(remoteTomato->placeholderMesh->LocalScale(), Vector3(0.4f, 0.4f, 0.4f));

    dish->ServerSetIngredientsForReplay({"bread", "bread", "meat_cooked", "cheese"});
    dish->ServerAddPlate();
    scene.Sync();
    EXPECT_EQ(ShownParts(*remoteDish), (std::vector<std::string>{"bread", "bread2", "meat_cooked", "cheese"}));
    ASSERT_NE(remoteDish->PlateVisual(), nullptr);
    EXPECT_TRUE(remoteDish->PlateVisual()->GetGameObject().ActiveSelf());

    KitchenObject* plate = scene.ServerManager().SpawnObject("plate", {}, Vector3(4.0f, 0.0f, 0.0f));
    scene.Sync();
    EXPECT_EQ(scene.OnClient(0, plate)->PlateVisual(), nullptr) << "a plate never shows a second plate";
}

TEST(KitchenObjectPresentation, ClientsHopOnlyOnArrivalAndGlideOnlyWhenFarFromTheRest) {
    Testing::KitchenTestScene scene(1, {}, RecipeBook(std::vector<RecipeEntry>{}));
    KitchenObject* item = scene.ServerManager().SpawnObject("bread", {}, Vector3());
    item->State.Set(KitchenObjectState::OnCounter);
    scene.Sync();
    KitchenObject* remote = scene.OnClient(0, item);
    ASSERT_NE(remote, nullptr);
    scene.Frames(20);
    ASSERT_FALSE(remote->IsAttachAnimating());

    struct Case {
        const char* name;
        KitchenObjectState next;
        Vector3 rest;
        bool hops;
        bool glides;
    };
    const Case cases[] = {
        {"counter to counter", KitchenObjectState::OnCounter, Vector3(3.0f, 1.0f, 0.0f), false, true},
        {"loose, near", KitchenObjectState::Free, Vector3(3.4f, 1.0f, 0.0f), false, false},
        {"loose, far", KitchenObjectState::Free, Vector3(6.0f, 1.0f, 0.0f), false, true},
        {"loose to counter", KitchenObjectState::OnCounter, Vector3(8.0f, 1.0f, 0.0f), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->ServerPublishRestPose(c.rest, Platform::Engine::Quaternion::Identity());
        item->State.Set(c.next);
        scene.Sync();
        EXPECT_EQ(remote->IsAttachAnimating(), c.hops);
        EXPECT_EQ(remote->IsGliding(), c.glides);
        scene.Frames(30);
        EXPECT_EQ(remote->GetTransform().Position(), c.glides || c.hops ? c.rest : remote->GetTransform().Position());
    }
    EXPECT_EQ(scene.feel.Count("cue"), 0) << "state changes alone play no sounds";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
