/*
 * Exercises the server's item manager in a small simulated kitchen: three counters, a host with
 * its own client, and one remote client. Most tests place items through server calls, perform one
 * move, and read the server's state directly. Where replication matters, they run a sync and then
 * compare the remote copy of the same item. Time advances only when a test runs frames or seconds,
 * so timeouts are checked just before and just after they fall due. Failure tests also check that
 * refused operations leave the inputs where they were.
 */
#include "gameplay/kitchen/KitchenObjectManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetworkObject.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;
using Platform::Engine::Vector3;

// With the default action the entry is a plain combination of its ingredients. Passing an action
// such as Chop makes it a recipe for that kind of work instead.
RecipeEntry Recipe(std::string output, TokenList ingredients, KitchenActionType action = KitchenActionType::None) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = std::move(ingredients);
    recipe.actionType = action;
    recipe.step = 1.0f;
    return recipe;
}

// The burger recipe names only bread and cooked meat, yet bread that already carries a plate token
// still matches it. The combine cases rely on this: bread with plate plus meat gives a burger with
// the tokens bread, plate and meat_cooked.
RecipeBook Book() {
    return RecipeBook({
        Recipe("meat_burger_complete", {"bread", "meat_cooked"}),
        Recipe("tomato_slide", {"tomato"}, KitchenActionType::Chop),
    });
}

// A worktop whose combines end in the player's hand.
class ReverseCounter : public CounterBase {
public:
    bool IsCombineReverse() const override { return true; }
};

// Two worktops side by side and one that hands combines back.
std::vector<CounterSpec> Worktops() {
    // The -1 leaves the container id to registration, which numbers the counters from 0 in this
    // order, so the last one ends up as 2. They stand 3 m apart along x, and tests use those
    // positions to choose where to stand or throw.
    return {
        {Vector3(0.0f, 0.5f, 0.0f), -1, Make<BaseCounter>()},
        {Vector3(3.0f, 0.5f, 0.0f), -1, Make<BaseCounter>()},
        {Vector3(6.0f, 0.5f, 0.0f), -1, Make<ReverseCounter>()},
    };
}

// Gives each test a fresh kitchen. Besides the host there is one remote client, Client(0), so an
// effect broadcast to everyone is expected twice in the recorded calls: once for the host's own
// client and once for the remote one.
class KitchenObjectManagerTest : public ::testing::Test {
protected:
    KitchenObjectManagerTest() : scene(1, Worktops(), Book()) {}

    KitchenObjectManager& Server() { return scene.ServerManager(); }

    // Declared before the scene, so it is constructed first and destroyed last, and is in place
    // while the scene is built and torn down.
    Platform::Engine::LogCapture log;
    KitchenTestScene scene;
};

// Two kitchens built in one process before either knows its network (a
// client's before the host's): neither is the other's second copy.
TEST(KitchenObjectManagerCopies, ManagersThatKnowNoNetworkYetAllStay) {
    // Uses a bare runtime instead of the fixture, because the managers here must belong to no
    // network when they wake.
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    Platform::Engine::GameObject* client = Platform::Engine::GameObject::Create("ClientKitchen");
    client->AddComponent<Platform::Netcode::NetworkObject>();
    auto* first = client->AddComponent<KitchenObjectManager>();
    Platform::Engine::GameObject* host = Platform::Engine::GameObject::Create("HostKitchen");
    host->AddComponent<Platform::Netcode::NetworkObject>();
    // Handles are used rather than raw pointers, since a manager removed as a duplicate would
    // leave a raw pointer dangling, while a handle can still be asked whether its object exists.
    Platform::Engine::Handle<KitchenObjectManager> second(host->AddComponent<KitchenObjectManager>());
    Platform::Engine::Handle<KitchenObjectManager> kept(first);
    // One frame gives any deferred removal the chance to happen before the handles are read.
    runtime.RunFrame();
    EXPECT_NE(kept.Get(), nullptr);
    EXPECT_NE(second.Get(), nullptr) << "the later kitchen is not removed";
    // Both kitchens are destroyed by hand while the local runtime is still alive.
    Platform::Engine::Object::DestroyImmediate(client);
    Platform::Engine::Object::DestroyImmediate(host);
}

