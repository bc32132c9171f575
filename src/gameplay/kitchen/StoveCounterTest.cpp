/*
 * Drives stoves, ovens and the rice cooker through a test scene that runs a server and its
 * clients, with frames and seconds stepped by hand. In most tests PutDown places food on the
 * server counter, scene time passes, and the server's item type and flags are compared with the
 * recipe times. Sync comes before a check of client state or client effects. Times sit just before
 * and just after a limit, so a change in cooking or burn length shows up as a wrong item.
 */
#include "gameplay/kitchen/StoveCounter.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/KitchenTestScene.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

// The step is the cooking time in seconds: 5.0 for the meat turns it at 5 s. The burnt output goes
// into failOutput, the item that replaces cooked food left on for too long.
RecipeEntry CookRecipe(std::string output, TokenList ingredients, KitchenActionType action, float step,
                       std::string burnt) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = std::move(ingredients);
    recipe.actionType = action;
    recipe.step = step;
    recipe.failOutput = std::move(burnt);
    return recipe;
}

// The pizza recipe without an action is what makes a pizza complete: the oven compares an item's
// tokens with its three ingredients. The baked pizza names a burnt output on purpose, so that an
// oven with a burn phase would be noticed.
RecipeBook Book() {
    return RecipeBook({
        CookRecipe("meat_cooked", {"meat_uncook"}, KitchenActionType::Fry, 5.0f, "meat_burnt"),
        CookRecipe("egg_cooked", {"egg"}, KitchenActionType::Fry, 0.0f, "egg_burnt"),
        CookRecipe("rice_cooked", {"rice"}, KitchenActionType::NoiCom, 2.0f, "rice_burnt"),
        CookRecipe("pizza_baked", {"pizza"}, KitchenActionType::Oven, 2.0f, "pizza_burnt"),
        CookRecipe("pizza", {"dough", "tomato_slide", "cheese"}, KitchenActionType::None, 0.0f, ""),
    });
}

// The values are indexes into the counter list in the fixture's constructor, so both must keep the
// same order.
enum Station { Stove = 0, SecondStove = 1, Oven = 2, RiceCooker = 3, BareStove = 4, BodyOven = 5 };

// An oven whose model has a body part to shake.
void AddOvenBody(OvenCounter& oven) {
    // The body lies about 0.03 from OvenCounter::BodyOrigin, well inside ShakeResolveMaxDistance
    // of 0.25, besides having a name like the one searched for.
    Platform::Engine::GameObject* body =
        Platform::Engine::GameObject::Create("Pizza_Oven_Body", &oven.GetTransform());
    body->GetTransform().SetLocalPosition(Vector3(0.0f, 0.8f, 0.1f));
}

class StoveCounterTest : public ::testing::Test {
protected:
    // BareStove is the entry with the extra true, the stove without tuning. The first oven has no
    // body part and the last gets one from AddOvenBody, so a single scene covers both results of
    // the body search.
    StoveCounterTest()
        : scene(1,
                {{Vector3(0.0f, 0.5f, 0.0f), -1, Make<StoveCounter>()},
                 {Vector3(10.0f, 0.5f, 0.0f), -1, Make<StoveCounter>()},
                 {Vector3(20.0f, 0.5f, 0.0f), -1, Make<OvenCounter>()},
                 {Vector3(30.0f, 0.5f, 0.0f), -1, Make<NoiComCounter>()},
                 {Vector3(40.0f, 0.5f, 0.0f), -1, Make<StoveCounter>(), true},
                 {Vector3(50.0f, 0.5f, 0.0f), -1, Make<OvenCounter>(AddOvenBody)}},
                Book()) {}

    // The oven and the rice cooker derive from StoveCounter, so this one cast serves every
    // station.
    StoveCounter& At(Station station) { return scene.ServerCounter<StoveCounter>(station); }
    KitchenObjectManager& Server() { return scene.ServerManager(); }
    // A player puts an item down on the station, as at the counter.
    KitchenPlayer& PutDown(Station station, const ItemTypeId& type, const TokenList& tokens = {}) {
        // The player stands one unit in front of the holder point. The item starts in the hand and
        // reaches the station through ServerInteract, so the station's own acceptance test
        // applies; a refused item stays in the hand.
        KitchenPlayer& player = scene.SpawnPlayer(At(station).HolderPoint().Position() + Vector3(0.0f, -0.5f, -1.0f));
        Server().SpawnToPlayer(&player, type, tokens);
        At(station).ServerInteract(&player);
        return player;
    }
    // An empty station gives an empty text, so a comparison fails cleanly instead of reading
    // through a null pointer.
    std::string TypeOn(Station station) {
        const KitchenObject* item = At(station).CurrentObject();
        return item != nullptr ? item->ObjectType.Value() : "";
    }

