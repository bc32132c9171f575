/*
 * Feeds hand-written event payloads to playback and checks what the live test kitchen holds
 * afterwards. The fixture builds a scene with two worktops, drives playback on its server manager
 * and runs a few frames after each event, before the results are read. Within a test the events
 * build on each other, so their order matters. Orders get a scene of their own, because the
 * fixture passes no order service.
 */
#include "gameplay/replay/ReplayKitchenPlayback.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/replay/ReplayPeerIds.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Kitchen::KitchenObject;
using Kitchen::Testing::CounterSpec;
using Kitchen::Testing::KitchenTestScene;
using Kitchen::Testing::Make;
using Platform::Engine::Vector3;

// The two places that the payloads name as "counter_id" 0 and 1, three units apart along x.
std::vector<CounterSpec> Worktops() {
    return {{Vector3(0.0f, 0.5f, 0.0f), 0, Make<Kitchen::BaseCounter>()},
            {Vector3(3.0f, 0.5f, 0.0f), 1, Make<Kitchen::BaseCounter>()}};
}

// Parsing throws on malformed JSON, so a typing slip in a payload fails the test instead of
// passing as an ignored event.
ReplayTimelineEvent Event(const char* type, const char* payload) {
    return {type, 0, 0, ReplayJson::parse(payload)};
}

class ReplayKitchenPlaybackTest : public ::testing::Test {
protected:
    ReplayKitchenPlaybackTest()
        : scene(0, Worktops(), Kitchen::RecipeBook(std::vector<Kitchen::RecipeEntry>{})),
          playback(&scene.ServerManager(), nullptr) {}
    // Registered ghosts are shared beyond one test. This body runs before the members are
    // destroyed, so they are unregistered while the scene and its players still exist.
    ~ReplayKitchenPlaybackTest() override { ReplayPeerIds::Clear(); }

    KitchenObject* Live(int replayId) { return scene.ServerManager().FindByReplayId(replayId); }
    void Apply(const char* type, const char* payload) {
        playback.Apply(Event(type, payload));
        // Gives the kitchen two frames to carry out the operation before the test looks at it.
        scene.Frames(2);
    }

    // Must stay above playback: members are built in this order, and playback's constructor takes
    // the scene's manager.
    KitchenTestScene scene;
    ReplayKitchenPlayback playback;
};

TEST_F(ReplayKitchenPlaybackTest, EventsBecomeKitchenOperations) {
    // An attach for an item never seen spawns it first, then places it.
    Apply("ko_attach", R"({"object_id":7,"object_type":"tomato","ingredients":["tomato",""],
                           "start_position":{"x":1,"y":0,"z":1},"to_ref":{"kind":"counter","counter_id":0},
                           "use_anim":false})");
    // A fatal check, since the lines below go through the pointer.
    ASSERT_NE(Live(7), nullptr);
    // The empty text in the payload was dropped on reading.
    EXPECT_EQ(Live(7)->IngredientTokens(), (std::vector<std::string>{"tomato"}));
    EXPECT_EQ(scene.ServerCounter(0).CurrentObject(), Live(7));

    // A spawn of a live id, or one without an id, is ignored.
    Apply("ko_spawn", R"({"object_id":7,"object_type":"bread","init_position":{"x":5,"y":0,"z":5}})");
    Apply("ko_spawn", R"({"object_type":"bread"})");
    EXPECT_EQ(Live(7)->ObjectType.Value(), "tomato");
    // A second spawned item would be lying free, so zero shows that both spawns were ignored.
    EXPECT_EQ(scene.ServerManager().FreeObjects().size() + scene.ServerManager().ThrownObjects().size(), 0u);

    // An attach onto a counter holding another item removes that one, without the shrink.
    Apply("ko_spawn", R"({"object_id":8,"object_type":"bread","init_position":{"x":3,"y":1,"z":0}})");
    ASSERT_NE(Live(8), nullptr);
    // This payload has no type or ingredients, which is enough because item 8 is already live.
    Apply("ko_attach", R"({"object_id":8,"to_ref":{"kind":"counter","counter_id":0},"use_anim":false})");
    EXPECT_EQ(Live(7), nullptr);
    EXPECT_EQ(scene.ServerCounter(0).CurrentObject(), Live(8));
    EXPECT_EQ(scene.feel.Count("shrink"), 0);

    // "trash" shrinks the item away; "generic" makes it vanish at once.
    Apply("ko_delete", R"({"object_id":8,"reason":"trash"})");
    EXPECT_EQ(scene.feel.Count("shrink"), 1);
    Apply("ko_spawn", R"({"object_id":9,"object_type":"bread","spawn_position":{"x":3,"y":1,"z":0},
                          "target_ref":{"kind":"counter","counter_id":1}})");
    ASSERT_EQ(scene.ServerCounter(1).CurrentObject(), Live(9)) << "spawn_position stands in for init_position";
    Apply("ko_delete", R"({"object_id":9,"reason":"generic"})");
    EXPECT_EQ(Live(9), nullptr);
    // Still 1, the count left by "trash": the generic delete added no shrink.
    EXPECT_EQ(scene.feel.Count("shrink"), 1);
}