// Follows one loaf from counter to hand to another counter. The server's state is checked right
// after each call, the client's only after a sync.
TEST_F(KitchenObjectManagerTest, PickUpAndPlaceAreSeenOnTheClient) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(1.0f, 0.0f, 0.0f));
    CounterBase& first = scene.ServerCounter(0);
    CounterBase& second = scene.ServerCounter(1);
    KitchenObject* bread = Server().SpawnToCounter(&first, "bread", {});
    ASSERT_NE(bread, nullptr);
    EXPECT_EQ(bread->ReplayId, 1) << "the first item of a scene";
    scene.Sync();

    // The client's copy is a separate object that mirrors the server's. It is looked up once and
    // stays valid through the moves, because moving an item changes its state and does not respawn
    // it.
    KitchenObject* remote = scene.OnClient(0, bread);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->ObjectType.Value(), "bread");
    // The spawn passed no tokens, and the item still reports one: a plain ingredient carries its
    // own type as its single token.
    EXPECT_EQ(remote->IngredientTokens(), (TokenList{"bread"}));
    EXPECT_EQ(remote->State.Value(), KitchenObjectState::OnCounter);
    EXPECT_EQ(remote->RestPosition.Value(), first.HolderPoint().Position());

    // Earlier effects are discarded so that the counts below belong to this one move.
    scene.feel.calls.clear();
    ASSERT_TRUE(Server().PickFromCounter(&player, &first));
    EXPECT_FALSE(first.HasObject());
    EXPECT_EQ(Server().GetHeld(&player), bread);
    scene.Sync();
    EXPECT_EQ(remote->State.Value(), KitchenObjectState::Carried);
    // While carried, the holder id is the player's network object id. Back on a counter it returns
    // to -1.
    EXPECT_EQ(remote->HolderId.Value(), player.ObjectId());
    EXPECT_EQ(scene.feel.Count("squash pickup " + std::to_string(player.ObjectId())), 2) << "host's client and client";

    scene.feel.calls.clear();
    ASSERT_TRUE(Server().PlaceHeldOnCounter(&player, &second));
    EXPECT_FALSE(Server().HasHeld(&player));
    EXPECT_EQ(second.CurrentObject(), bread);
    scene.Sync();
    EXPECT_EQ(remote->State.Value(), KitchenObjectState::OnCounter);
    EXPECT_EQ(remote->HolderId.Value(), -1);
    EXPECT_EQ(remote->RestPosition.Value(), second.HolderPoint().Position());
    EXPECT_EQ(scene.feel.Count("squash place " + std::to_string(player.ObjectId())), 2)
        << "one drop broadcast, carrying the holder's id";
    // The last figure reads as occupied counters out of registered counters: one item on three
    // worktops.
    EXPECT_EQ(Server().ServerDebugState(), "thrown=0 free=0 held=0 counterObjs=1/3");

    EXPECT_FALSE(Server().PlaceHeldOnCounter(&player, &first)) << "empty hands";
    EXPECT_FALSE(Server().PickFromCounter(&player, &first)) << "empty counter";
}

