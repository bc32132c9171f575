/*
 * Drives a sink on the server side of a test scene and compares its clean and dirty counts as
 * plates are taken, despawned and washed. A test acts through ServerInteract or sets the synced
 * counts directly, then advances time with Seconds so the sink's timers can run. Client copies and
 * recorded feel effects are read after Sync. The two-sink fixture reuses the same base with
 * another counter list to check seeding and the shared total.
 */
#include "gameplay/kitchen/SinkCounter.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;
using Plates = KitchenGameplayMath::PlateCounts;

RecipeBook Book() {
    RecipeEntry burger;
    burger.output = "meat_burger_complete";
    burger.ingredients = {"bread", "meat_cooked"};
    return RecipeBook({burger});
}

// Pairs the counts as clean first, dirty second, the order used by the expected values in the
// tests.
Plates StockOf(const SinkCounter& sink) {
    return {sink.CleanPlates.Value(), sink.DirtyPlates.Value()};
}

class SinkCounterTest : public ::testing::Test {
protected:
    // The counter list is a parameter so that a derived fixture can replace it; by default the
    // sink is index 0 and a plain counter is index 1.
    explicit SinkCounterTest(std::vector<CounterSpec> counters = {
                                 {Vector3(0.0f, 0.5f, 0.0f), -1, Make<SinkCounter>()},
                                 {Vector3(5.0f, 0.5f, 0.0f), -1, Make<BaseCounter>()},
                             })
        : scene(1, std::move(counters), Book()) {}

    SinkCounter& Sink(int index = 0) { return scene.ServerCounter<SinkCounter>(index); }
    KitchenObjectManager& Server() { return scene.ServerManager(); }

    // Declared before the scene, so it is constructed first and destroyed last, and covers the
    // scene's whole life.
    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

TEST_F(SinkCounterTest, APlateTakenLeavesTheStockAndComesBackDirtyOnceItsDishIsGone) {
    EXPECT_EQ(StockOf(Sink()), (Plates{4, 0}));
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    Sink().ServerInteract(&player);
    KitchenObject* plate = Server().GetHeld(&player);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->ObjectType.Value(), "plate");
    EXPECT_EQ(StockOf(Sink()), (Plates{3, 0})) << "the taken plate is in the kitchen";
    // 1.1 s is longer than the 1 s recount interval, so a recount has run. The held plate still
    // counts as in the kitchen: 4 - 3 clean - 1 held = 0 dirty.
    scene.Seconds(1.1f);
    EXPECT_EQ(StockOf(Sink()), (Plates{3, 0}));

    // With the plate gone nothing accounts for it any more, so the next recount gives 4 - 3 clean
    // - 0 in the kitchen = 1 dirty.
    Server().DespawnObject(plate, false);  // delivered or trashed
    scene.Seconds(1.1f);
    EXPECT_EQ(StockOf(Sink()), (Plates{3, 1})) << "recounted within a second";
    scene.Sync();
    EXPECT_EQ(StockOf(scene.ClientCounter<SinkCounter>(0, 0)), (Plates{3, 1}));
}

TEST_F(SinkCounterTest, FullHandsTakeAPlateOntoTheirFood) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    Server().SpawnToPlayer(&player, "bread", {});
    Sink().ServerInteract(&player);
    EXPECT_EQ(Server().GetHeld(&player)->IngredientTokens(), (TokenList{"bread", "plate"}));
    EXPECT_EQ(StockOf(Sink()), (Plates{3, 0}));
}

TEST_F(SinkCounterTest, WashingTurnsOneDirtyPlateCleanEveryThreeSecondsUntilNoneIsLeft) {
    // 2 + 2 fills the maximum of four, so a recount during the wash finds the same numbers as long
    // as no plate is in the kitchen.
    Sink().CleanPlates.Set(2);
    Sink().DirtyPlates.Set(2);
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    Server().SpawnToPlayer(&player, "plate", {});
    ASSERT_TRUE(Server().HasHeld(&player));
    Sink().ServerInteract(&player);  // a plate cannot take another plate: the wash starts
    ASSERT_TRUE(Sink().IsWashing.Value());
    // The spawned plate is a fifth one. It has to go before time advances, or a recount would
    // count it and lower the dirty number.
    Server().DespawnObject(Server().GetHeld(&player), false);
    player.GetTransform().SetPosition(Vector3(-20.0f, 0.0f, 0.0f));  // washing goes on alone

    // Just short of the 3 s wash time: no plate has changed sides yet and progress is about 2.9 /
    // 3 = 0.97.
    scene.Seconds(2.9f);
    EXPECT_EQ(StockOf(Sink()), (Plates{2, 2}));
    EXPECT_GT(Sink().WashProgress01.Value(), 0.9f);
    scene.Seconds(0.2f);
    EXPECT_EQ(StockOf(Sink()), (Plates{3, 1}));
    // 6.1 s in total, past the second wash at 6 s. No dirty plate is left, so washing ends by
    // itself.
    scene.Seconds(3.0f);
    EXPECT_EQ(StockOf(Sink()), (Plates{4, 0}));
    EXPECT_FALSE(Sink().IsWashing.Value());
    EXPECT_EQ(analytics.Count("plate_washed"), 2);
    EXPECT_EQ(analytics.Last("plate_washed")->IntegerOf("washer_peer_id"), player.ObjectId());
    scene.Sync();
    // Two plates were washed, and the animation is expected to go on and off once for each.
    EXPECT_EQ(scene.feel.Count("wash anim " + std::to_string(player.ObjectId()) + " on"), 2);
    EXPECT_EQ(scene.feel.Count("wash anim " + std::to_string(player.ObjectId()) + " off"), 2);
}

class TwoSinksTest : public SinkCounterTest {
protected:
    // The smaller id, 3, sits at index 1, so the test tells choosing by id apart from choosing by
    // list order. The trailing true marks the sink without tuning.
    TwoSinksTest()
        : SinkCounterTest({
              {Vector3(0.0f, 0.5f, 0.0f), 7, Make<SinkCounter>()},
              {Vector3(5.0f, 0.5f, 0.0f), 3, Make<SinkCounter>(), true},
          }) {}
};

TEST_F(TwoSinksTest, OnlyTheSinkWithTheSmallestIdStartsWithPlatesAndTheStockIsShared) {
    EXPECT_EQ(StockOf(Sink(0)), (Plates{0, 0}));
    EXPECT_EQ(StockOf(Sink(1)), (Plates{4, 0})) << "container id 3 is primary; no tuning: 4 plates";
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(5.0f, 0.0f, -1.0f));
    Sink(1).ServerInteract(&player);
    ASSERT_TRUE(Server().HasHeld(&player));
    Server().DespawnObject(Server().GetHeld(&player), false);
    scene.Seconds(1.1f);
    // One plate was taken from the second sink and despawned, leaving it 3 clean. The missing
    // plate turns up as dirty in the first sink: 0 + 1 + 3 + 0 = 4.
    const Plates first = StockOf(Sink(0));
    const Plates second = StockOf(Sink(1));
    EXPECT_EQ(first.Clean + first.Dirty + second.Clean + second.Dirty, 4) << "plates are never made or lost";
    EXPECT_EQ(first.Dirty, 1) << "the tuned sink recounts; the one without tuning skips it";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