TEST_F(ReplayKitchenPlaybackTest, ThrowsAndPlayerActionsUseTheirDefaults) {
    Apply("ko_spawn", R"({"object_id":3,"object_type":"tomato","init_position":{"x":0,"y":1,"z":-2}})");
    Kitchen::KitchenPlayer& ghost = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -2.0f));
    // Links the recorded peer 4 to this player; before this, references to that peer find nobody.
    ReplayPeerIds::RegisterGhost(4, &ghost);
    Apply("ko_attach", R"({"object_id":3,"to_ref":{"kind":"player","peer_id":4}})");
    ASSERT_EQ(scene.ServerManager().GetHeld(&ghost), Live(3));

    // No "direction": along (0, 0, 1); no "thrower_peer_id": "peer_id".
    Apply("ko_throw_start", R"({"peer_id":4,"object_id":3,"start_pos":{"x":0,"y":1,"z":-2}})");
    ASSERT_NE(Live(3), nullptr);
    EXPECT_EQ(scene.ServerManager().GetHeld(&ghost), nullptr);
    ASSERT_EQ(scene.ServerManager().ThrownObjects().size(), 1u);
    // Lets the item travel far enough for its position to show the direction.
    scene.Frames(10);
    EXPECT_GT(Live(3)->GetTransform().Position().z, -2.0f) << "thrown forward along +z";

    // A chop or dash by a peer without a ghost does nothing; a player ref without a ghost leaves the item be.
    scene.Frames(60);
    // Taken after 60 more frames, so that the flight is over and anything that changes later comes
    // from the two events below.
    const std::size_t effects = scene.feel.calls.size();
    const Vector3 rest = Live(3)->GetTransform().Position();
    const Kitchen::CounterBase* holder = scene.ServerManager().CounterHolding(Live(3));
    Apply("chop", R"({"peer_id":5,"counter_id":0})");
    // Peer 2 was never registered, so the item must keep both its holder and its position.
    Apply("ko_attach", R"({"object_id":3,"to_ref":{"kind":"player","peer_id":2}})");
    EXPECT_EQ(scene.feel.calls.size(), effects);
    EXPECT_EQ(scene.ServerManager().CounterHolding(Live(3)), holder);
    EXPECT_EQ(Live(3)->GetTransform().Position(), rest);
}

TEST(ReplayKitchenPlaybackOrders, AnOrderWithoutTeamOrWaitingTimeIsBlueWithThirtySeconds) {
    KitchenTestScene scene(0, Worktops(), Kitchen::RecipeBook(std::vector<Kitchen::RecipeEntry>{}));
    Kitchen::Testing::MatchOnEveryPeer match(scene, std::make_shared<Kitchen::LevelConfig>());
    Kitchen::OrderService* orders = match.On(scene.Host()).orders;
    ReplayKitchenPlayback playback(&scene.ServerManager(), orders);
    // Removes any orders the match opened with, so the single order counted below is the replayed
    // one.
    playback.ClearWorld();
    // Team and waiting time are left out on purpose to reach the defaults.
    playback.Apply(Event("order_created", R"({"order_id":12,"recipe_output":"meat_burger_complete"})"));
    scene.Frames(1);
    const std::vector<Kitchen::OrderState> live = orders->Orders.ToVector();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].orderId, 12);
    EXPECT_EQ(live[0].team, Kitchen::TeamType::Blue);
    EXPECT_FLOAT_EQ(live[0].totalWaitingTime, 30.0f);

    // The id alone selects the order; "was_completed" only says how it ended.
    playback.Apply(Event("order_removed", R"({"order_id":12,"was_completed":true})"));
    scene.Frames(1);
    EXPECT_TRUE(orders->Orders.ToVector().empty());
}

// Twenty names go in, and "transforms", "timer", "score", "red_score" and "match_end" must be
// turned down. The names are spelled out instead of taken from the constants, so a changed
// constant shows up as a wrong count.
TEST(ReplayKitchenPlaybackTypes, FifteenTypesAreHandled) {
    int handled = 0;
    for (const char* type : {"transforms", "timer", "score", "red_score", "interact", "chop", "dash", "throw",
                             "ko_spawn", "ko_attach", "ko_delete", "ko_replace", "ko_merge_tx", "ko_throw_start",
                             "ko_throw_resolve", "ko_arc_spawn", "ko_free", "order_created", "order_removed",
                             "match_end"}) {
        handled += ReplayKitchenPlayback::HandlesEventType(type) ? 1 : 0;
    }
    EXPECT_EQ(handled, 15);
    EXPECT_FALSE(ReplayKitchenPlayback::HandlesEventType("timer"));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