TEST_F(KitchenObjectManagerTest, CombinesAndPlatingLandWhereTheCounterSays) {
    struct Case {
        const char* name;
        int counter;
        ItemTypeId onCounterType;
        TokenList onCounterTokens;
        ItemTypeId heldType;
        TokenList heldTokens;
        ItemTypeId resultType;
        TokenList resultTokens;
        bool resultInHand;
        // Doubles as the sign that a newly spawned item replaced both inputs. When false, exactly
        // one input survives as the result.
        bool broadcastNamesResult;
    };
    // The two plating rows swap which side holds the plate and expect the same item, with the
    // tokens in the same order. The last row repeats the recipe of the first on the reversing
    // counter, so only the place of the result differs.
    const Case cases[] = {
        {"recipe onto counter", 0, "bread", {"bread", "plate"}, "meat_cooked", {}, "meat_burger_complete",
         {"bread", "plate", "meat_cooked"}, false, true},
        {"food onto plate", 0, "plate", {}, "bread", {}, "bread", {"bread", "plate"}, false, false},
        {"plate onto food", 0, "bread", {}, "plate", {}, "bread", {"bread", "plate"}, false, false},
        {"reverse counter", 2, "bread", {"bread", "plate"}, "meat_cooked", {}, "meat_burger_complete",
         {"bread", "plate", "meat_cooked"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterBase& counter = scene.ServerCounter(c.counter);
        // Stands the player 1 m to the side at floor height. For the counter at (6, 0.5, 0) that
        // is (7, 0, 0).
        KitchenPlayer& player = scene.SpawnPlayer(counter.GetTransform().Position() + Vector3(1.0f, -0.5f, 0.0f));
        KitchenObject* target = Server().SpawnToCounter(&counter, c.onCounterType, c.onCounterTokens);
        KitchenObject* held = Server().SpawnToPlayer(&player, c.heldType, c.heldTokens);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(held, nullptr);
        // The ids are noted before combining because either item may be destroyed by it, after
        // which its pointer must not be read.
        const int targetId = target->ObjectId();
        const int heldId = held->ObjectId();
        // Sync comes before the clear, so that effects still on their way from the two spawns are
        // not counted as part of the merge.
        scene.Sync();
        scene.feel.calls.clear();

        ASSERT_TRUE(Server().CombineOntoCounter(&player, &counter));
        KitchenObject* result = c.resultInHand ? Server().GetHeld(&player) : counter.CurrentObject();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ObjectType.Value(), c.resultType);
        EXPECT_EQ(result->IngredientTokens(), c.resultTokens);
        // The side that did not receive the result must be empty; otherwise an item would have
        // been duplicated or left behind.
        EXPECT_EQ(c.resultInHand ? counter.HasObject() : Server().HasHeld(&player), false);
        scene.Sync();

        KitchenObject* remote = scene.OnClient(0, result);
        ASSERT_NE(remote, nullptr);
        EXPECT_EQ(remote->IngredientTokens(), c.resultTokens);
        EXPECT_EQ(remote->State.Value(),
                  c.resultInHand ? KitchenObjectState::Carried : KitchenObjectState::OnCounter);
        EXPECT_EQ(scene.feel.Count("cue 2"), 2) << "the merge cue on both clients";
        const bool targetGone = scene.Host().FindServerObject(targetId) == nullptr;
        const bool heldGone = scene.Host().FindServerObject(heldId) == nullptr;
        EXPECT_EQ(targetGone && heldGone, c.broadcastNamesResult) << "a recipe replaces both inputs";
        EXPECT_EQ(targetGone != heldGone, !c.broadcastNamesResult) << "plating removes only the plate";

        // Clear the counter and hands for the next case.
        Server().DespawnObject(result, false);
        // The result must already be gone here. In the reverse case the player holds it, and an
        // item held by a leaving player stays in the world as a loose one, which would carry over
        // into the next case.
        Server().ServerOnPlayerDespawned(&player);
        scene.Host().Despawn(player.GetNetworkObject());
        scene.Sync();
    }
}

// Covers a failure that is known before any work starts: the template name matches nothing
// registered. The combine, the dispenser and the replacement paths must each leave their inputs in
// place.
TEST_F(KitchenObjectManagerTest, ACombineWhoseResultCannotBeSpawnedLosesNothing) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(1.0f, 0.0f, 0.0f));
    CounterBase& counter = scene.ServerCounter(0);
    KitchenObject* bun = Server().SpawnToCounter(&counter, "bread", {"bread", "plate"});
    KitchenObject* meat = Server().SpawnToPlayer(&player, "meat_cooked", {});
    KitchenPlayer& second = scene.SpawnPlayer(Vector3(4.0f, 0.0f, 0.0f));
    KitchenObject* plate = Server().SpawnToPlayer(&second, "plate", {});
    ASSERT_NE(plate, nullptr);

    // From now on no new item can be made.
    Server().kitchenObjectTemplate = "MissingTemplate";

    // The bun and the meat do match the burger recipe, so the missing template is the only thing
    // that stops this combine.
    EXPECT_FALSE(Server().CombineOntoCounter(&player, &counter));
    EXPECT_EQ(counter.CurrentObject(), bun);
    EXPECT_EQ(Server().GetHeld(&player), meat);
    EXPECT_FALSE(bun->IsDestroying());
    EXPECT_FALSE(meat->IsDestroying());

    EXPECT_FALSE(Server().TryAddIngredientToHeld(&second, "bread")) << "the plate would turn into a bread";
    EXPECT_EQ(Server().GetHeld(&second), plate);
    EXPECT_FALSE(plate->IsDestroying());

    EXPECT_EQ(Server().ReplaceOnCounter(&counter, "burnt", {}), nullptr);
    EXPECT_EQ(counter.CurrentObject(), bun) << "the item stays when its replacement cannot be made";
}

