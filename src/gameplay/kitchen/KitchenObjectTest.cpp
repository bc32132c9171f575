/*
 * Spawns kitchen items on a test server and checks the server's own object as well as the copy a
 * client builds from it. A test changes the server's item, calls Sync to carry the change across,
 * and then reads the copy it got from OnClient. The scene's feel object records the cues and
 * motions asked for instead of playing them, so a test ends an assembly reveal itself by calling
 * insertDone. Small models with named parts under "Visual" let the tests compare which parts are
 * shown, and at what height, with the ingredient tokens held.
 */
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
    // Cleared only after the spawn, so the throw below finds no record on the item and must not
    // pick up the speed of 3 set above.
    item->config = nullptr;

    ASSERT_TRUE(scene.ServerManager().TryThrow(&player, Vector3(0.0f, 1.0f, 0.5f), Vector3(0.0f, 0.0f, 2.0f)));
    const BalanceConfig& defaults = BalanceConfig::Defaults();
    // The throw direction has length 2, yet throwSpeed counts once along z, so only the direction
    // matters and not its length. The arc height is added as an upward push before the whole sum
    // is divided by the mass: a mass of 2 would halve both parts.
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
    // The second call must change nothing: the list stays tomato, plate and does not gain another
    // plate token.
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
                // A repeated ingredient needs a part of its own, numbered from the second one on:
                // the first bread token shows "bread", the second "bread2".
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

// Returns names in the model's child order, not in token order, so expected lists must follow the
// order in which the parts were created. An item without a model, or a model without a "Visual"
// child, gives an empty list.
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
    // Declared before the scene because the catalog entry keeps its address: locals are destroyed
    // in reverse order, so the model outlives the scene.
    const Platform::Engine::ObjectTemplate model = DoubleBurgerModel();
    Testing::KitchenTestScene scene(1, {}, DishBook());
    scene.catalog.entries.push_back({"double_burger", false, Vector3(0.7f, 0.2f, 0.7f), &model});
    scene.catalog.entries.push_back({"tomato", false, Vector3(0.4f, 0.4f, 0.4f), nullptr});
    scene.catalog.RebuildLookup();

    // Cheese is left out of the tokens, so its part must stay hidden although the recipe and the
    // model both have it.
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
    // The placeholder box takes its scale from the size in the catalog entry, here 0.4 on each
    // axis.
    EXPECT_EQ(remoteTomato->placeholderMesh->LocalScale(), Vector3(0.4f, 0.4f, 0.4f));

    // The client's existing copy must pick up the new tokens, so remoteDish is not fetched again.
    // The plate shows as a separate visual and adds no name to the model's shown parts.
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
    // Lets any motion from the spawn run out, so that a hop seen below can come only from the row
    // being tested.
    scene.Frames(20);
    ASSERT_FALSE(remote->IsAttachAnimating());

    struct Case {
        const char* name;
        KitchenObjectState next;
        Vector3 rest;
        bool hops;
        bool glides;
    };
    // The rows depend on their order, as each starts where the last one ended. From x = 3.0 to 3.4
    // is a 0.4 step and too short to glide, while going on to 6.0 is far enough. The last row
    // moves 2 units but hops instead, because the item goes from loose to a counter; the first row
    // was on a counter already, so it only glides.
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
        // Within these frames a hop or glide must end exactly on the published rest position.
        scene.Frames(30);
        EXPECT_EQ(remote->GetTransform().Position(), c.glides || c.hops ? c.rest : remote->GetTransform().Position());
    }
    EXPECT_EQ(scene.feel.Count("cue"), 0) << "state changes alone play no sounds";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A stacked dish: parts at rising heights.
Platform::Engine::ObjectTemplate StackedModel(const char* name) {
    return {name, [](Platform::Engine::GameObject& root) {
                Platform::Engine::GameObject* parts =
                    Platform::Engine::GameObject::Create("Visual", &root.GetTransform());
                // Starts at zero for each model built, giving bread 0.0, meat_cooked 0.1, cheese
                // 0.2 and bread2 0.3. The reveal tests rely on these heights to decide which parts
                // lie above a new one.
                float y = 0.0f;
                for (const char* part : {"bread", "meat_cooked", "cheese", "bread2"}) {
                    Platform::Engine::GameObject* made = Platform::Engine::GameObject::Create(part, &parts->GetTransform());
                    made->GetTransform().SetLocalPosition(Vector3(0.0f, y, 0.0f));
                    y += 0.1f;
                }
            }};
}

// Gives each reveal test a client copy of a burger that holds bread, meat and bread but no cheese.
// Two item types share one stacked model, so a test can change the type, force a rebuild and still
// find the same part names. The model member must stay declared before the scene, whose catalog
// points to it.
class AssemblyRevealTest : public ::testing::Test {
protected:
    AssemblyRevealTest() : scene(1, {}, DishBook()) {
        scene.catalog.entries.push_back({"double_burger", false, Vector3(0.7f, 0.2f, 0.7f), &model});
        scene.catalog.entries.push_back({"double_burger_alt", false, Vector3(0.7f, 0.2f, 0.7f), &model});
        scene.catalog.RebuildLookup();
        dish = scene.ServerManager().SpawnObject("double_burger", {"bread", "meat_cooked", "bread"}, Vector3());
        scene.Sync();
        remote = scene.OnClient(0, dish);
    }

