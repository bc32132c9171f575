/*
 * Checks worktops, a trash bin and food crates against a running kitchen scene. Each test places a
 * player near a station, calls ServerInteract on the server's copy and then reads the held item,
 * the station's item and the recorded analytics. Sounds are checked on the clients, which needs a
 * scene.Sync() first. The fixture builds a new scene for each test, but steps inside a test build
 * on the state the earlier ones left.
 */
#include "gameplay/kitchen/CounterBase.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "gameplay/kitchen/TrashCounter.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

RecipeEntry Recipe(std::string output, TokenList ingredients) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = std::move(ingredients);
    return recipe;
}

// Bread with cooked meat makes the plain burger, and cheese added to those two makes the other.
// Nothing here uses tomato, which the failed combine relies on.
RecipeBook Book() {
    return RecipeBook({Recipe("meat_burger_complete", {"bread", "meat_cooked"}),
                       Recipe("cheese_burger", {"bread", "meat_cooked", "cheese"})});
}

// The values are positions in the list Stations() returns, so the two must be changed together.
enum Station { Worktop = 0, Bin = 1, BreadCrate = 2, CheeseRuleCrate = 3, PlateCrate = 4, BareWorktop = 5 };

// Stations stand 20 m apart, so a player 6.01 m from one is still about 14 m from the next and
// cannot reach two at once. The first crate is left unconfigured, and the tests expect bread from
// it.
std::vector<CounterSpec> Stations() {
    return {
        {Vector3(0.0f, 0.5f, 0.0f), -1, Make<BaseCounter>()},
        {Vector3(20.0f, 0.5f, 0.0f), -1, Make<TrashCounter>()},
        {Vector3(40.0f, 0.5f, 0.0f), -1, Make<FoodSpawnCounter>()},
        {Vector3(60.0f, 0.5f, 0.0f), -1,
         Make<FoodSpawnCounter>([](FoodSpawnCounter& crate) {
             crate.ConfigureItemType("meat_cooked");
             crate.otherContainerRule = {"cheese"};
         })},
        {Vector3(80.0f, 0.5f, 0.0f), -1,
         Make<FoodSpawnCounter>([](FoodSpawnCounter& crate) { crate.ConfigureItemType("plate"); })},
        {Vector3(100.0f, 0.5f, 0.0f), -1, Make<BaseCounter>(), true},
    };
}

class CounterBaseTest : public ::testing::Test {
protected:
    CounterBaseTest() : scene(1, Stations(), Book()) {}

    KitchenObjectManager& Server() { return scene.ServerManager(); }
    // A player standing `distance` from the station's holder point.
    KitchenPlayer& PlayerAt(Station station, float distance) {
        const Vector3 holder = scene.ServerCounter(station).HolderPoint().Position();
        return scene.SpawnPlayer(holder + Vector3(distance, 0.0f, 0.0f));
    }