// Covers the later failure, where the checks pass and the spawn itself then yields nothing. It
// holds only if the new item is made before the old ones are detached or removed.
TEST_F(KitchenObjectManagerTest, AResultSpawnThatFailsAfterThePreChecksKeepsBothInputs) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(1.0f, 0.0f, 0.0f));
    CounterBase& counter = scene.ServerCounter(0);
    CounterBase& reverse = scene.ServerCounter(2);
    KitchenObject* bun = Server().SpawnToCounter(&counter, "bread", {"bread", "plate"});
    KitchenObject* bunHere = Server().SpawnToCounter(&reverse, "bread", {"bread", "plate"});
    KitchenObject* meat = Server().SpawnToPlayer(&player, "meat_cooked", {});
    KitchenPlayer& second = scene.SpawnPlayer(Vector3(4.0f, 0.0f, 0.0f));
    KitchenObject* plate = Server().SpawnToPlayer(&second, "plate", {});
    KitchenPlayer& third = scene.SpawnPlayer(Vector3(7.0f, 0.0f, 0.0f));
    KitchenObject* bread = Server().SpawnToPlayer(&third, "bread", {});
    ASSERT_NE(bread, nullptr);

    // The template exists, so every pre-check passes, but what it makes is
    // no kitchen item: the spawn itself fails.
    scene.Host().RegisterTemplate({"Hollow", [](Platform::Engine::GameObject& root) {
                                       // The object gets a network identity but no KitchenObject
                                       // component, so it can be instantiated yet cannot serve as
                                       // an item.
                                       root.AddComponent<Platform::Netcode::NetworkObject>();
                                   }});
    Server().kitchenObjectTemplate = "Hollow";
    // Counted once all inputs exist. An equal count at the end rules out both a lost input and a
    // half-made result left in the world.
    const std::size_t spawnedBefore = scene.Host().ServerObjects().size();

    EXPECT_FALSE(Server().CombineOntoCounter(&player, &counter)) << "onto the counter";
    EXPECT_FALSE(Server().CombineOntoCounter(&player, &reverse)) << "into the hand";
    EXPECT_FALSE(Server().TryAddIngredientToHeld(&second, "bread")) << "a plate turning into food";
    EXPECT_FALSE(Server().TryAddIngredientToHeld(&third, "meat_cooked")) << "a dispenser recipe";

    EXPECT_EQ(counter.CurrentObject(), bun);
    EXPECT_EQ(reverse.CurrentObject(), bunHere);
    EXPECT_EQ(Server().GetHeld(&player), meat);
    EXPECT_EQ(Server().GetHeld(&second), plate);
    EXPECT_EQ(Server().GetHeld(&third), bread);
    // The object count alone would miss an input that had begun to shrink, since such an item
    // stays spawned until its wait is over.
    for (const KitchenObject* item : {bun, bunHere, meat, plate, bread}) {
        EXPECT_FALSE(item->IsDestroying());
    }
    EXPECT_EQ(scene.Host().ServerObjects().size(), spawnedBefore) << "nothing removed, nothing left behind";
    // The two messages show that both the combine path and the dispenser path got as far as the
    // spawn, rather than being refused earlier.
    EXPECT_TRUE(log.Contains("combine produced 'meat_burger_complete' but result spawn failed"));
    EXPECT_TRUE(log.Contains("TryAddIngredientToHeld produced 'meat_burger_complete' but spawn failed"));
}