    // Looks the part up afresh on each call, so after a rebuild it returns the new model's part.
    // The client copy, its model and the named part must all exist.
    Platform::Engine::Transform& Part(const char* name) {
        return *remote->RealModel()->GetTransform().Find("Visual")->Find(name);
    }

    const Platform::Engine::ObjectTemplate model = StackedModel("stacked");
    Testing::KitchenTestScene scene;
    KitchenObject* dish = nullptr;
    KitchenObject* remote = nullptr;
};

TEST_F(AssemblyRevealTest, NewPartsEnterWhilePartsAboveThemLiftThenEverythingRests) {
    ASSERT_NE(remote, nullptr);
    remote->PresentationPlayAssemblyJuice({"meat_cooked"}, false);
    ASSERT_TRUE(remote->IsAssemblyRevealActive());
    ASSERT_EQ(scene.feel.inserts.size(), 1u);
    const AssemblyInsertMotion& motion = scene.feel.inserts.back();
    // Meat rests at 0.1. Cheese at 0.2 and bread2 at 0.3 lie above it, but cheese is not held, so
    // bread2 alone lifts.
    EXPECT_EQ(motion.newParts, (std::vector<Platform::Engine::Transform*>{&Part("meat_cooked")}));
    EXPECT_EQ(motion.liftParts, (std::vector<Platform::Engine::Transform*>{&Part("bread2")}))
        << "only matched parts above the new one lift";
    EXPECT_TRUE(motion.extraParts.empty());
    EXPECT_NEAR(Part("meat_cooked").LocalPosition().y, 0.1f + 0.18f, 1e-5f) << "the entrance pose";
    EXPECT_NEAR(Part("meat_cooked").LocalScale().x, 0.4f, 1e-5f);
    EXPECT_FALSE(Part("cheese").GetGameObject().ActiveSelf()) << "not held: hidden";

    // Stands in for the motion's end, which must put the part back at its rest height and full
    // scale.
    scene.feel.insertDone();
    EXPECT_FALSE(remote->IsAssemblyRevealActive());
    EXPECT_NEAR(Part("meat_cooked").LocalPosition().y, 0.1f, 1e-5f);
    EXPECT_NEAR(Part("meat_cooked").LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(AssemblyRevealTest, ACompletedDishBringsInItsExtraPartsAndReduceMotionSnapsAtOnce) {
    // With the second argument true, cheese is brought in as an extra part although the dish holds
    // no cheese token.
    remote->PresentationPlayAssemblyJuice({"bread"}, true);
    const AssemblyInsertMotion& motion = scene.feel.inserts.back();
    EXPECT_EQ(motion.extraParts, (std::vector<Platform::Engine::Transform*>{&Part("cheese")}));
    EXPECT_TRUE(Part("cheese").GetGameObject().ActiveSelf());
    scene.feel.insertDone();

    scene.feel.reduceMotion = true;
    const std::size_t before = scene.feel.inserts.size();
    remote->PresentationPlayAssemblyJuice({"meat_cooked"}, false);
    // With reduced motion the reveal is over before the call returns, with no insertDone needed.
    EXPECT_FALSE(remote->IsAssemblyRevealActive());
    EXPECT_EQ(scene.feel.inserts.size(), before) << "no motion with reduced motion";
    EXPECT_NEAR(Part("meat_cooked").LocalPosition().y, 0.1f, 1e-5f);
}

TEST_F(AssemblyRevealTest, ATypeChangeDuringTheRevealReplaysItOnTheNewModel) {
    remote->PresentationPlayAssemblyJuice({"meat_cooked"}, false);
    ASSERT_EQ(scene.feel.inserts.size(), 1u);
    // Copied because the replayed reveal puts its own callback in insertDone.
    const std::function<void()> staleDone = scene.feel.insertDone;
    dish->ObjectType.Set("double_burger_alt");
    scene.Sync();
    ASSERT_EQ(scene.feel.inserts.size(), 2u) << "replayed on the rebuilt model";
    EXPECT_EQ(scene.feel.inserts.back().newParts, (std::vector<Platform::Engine::Transform*>{&Part("meat_cooked")}));
    staleDone();
    EXPECT_TRUE(remote->IsAssemblyRevealActive()) << "the old reveal's completion is ignored";
    scene.feel.insertDone();
    EXPECT_FALSE(remote->IsAssemblyRevealActive());
}

TEST_F(AssemblyRevealTest, ThePlateHopsInOnlyWhenItAppears) {
    // Drops the calls recorded while the fixture spawned the dish, so the counts cover the plate
    // alone.
    scene.feel.calls.clear();
    dish->ServerAddPlate();
    scene.Sync();
    EXPECT_EQ(scene.feel.Count("plate hop"), 2) << "host's client and client";
    EXPECT_EQ(scene.feel.Count("plate scale"), 2);
    // The new list still contains the plate token, so the plate does not appear anew and the count
    // stays at 2.
    dish->ServerSetIngredientsForReplay({"bread", "meat_cooked", "bread", "cheese", "plate"});
    scene.Sync();
    EXPECT_EQ(scene.feel.Count("plate hop"), 2) << "not on every ingredient change";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