    // Declared before the scene, so the recorder exists before the scene is built and outlives it.
    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

TEST_F(CounterBaseTest, EveryStationActsOnlyWithinPickupReach) {
    struct Case {
        Station station;
        float distance;
        bool acts;
    };
    const Case cases[] = {
        {Worktop, 6.0f, true},     {Worktop, 6.01f, false},    {BreadCrate, 6.0f, true},
        {BreadCrate, 6.01f, false}, {BareWorktop, 6.0f, true}, {BareWorktop, 6.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "station " << c.station << " at " << c.distance);
        CounterBase& station = scene.ServerCounter(c.station);
        // A crate hands out its own item, so only the worktops need bread put on them first.
        if (c.station != BreadCrate) {
            Server().SpawnToCounter(&station, "bread", {});
        }
        KitchenPlayer& player = PlayerAt(c.station, c.distance);
        station.ServerInteract(&player);
        EXPECT_EQ(Server().HasHeld(&player), c.acts) << "the default reach of 6 m applies without tuning too";
        // Depending on reach, the bread is now in the player's hands or still on the worktop. Both
        // places are cleared because the next case uses the same station and expects it empty.
        Server().DespawnObject(Server().GetHeld(&player), false);
        Server().DespawnObject(station.CurrentObject(), false);
        Server().ServerOnPlayerDespawned(&player);
    }
}

TEST_F(CounterBaseTest, WorktopPicksPlacesCombinesAndReportsAFailedCombine) {
    CounterBase& worktop = scene.ServerCounter(Worktop);
    KitchenPlayer& player = PlayerAt(Worktop, 1.0f);

    worktop.ServerInteract(&player);
    EXPECT_FALSE(Server().HasHeld(&player)) << "empty hands at an empty worktop";
    EXPECT_TRUE(analytics.EventNames().empty());

    Server().SpawnToPlayer(&player, "bread", {});
    worktop.ServerInteract(&player);
    EXPECT_TRUE(worktop.HasObject()) << "put down";
    worktop.ServerInteract(&player);
    EXPECT_TRUE(Server().HasHeld(&player)) << "picked up again";
    worktop.ServerInteract(&player);

    // The worktop holds bread again at this point, and no recipe joins it with tomato, so this
    // interaction takes the combine path and fails.
    Server().SpawnToPlayer(&player, "tomato", {});
    ASSERT_TRUE(worktop.HasObject());
    worktop.ServerInteract(&player);
    EXPECT_EQ(analytics.Count("combine_failed"), 1);
    const auto failed = analytics.Last("combine_failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->TextOf("held_item"), "tomato");
    // The station's item is what ServerInteract passes as the second type, so this field names the
    // bread on the worktop and not the item in hand.
    EXPECT_EQ(failed->TextOf("incoming_item"), "bread");
    EXPECT_EQ(worktop.CurrentObject()->ObjectType.Value(), "bread") << "both items stay";

    // The failed combine left the tomato in hand, so it goes before the meat is given.
    Server().DespawnObject(Server().GetHeld(&player), false);
    Server().SpawnToPlayer(&player, "meat_cooked", {});
    worktop.ServerInteract(&player);
    EXPECT_EQ(worktop.CurrentObject()->ObjectType.Value(), "meat_burger_complete");
    EXPECT_FALSE(Server().HasHeld(&player));
}

TEST_F(CounterBaseTest, TrashRemovesTheHeldItemOrAPlacedOneWithTheShrink) {
    TrashCounter& bin = scene.ServerCounter<TrashCounter>(Bin);
    KitchenPlayer& player = PlayerAt(Bin, 1.0f);
    KitchenObject* dish = Server().SpawnToPlayer(&player, "bread", {"bread", "plate"});
    bin.ServerInteract(&player);
    EXPECT_TRUE(dish->IsDestroying());
    EXPECT_FALSE(Server().HasHeld(&player));
    auto trashed = analytics.Last("item_trashed");
    ASSERT_TRUE(trashed.has_value());
    EXPECT_EQ(trashed->TextOf("item_type"), "bread");
    EXPECT_EQ(trashed->IntegerOf("actor_peer_id"), player.ObjectId());

    // This item reaches the bin through the manager without any player interacting, unlike the
    // dish above.
    KitchenObject* pushed = Server().SpawnObject("cheese", {}, bin.HolderPoint().Position());
    Server().ServerPlaceExistingOnCounter(pushed, &bin);
    EXPECT_TRUE(pushed->IsDestroying());
    EXPECT_FALSE(bin.HasObject());
    trashed = analytics.Last("item_trashed");
    ASSERT_TRUE(trashed.has_value());
    EXPECT_EQ(trashed->IntegerOf("actor_peer_id"), 0) << "a placed item has no actor";
    scene.Sync();
    // One cue for the dish and one for the cheese, on two clients, makes 2 x 2 = 4.
    EXPECT_EQ(scene.feel.Count("cue 3"), 4) << "two trash cues on each of the two clients";
}

TEST_F(CounterBaseTest, CratesHandOutIntoEmptyHandsAndAddToHeldItems) {
    FoodSpawnCounter& bread = scene.ServerCounter<FoodSpawnCounter>(BreadCrate);
    FoodSpawnCounter& meat = scene.ServerCounter<FoodSpawnCounter>(CheeseRuleCrate);
    FoodSpawnCounter& plates = scene.ServerCounter<FoodSpawnCounter>(PlateCrate);
    EXPECT_FALSE(bread.AcceptsPlacement());
    KitchenPlayer& player = PlayerAt(BreadCrate, 1.0f);

    bread.ServerInteract(&player);
    KitchenObject* held = Server().GetHeld(&player);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->ObjectType.Value(), "bread");
    EXPECT_FALSE(bread.HasObject()) << "a crate never holds an item";
    EXPECT_EQ(analytics.Count("ingredient_picked_from_source"), 1);

    // The player stood at x = 41, 19 m from this crate at x = 60. Without the move the reach check
    // would refuse the interaction, and the next expectation would pass without testing the cheese
    // rule.
    player.GetTransform().SetPosition(meat.HolderPoint().Position() + Vector3(1.0f, 0.0f, 0.0f));
    meat.ServerInteract(&player);
    EXPECT_EQ(Server().GetHeld(&player)->ObjectType.Value(), "bread") << "the held item has no cheese";

    Server().DespawnObject(Server().GetHeld(&player), false);
    meat.ServerInteract(&player);
    EXPECT_FALSE(Server().HasHeld(&player)) << "a conditional crate never fills empty hands";

    // Bread and cheese satisfy the crate's rule, and its cooked meat completes the
    // three-ingredient recipe.
    Server().SpawnToPlayer(&player, "bread", {"bread", "cheese"});
    meat.ServerInteract(&player);
    EXPECT_EQ(Server().GetHeld(&player)->ObjectType.Value(), "cheese_burger");
    EXPECT_EQ(analytics.Count("ingredient_combined"), 1);

    // Drops the calls recorded so far, so they cannot add to the plate count below.
    scene.feel.calls.clear();
    player.GetTransform().SetPosition(plates.HolderPoint().Position() + Vector3(1.0f, 0.0f, 0.0f));
    plates.ServerInteract(&player);
    EXPECT_TRUE(Server().GetHeld(&player)->HasPlate());
    scene.Sync();
    EXPECT_EQ(scene.feel.Count("cue 7"), 2) << "the plate sound on both clients";

    bread.ConfigureItemType("");
    EXPECT_EQ(bread.ItemType(), "bread");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