TEST_F(KitchenObjectManagerTest, DispenserIngredientsJoinTheHeldItem) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(1.0f, 0.0f, 0.0f));
    // Only the id is kept, because the plate object is replaced as soon as bread joins it.
    const int plateId = Server().SpawnToPlayer(&player, "plate", {})->ObjectId();
    ASSERT_TRUE(Server().TryAddIngredientToHeld(&player, "bread"));
    KitchenObject* bread = Server().GetHeld(&player);
    ASSERT_NE(bread, nullptr);
    EXPECT_EQ(scene.Host().FindServerObject(plateId), nullptr) << "the plate item is gone";
    EXPECT_EQ(bread->ObjectType.Value(), "bread");
    EXPECT_EQ(bread->IngredientTokens(), (TokenList{"bread", "plate"}));

    // The held item must be fetched again after this call, because a recipe puts a new object in
    // the hand. Here bread and plate plus meat becomes the burger.
    ASSERT_TRUE(Server().TryAddIngredientToHeld(&player, "meat_cooked"));
    KitchenObject* burger = Server().GetHeld(&player);
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->ObjectType.Value(), "meat_burger_complete");
    EXPECT_FALSE(Server().TryAddIngredientToHeld(&player, "tomato")) << "no recipe";
}

TEST_F(KitchenObjectManagerTest, ShrinkKeepsTheItemForItsRealTimeWhateverTheTimeScale) {
    KitchenObject* bread = Server().SpawnToCounter(&scene.ServerCounter(0), "bread", {});
    scene.Sync();
    KitchenObject* remote = scene.OnClient(0, bread);
    ASSERT_NE(remote, nullptr);
    const int objectId = bread->ObjectId();
    // At a tenth of normal speed, a wait of 0.3 s counted in scaled time would last 3 s, so the
    // checks below pass only if the wait runs on real time.
    Platform::Engine::Time::SetTimeScale(0.1f);

    Server().DespawnObject(bread, true);
    EXPECT_TRUE(bread->IsDestroying());
    EXPECT_FALSE(scene.ServerCounter(0).HasObject());
    // The item is kept for the 0.25 s shrink plus a 0.05 s pad, 0.30 s in all. At 60 frames a
    // second, 17 frames fall just short of that and 19 go past it.
    scene.Frames(17);  // 0.283 s
    EXPECT_NE(scene.Host().FindServerObject(objectId), nullptr);
    EXPECT_TRUE(remote->IsDestroying()) << "the client was told";
    EXPECT_EQ(scene.feel.Count("shrink 0.25"), 2);
    scene.Frames(2);  // 0.317 s
    EXPECT_EQ(scene.Host().FindServerObject(objectId), nullptr);
    scene.Sync();
    EXPECT_EQ(scene.Client(0).FindClientObject(objectId), nullptr);
    // The scale is set through a static call rather than on the scene, so the test restores it
    // itself.
    Platform::Engine::Time::SetTimeScale(1.0f);
}