    // Members are built in this order and destroyed in reverse, so both recorders exist before the
    // scene and outlive it.
    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

TEST_F(StoveCounterTest, StoveCooksAtTheRecipeTimeThenBurnsAfterTheBurnWindow) {
    PutDown(Stove, "meat_uncook");
    ASSERT_TRUE(At(Stove).IsCooking.Value());
    scene.Seconds(4.9f);
    EXPECT_EQ(TypeOn(Stove), "meat_uncook");
    // 4.9 s of 5 s is 0.98.
    EXPECT_NEAR(At(Stove).CookProgress01.Value(), 0.98f, 0.01f);
    scene.Seconds(0.2f);
    EXPECT_EQ(TypeOn(Stove), "meat_cooked");
    EXPECT_TRUE(At(Stove).IsBurning.Value());
    EXPECT_EQ(analytics.Count("dish_cooked"), 1);
    EXPECT_EQ(analytics.Last("dish_cooked")->TextOf("station"), "fry");
    // The burn window is 5 s x 1.4 = 7 s, so the meat burns at about 12 s. This step reaches 11.9
    // s and the next one 12.2 s.
    scene.Seconds(6.8f);
    EXPECT_EQ(TypeOn(Stove), "meat_cooked") << "7 s of burn window";
    scene.Seconds(0.3f);
    EXPECT_EQ(TypeOn(Stove), "meat_burnt");
    EXPECT_FALSE(At(Stove).IsCooking.Value());
    const auto burned = analytics.Last("food_burned");
    ASSERT_TRUE(burned.has_value());
    EXPECT_EQ(burned->TextOf("burn_output"), "meat_burnt");
    scene.Sync();
    EXPECT_FALSE(scene.ClientCounter<StoveCounter>(0, Stove).IsCooking.Value());
}

TEST_F(StoveCounterTest, TakingTheCookedFoodOffStopsTheStove) {
    KitchenPlayer& player = PutDown(Stove, "meat_uncook");
    scene.Seconds(5.2f);
    ASSERT_TRUE(At(Stove).IsBurning.Value());
    // The first interaction emptied the hand, so this second one picks the food up. The flags are
    // read one frame later, which gives the stove a tick to notice that its item is gone.
    At(Stove).ServerInteract(&player);
    EXPECT_EQ(Server().GetHeld(&player)->ObjectType.Value(), "meat_cooked");
    scene.Frames(1);
    EXPECT_FALSE(At(Stove).IsCooking.Value());
    EXPECT_FALSE(At(Stove).IsBurning.Value());
    EXPECT_EQ(analytics.Count("food_burned"), 0);
}

TEST_F(StoveCounterTest, AStepOfZeroCooksNextFrameAndAStoveWithoutTuningBurnsWithTheDefaultWindow) {
    struct Case {
        Station station;
        const char* name;
    };
    for (const Case& c : {Case{Stove, "tuned"}, Case{BareStove, "without tuning"}}) {
        SCOPED_TRACE(c.name);
        // A step of 0 cooks for 0.01 s, and 0.01 x 1.4 gives the 0.014 s window. Both are shorter
        // than a frame, yet cooking and burning must take one frame each and not happen together.
        scene.tuning.burnTimeMultiplier = 1.4f;
        PutDown(c.station, "egg");
        scene.Frames(1);
        EXPECT_EQ(TypeOn(c.station), "egg_cooked") << "0.01 s of cooking";
        EXPECT_TRUE(At(c.station).IsBurning.Value());
        scene.Frames(1);
        EXPECT_EQ(TypeOn(c.station), "egg_burnt") << "0.014 s of burn window";
    }
}

TEST_F(StoveCounterTest, OvenTakesOnlyCompleteDishesAndNeverBurns) {
    KitchenPlayer& player = scene.SpawnPlayer(At(Oven).HolderPoint().Position() + Vector3(0.0f, -0.5f, -1.0f));
    KitchenObject* half = Server().SpawnToPlayer(&player, "pizza", {"dough", "cheese"});
    EXPECT_FALSE(At(Oven).CanAcceptPlacement(*half));
    At(Oven).ServerInteract(&player);
    EXPECT_FALSE(At(Oven).HasObject()) << "the missing tomato keeps it in the hand";
    // Empties the hand for the complete pizza.
    Server().DespawnObject(half, false);

    KitchenObject* whole = Server().SpawnToPlayer(&player, "pizza", {"dough", "tomato_slide", "cheese", "plate"});
    EXPECT_TRUE(At(Oven).CanAcceptPlacement(*whole)) << "the oven does not test for a plate";
    At(Oven).ServerInteract(&player);
    ASSERT_TRUE(At(Oven).IsCooking.Value());
    scene.Seconds(2.1f);
    EXPECT_EQ(TypeOn(Oven), "pizza_baked");
    EXPECT_FALSE(At(Oven).IsCooking.Value()) << "no burn phase";
    EXPECT_EQ(analytics.Last("dish_cooked")->TextOf("station"), "oven");
    scene.Sync();
    EXPECT_EQ(scene.feel.Count("cue 5"), 2) << "the completion broadcast on both clients";
    // With the stove's multiplier a 2 s recipe would burn after 2.8 s, so 20 s leaves no doubt.
    scene.Seconds(20.0f);
    EXPECT_EQ(TypeOn(Oven), "pizza_baked");

    KitchenObject* plated = Server().SpawnToPlayer(&player, "meat_uncook", {"meat_uncook", "plate"});
    EXPECT_FALSE(At(Stove).CanAcceptPlacement(*plated)) << "a stove refuses plated food";
}

TEST_F(StoveCounterTest, CookingStationsShareOneLoopPerCueOnEveryClient) {
    PutDown(Stove, "meat_uncook");
    PutDown(SecondStove, "meat_uncook");
    PutDown(RiceCooker, "rice");
    scene.Sync();
    const int fry = static_cast<int>(KitchenLoopCue::FryLoop);
    EXPECT_EQ(scene.feel.loops[fry], 6) << "three stations hold the fry loop on two clients";

    // The stove learns of the lost food on its next tick, and Sync then carries the stop to the
    // clients. Each of the two lets go of one hold, so 6 becomes 4.
    Server().DespawnObject(At(Stove).CurrentObject(), false);
    scene.Frames(1);
    scene.Sync();
    EXPECT_EQ(scene.feel.loops[fry], 4);
    // Rice takes 2 s and meat 5 s, so the last dish recorded is the rice while the second stove is
    // still cooking.
    scene.Seconds(2.1f);
    scene.Sync();
    EXPECT_EQ(analytics.Last("dish_cooked")->TextOf("station"), "noicom");
    EXPECT_TRUE(At(RiceCooker).IsBurning.Value()) << "the rice cooker burns like a stove";
}

TEST_F(StoveCounterTest, TheOvenBodyShakesWhileItCooksAndRestsAfterwards) {
    // The first frame lets the ovens look for their body part before it is read.
    scene.Frames(1);
    OvenCounter& oven = scene.ServerCounter<OvenCounter>(BodyOven);
    ASSERT_NE(oven.shakingPoint, nullptr);
    EXPECT_EQ(oven.shakingPoint->GetGameObject().Name(), "Pizza_Oven_Body");
    EXPECT_TRUE(log.Contains(OvenCounter::ShakeUnresolvedWarning, Platform::Engine::LogLevel::Warning))
        << "the oven without a body part says so";
    const Vector3 rest = oven.shakingPoint->LocalPosition();

    PutDown(BodyOven, "pizza", {"dough", "tomato_slide", "cheese", "plate"});
    ASSERT_TRUE(oven.IsCooking.Value());
    scene.Frames(3);
    EXPECT_GT((oven.shakingPoint->LocalPosition() - rest).SqrMagnitude(), 0.0f);
    // The offset may reach 0.02 x 1.5 = 0.03 units.
    EXPECT_LE((oven.shakingPoint->LocalPosition() - rest).Magnitude(), oven.shakeIntensity * 1.5f);
    scene.Seconds(2.2f);
    EXPECT_FALSE(oven.IsCooking.Value());
    // The comparison is exact: the body must return to its stored position, not merely near it, or
    // it would drift with every dish.
    EXPECT_EQ(oven.shakingPoint->LocalPosition(), rest);
}

TEST_F(StoveCounterTest, AnOutputThatCannotBeMadeLeavesTheFoodAndEndsTheCycle) {
    PutDown(Stove, "meat_uncook");
    // The template is changed only after the raw meat exists, so just the making of the output
    // fails.
    Server().kitchenObjectTemplate = "MissingTemplate";
    scene.Seconds(5.2f);
    EXPECT_EQ(TypeOn(Stove), "meat_uncook") << "the raw food is not lost";
    EXPECT_FALSE(At(Stove).IsCooking.Value());
    EXPECT_FALSE(At(Stove).IsBurning.Value()) << "no burn window on nothing";
    // 8 s is longer than the 7 s burn window, so a burn timer left running would show here.
    scene.Seconds(8.0f);
    EXPECT_EQ(TypeOn(Stove), "meat_uncook");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