TEST_F(KitchenObjectManagerTest, ThrownItemFliesLandsAndSettlesLoose) {
    // Must exist before the throw in order to record its event.
    Telemetry::AnalyticsRecorder analytics;
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -5.0f));
    KitchenObject* bread = Server().SpawnToPlayer(&player, "bread", {});
    scene.Sync();
    // Thrown towards negative z, away from the row of counters at z = 0, so that the item meets
    // only the floor.
    ASSERT_TRUE(Server().TryThrow(&player, Vector3(0.0f, 1.0f, -4.5f), Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Thrown);
    EXPECT_EQ(bread->ThrownById, player.ObjectId());
    EXPECT_FALSE(Server().HasHeld(&player));
    EXPECT_EQ(analytics.Count("item_thrown"), 1);
    scene.Sync();
    KitchenObject* remote = scene.OnClient(0, bread);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->State.Value(), KitchenObjectState::Thrown);
    EXPECT_TRUE(remote->IsFlyingLocally()) << "the client flies its own arc";

    // Long enough for the flight, the landing and the settling that turns a thrown item into a
    // loose one.
    scene.Seconds(2.0f);
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Free);
    EXPECT_EQ(Server().FreeObjects(), (std::vector<KitchenObject*>{bread}));
    EXPECT_TRUE(Server().ThrownObjects().empty());
    const Vector3 rest = bread->GetTransform().Position();
    EXPECT_LT(rest.z, -5.0f) << "it travelled along the throw";
    EXPECT_NEAR(rest.y, scene.tuning.hitDetectorBox.y * 0.5f, 1e-4f) << "on the floor";
    scene.Sync();
    EXPECT_EQ(remote->State.Value(), KitchenObjectState::Free);
    EXPECT_EQ(remote->RestPosition.Value(), rest);
}

TEST_F(KitchenObjectManagerTest, AnotherPlayerCatchesAThrowButNeverTheThrower) {
    KitchenPlayer& thrower = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -5.0f));
    KitchenPlayer& catcher = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -5.6f));
    KitchenObject* bread = Server().SpawnToPlayer(&thrower, "bread", {});
    // The release point is directly over the thrower, who is therefore nearer than the catcher, so
    // choosing by distance alone would give the wrong player.
    ASSERT_TRUE(Server().TryThrow(&thrower, Vector3(0.0f, 1.0f, -5.0f), Vector3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(Server().FindCatcher(bread), &catcher) << "0.6 m away horizontally, 1 m up";
    scene.Frames(1);
    EXPECT_EQ(Server().GetHeld(&catcher), bread);
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Carried);

    ASSERT_TRUE(Server().TryThrow(&catcher, Vector3(0.0f, 1.0f, -5.6f), Vector3(0.0f, 0.0f, 1.0f)));
    // The item is moved by hand to directly above the one who just threw it. The other player, 0.6
    // m away, must still be chosen, which shows that the exclusion follows the latest throw.
    bread->GetTransform().SetPosition(catcher.PlayerPosition() + Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Server().FindCatcher(bread), &thrower) << "the thrower of this throw is the other one";
    // The item is straight above the player who is allowed to catch it, so only its height can
    // rule the catch out.
    bread->GetTransform().SetPosition(thrower.PlayerPosition() + Vector3(0.0f, 2.95f, 0.0f));
    EXPECT_EQ(Server().FindCatcher(bread), nullptr) << "above capsule height + 0.5";
}

TEST_F(KitchenObjectManagerTest, ThrownItemLandsOnACounterItTouches) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(3.0f, 0.0f, -2.0f));
    Server().SpawnToPlayer(&player, "tomato", {});
    KitchenObject* tomato = Server().GetHeld(&player);
    // Released 1 m in front of the counter at x = 3 and thrown straight at it, so the contact
    // decides where the item ends up.
    ASSERT_TRUE(Server().TryThrow(&player, Vector3(3.0f, 0.8f, -1.0f), Vector3(0.0f, 0.0f, 1.0f)));
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.ServerCounter(1).CurrentObject(), tomato);
    EXPECT_EQ(tomato->State.Value(), KitchenObjectState::OnCounter);
}

TEST_F(KitchenObjectManagerTest, AnItemThatFallsOffTheMapIsFreedAfterItsAirTimeThenExpires) {
    scene.SetFloorHalfSize(10.0f);
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -9.5f));
    KitchenObject* bread = Server().SpawnToPlayer(&player, "bread", {});
    // The floor now ends at z = -10. Released at -9.9 and moving outwards, the item clears the
    // edge after 0.1 m and finds nothing to land on.
    ASSERT_TRUE(Server().TryThrow(&player, Vector3(0.0f, 1.0f, -9.9f), Vector3(0.0f, 0.0f, -1.0f)));
    scene.Seconds(4.9f);
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Thrown) << "still falling";
    scene.Seconds(0.2f);
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Free) << "the 5 s air-time cap";
    // A kinematic body is no longer moved by gravity, so the loose item stays in the air instead
    // of falling for ever.
    EXPECT_TRUE(bread->Body().kinematic) << "it stops falling where it is";
    const int objectId = bread->ObjectId();
    // About 5.1 s have passed and the item came loose at about 5.0 s. This step brings it to
    // roughly 14.9 s loose, just under the limit; the next 0.6 s covers both the limit and the 0.3
    // s shrink.
    scene.Seconds(14.8f);
    EXPECT_FALSE(bread->IsDestroying());
    scene.Seconds(0.6f);
    EXPECT_EQ(scene.Host().FindServerObject(objectId), nullptr) << "loose for 15 s, then shrunk away";
}

TEST_F(KitchenObjectManagerTest, LooseItemsBeyondTheLimitShrinkOldestFirst) {
    std::vector<KitchenObject*> loose;
    for (int i = 0; i < 8; ++i) {
        KitchenObject* item = Server().SpawnObject("bread", {}, Vector3(static_cast<float>(i) - 4.0f, 0.1f, -5.0f));
        item->State.Set(KitchenObjectState::Free);
        loose.push_back(item);
        if (i < 7) {
            Server().MakeFree(item);
            // Ages are written by hand and no frame runs afterwards, so they stay exact. Items 2
            // and 4 tie at 3 s and the rest are at 1 s.
            item->FreeElapsed = i == 2 || i == 4 ? 3.0f : 1.0f;
        }
    }
    // The eighth loose item exceeds the limit of seven, and the limit is applied within this call,
    // without waiting for a frame.
    Server().MakeFree(loose[7]);
    EXPECT_TRUE(loose[2]->IsDestroying()) << "the oldest; a tie keeps the earlier one first";
    EXPECT_FALSE(loose[4]->IsDestroying());
    // Seven remain because the shrinking item leaves the list at once, although its object still
    // exists.
    EXPECT_EQ(Server().FreeObjects().size(), 7u);
}

TEST_F(KitchenObjectManagerTest, AnItemFreedOnACounterMovesOffIt) {
    KitchenObject* bread = Server().SpawnObject("bread", {}, Vector3(3.0f, 1.2f, 0.0f));
    // The item is spawned above the middle worktop, where a loose item may not rest, so freeing it
    // also has to move it.
    Server().MakeFree(bread);
    const Vector3 rest = bread->GetTransform().Position();
    const Vector3 holder = scene.ServerCounter(1).HolderPoint().Position();
    EXPECT_NEAR(rest.y, KitchenObjectManager::RelocatedRestHeight, 1e-5f);
    // Only the horizontal distance from the counter's holder point is checked, so the test does
    // not depend on which side the item is moved to.
    EXPECT_NEAR(std::hypot(rest.x - holder.x, rest.z - holder.z), 1.35f, 1e-4f);
    EXPECT_EQ(bread->RestPosition.Value(), rest);
}

TEST_F(KitchenObjectManagerTest, RegistryKeepsAuthoredIdsRenumbersClashesAndRestartsAfterClear) {
    KitchenObjectManager& manager = Server();
    // This copy is taken before the registry is cleared, as it is the only way the test can still
    // reach the counters afterwards.
    const std::vector<CounterBase*> counters = manager.Counters();
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters[0]->containerId, 0);
    EXPECT_EQ(counters[2]->containerId, 2);

    manager.ServerClearContainerRegistry();
    EXPECT_TRUE(manager.Counters().empty());
    // Two counters claim id 5 and the third has none. Registration order decides: the first keeps
    // 5, the second is moved to 6 and the third receives 7.
    counters[0]->containerId = 5;
    counters[1]->containerId = 5;
    counters[2]->containerId = -1;
    for (CounterBase* counter : counters) {
        manager.RegisterContainer(counter);
    }
    EXPECT_EQ(counters[0]->containerId, 5);
    EXPECT_EQ(counters[1]->containerId, 6) << "the lowest free id from the next id up";
    EXPECT_EQ(counters[2]->containerId, 7);
    EXPECT_EQ(manager.GetContainer(6), counters[1]);
    EXPECT_EQ(manager.GetContainer(1), nullptr);
}

TEST_F(KitchenObjectManagerTest, APlayerWhoLeavesDropsTheHeldItemWhereItIs) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(-4.0f, 0.0f, -4.0f));
    KitchenObject* bread = Server().SpawnToPlayer(&player, "bread", {});
    // The hook is called directly and the player object stays spawned, so the changes checked
    // below come from the hook alone.
    Server().ServerOnPlayerDespawned(&player);
    EXPECT_EQ(bread->State.Value(), KitchenObjectState::Free);
    EXPECT_EQ(bread->HolderId.Value(), -1);
    EXPECT_EQ(Server().FreeObjects(), (std::vector<KitchenObject*>{bread}));
    EXPECT_TRUE(Server().Players().empty());
}

TEST_F(KitchenObjectManagerTest, AnEmptiedCounterTakesANearbyLooseItemNextFrame) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    CounterBase& counter = scene.ServerCounter(0);
    // The counter must start occupied, because it is the act of emptying it that queues the
    // refill.
    Server().SpawnToCounter(&counter, "plate", {});
    KitchenObject* loose = Server().SpawnObject("bread", {}, Vector3(0.0f, 0.1f, 1.4f));
    Server().MakeFree(loose);
    // Picking up the plate also fills the player's hands, so the loose bread is left for the
    // counter to take.
    ASSERT_TRUE(Server().PickFromCounter(&player, &counter));
    EXPECT_FALSE(counter.HasObject()) << "not in the same frame";
    // The refill is queued by the pick-up and carried out by a later frame's update.
    scene.Frames(1);
    EXPECT_EQ(counter.CurrentObject(), loose);
    EXPECT_EQ(loose->State.Value(), KitchenObjectState::OnCounter);
}

TEST_F(KitchenObjectManagerTest, WalkingIntoALooseItemPicksItUpButStandingStillDoesNot) {
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(-5.0f, 0.0f, -5.0f));
    KitchenObject* bread = Server().SpawnObject("bread", {}, Vector3(-5.3f, 0.1f, -5.0f));
    Server().MakeFree(bread);
    // The item is already only 0.3 m away, so these frames show that being close is not enough.
    // They also give the manager an earlier position to measure movement from.
    scene.Frames(3);
    EXPECT_FALSE(Server().HasHeld(&player)) << "standing next to it";
    // Setting the position between frames acts as a step towards the item, since movement is
    // judged from the change since the previous frame.
    player.GetTransform().SetPosition(Vector3(-5.1f, 0.0f, -5.0f));
    scene.Frames(1);
    EXPECT_EQ(Server().GetHeld(&player), bread) << "closing at 12 m/s";
}

TEST_F(KitchenObjectManagerTest, MutationsOffTheServerWarnAndChangeNothing) {
    // The client has a manager of its own in the same process, so the call reaches a peer that is
    // not the server.
    KitchenObjectManager& clientSide = scene.ManagerOf(scene.Client(0));
    EXPECT_EQ(clientSide.SpawnObject("bread", {}, Vector3()), nullptr);
    EXPECT_TRUE(log.Contains("server is not active", Platform::Engine::LogLevel::Warning));
    // The refused call must not have reached the server's manager by another route either.
    EXPECT_TRUE(Server().FreeObjects().empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
