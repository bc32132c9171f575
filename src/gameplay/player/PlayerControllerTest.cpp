/*
 * Runs the player against a small in-process kitchen with a host and its clients, and checks that
 * the server believes a request only after its own tests of rate, owner, reach and pose. A test
 * spawns a player and gets a server copy, an owner copy and a scripted input. It sends a remote
 * call or sets the input, advances the clock or runs frames so that messages cross, then asserts
 * on the server's state. Counting counters, a recording feel port and a list of replay actions
 * show what got through. The recorder, resolver, validator and emote event are static and shared
 * by all peers, so whoever installs one must clear it before its captures die.
 */
#include "gameplay/player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/MovingPlatform.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "gameplay/player/PlayerMoveSyncRules.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetMessage.h"
#include "platform/netcode/NetWriter.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/netcode/TickClock.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::Transform;
using Platform::Netcode::NetObjectRef;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Testing::Make;
using Testing::PlayerKitchenOptions;
using Testing::PlayerTestKitchen;

// A station that counts what reaches it.
class CountingCounter : public Kitchen::CounterBase {
public:
    // Running totals over the whole test. A call counts whoever made it, because the player
    // argument is ignored.
    int interacts = 0;
    int chops = 0;
    void ServerInteract(Kitchen::KitchenPlayer* player) override {
        (void)player;
        ++interacts;
    }
    void ServerChop(Kitchen::KitchenPlayer* player) override {
        (void)player;
        ++chops;
    }
};

// Records what the player asks of the game feel.
class RecordingFeel : public PlayerFeelHooks {
public:
    // The arguments of one PlayDash call. The follow pointer is compared by address to tell which
    // peer's copy of the player asked for the effect.
    struct Dash {
        Vector3 position;
        Transform* follow = nullptr;
        float trailDuration = 0.0f;
    };
    std::vector<Dash> dashes;

    // Installs itself for all peers in the process, and the destructor puts null back. Declare it
    // after the kitchen so that it goes first, and keep one alive at a time, since the first to be
    // destroyed would uninstall the other.
    RecordingFeel() { PlayerFeelHooks::Install(this); }
    ~RecordingFeel() override { PlayerFeelHooks::Install(nullptr); }

    void PlayDash(const Vector3& position, Transform* follow, float trailDuration) override {
        dashes.push_back({position, follow, trailDuration});
    }
};

// Collects the replay actions of each test as text, so that a test can compare the exact list of
// accepted requests.
class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerController::SetActionRecorder([this](std::string_view kind, int player, int container) {
            // Builds "kind player counter", for example "dash 7 -1" for player 7 when no counter
            // is involved.
            actions.push_back(std::string(kind) + " " + std::to_string(player) + " " + std::to_string(container));
        });
    }
    // The recorder captures this fixture, which dies after the test, so the static hook must not
    // keep it.
    void TearDown() override { PlayerController::SetActionRecorder({}); }

    // One counter lies inside the 3 m interact reach. The other lies beyond it but inside the 4 m
    // chop reach, so the same target separates the two limits.
    static PlayerKitchenOptions TwoCounters(int clients) {
        PlayerKitchenOptions options;
        options.clients = clients;
        // 2.06 m and 3.54 m from a player at the origin.
        options.counters = {{Vector3(0.0f, 0.5f, 2.0f), Make<CountingCounter>()},
                            {Vector3(0.0f, 0.5f, 3.5f), Make<CountingCounter>()}};
        return options;
    }

    std::vector<std::string> actions;
};

// Walks one player through a timed list of requests, where each step depends on the clocks the
// earlier steps stamped. In the fifth step 0.15 s have passed since the last counted interact but
// 0.05 s since the refused far one. The count stays at 2, so the gate stamps its clock before the
// reach is checked.
TEST_F(PlayerControllerTest, InteractAndChopPassTheirOwnRateGatesAndReach) {
    PlayerTestKitchen kitchen(TwoCounters(1));
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    ASSERT_NE(player.owner, nullptr);
    CountingCounter& near = kitchen.ServerCounter<CountingCounter>(0);
    CountingCounter& far = kitchen.ServerCounter<CountingCounter>(1);

    enum class Call { Interact, Chop };
    struct Step {
        float after;  // seconds since the previous step
        Call call;
        int counter;
        // Expected totals after the step, not what the step adds. A refused step therefore repeats
        // the numbers of the one before.
        int nearInteracts, farInteracts, farChops;
        const char* why;
    };
    const Step steps[] = {
        {0.0f, Call::Interact, 0, 1, 0, 0, "first interact"},
        {0.05f, Call::Interact, 0, 1, 0, 0, "0.05 s after the last accepted one"},
        {0.08f, Call::Interact, 0, 2, 0, 0, "0.13 s after the last accepted one"},
        {0.1f, Call::Interact, 1, 2, 0, 0, "3.54 m is beyond the 3 m interact reach"},
        {0.05f, Call::Interact, 0, 2, 0, 0, "the refused far interact stamped the clock"},
        {0.0f, Call::Chop, 1, 2, 0, 1, "chop has its own clock and a 4 m reach"},
        {0.05f, Call::Chop, 1, 2, 0, 1, "a second chop 0.05 s later"},
        {0.1f, Call::Interact, 0, 3, 0, 1, "0.15 s after the far interact"},
    };
    for (const Step& step : steps) {
        kitchen.Harness().FrameClock().Advance(step.after);
        // The request carries just the network object id, which names the same counter on the
        // client and on the server.
        const NetObjectRef target{kitchen.ServerCounter(step.counter).ObjectId()};
        if (step.call == Call::Interact) {
            player.owner->InteractServerRpc.Send(target);
        } else {
            player.owner->ChopServerRpc.Send(target);
        }
        kitchen.Sync();
        EXPECT_EQ(near.interacts, step.nearInteracts) << step.why;
        EXPECT_EQ(far.interacts, step.farInteracts) << step.why;
        EXPECT_EQ(far.chops, step.farChops) << step.why;
    }
    const std::string id = std::to_string(player.server->ObjectId());
    // The replay names a counter by its containerId, not by the network object id used in the
    // request.
    const std::string nearId = std::to_string(near.containerId);
    const std::string farId = std::to_string(far.containerId);
    // Four of the eight steps appear here. The far interact got past the rate gate and stamped the
    // clock, yet leaves no entry because the reach check refused it.
    EXPECT_EQ(actions, (std::vector<std::string>{"interact " + id + " " + nearId, "interact " + id + " " + nearId,
                                                 "chop " + id + " " + farId, "interact " + id + " " + nearId}))
        << "only accepted requests are recorded for the replay";
}

// Tries a foreign request twice: once through the normal call, which refuses with a warning, and
// once as raw bytes that bypass the sending side, so that the host itself has to refuse.
TEST_F(PlayerControllerTest, ARequestFromAConnectionThatDoesNotOwnThePlayerIsDropped) {
    PlayerTestKitchen kitchen(TwoCounters(2));
    LogCapture log;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    CountingCounter& near = kitchen.ServerCounter<CountingCounter>(0);
    PlayerController* stranger = kitchen.OnPeer(1, player.server);
    ASSERT_NE(stranger, nullptr);

    stranger->InteractServerRpc.Send(NetObjectRef{near.ObjectId()});
    kitchen.Sync();
    EXPECT_EQ(near.interacts, 0);
    EXPECT_TRUE(log.Contains("only the owner may call this", Platform::Engine::LogLevel::Warning));

    // A modified client that sends anyway.
    Platform::Netcode::NetWriter body;
    // Writes the call by hand in wire order: object id, behaviour index, call index, then the one
    // argument. The message around it is the type byte, the body length and the body. A change to
    // the remote call format has to be repeated here, or the host would drop the message for the
    // wrong reason.
    body.WriteInt32(player.server->ObjectId());
    body.WriteUInt32(static_cast<std::uint32_t>(player.server->BehaviourIndex()));
    body.WriteUInt32(static_cast<std::uint32_t>(player.server->InteractServerRpc.RpcIndex()));
    body.WriteInt32(near.ObjectId());
    Platform::Netcode::NetWriter message;
    message.WriteByte(static_cast<std::uint8_t>(Platform::Netcode::NetMessage::Rpc));
    message.WriteUInt32(static_cast<std::uint32_t>(body.Length()));
    message.WriteRaw(body.Data());
    kitchen.Harness().ClientTransport(1).SendToServer(Platform::Netcode::Channel::Reliable, message.Data());
    // Reading the count after the send is still early enough, because the host handles the message
    // in the Sync that follows.
    const std::uint64_t droppedBefore = kitchen.Host().DroppedServerRpcs();
    kitchen.Sync();
    EXPECT_EQ(near.interacts, 0);
    EXPECT_EQ(kitchen.Host().DroppedServerRpcs(), droppedBefore + 1);

    // No time was advanced since the foreign requests. Had one of them stamped the interact clock,
    // the rate gate would refuse this one too.
    player.owner->InteractServerRpc.Send(NetObjectRef{near.ObjectId()});
    kitchen.Sync();
    EXPECT_EQ(near.interacts, 1) << "the owner's own request still passes: the stranger stamped nothing";
}

// Sends the same interact request at an item in each state it can be in. One kitchen serves all
// cases, so each case has to clear away what the one before left.
TEST_F(PlayerControllerTest, ALooseOrFlyingItemIsPickedUpOnlyWithEmptyHandsAndInReach) {
    PlayerTestKitchen kitchen(TwoCounters(1));
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    PlayerTestKitchen::Spawned other = kitchen.SpawnPlayer(Vector3(1.0f, 0.0f, 0.0f), -1);
    Kitchen::KitchenObjectManager& manager = kitchen.ServerManager();

    enum class Setup { Loose, Flying, HeldByOther, OnCounter };
    struct Case {
        Setup setup;
        // Used by the loose and flying setups; the other two take the item's place from its holder
        // or counter.
        Vector3 position;
        bool handsFull;
        bool pickedUp;
        const char* why;
    };
    const Case cases[] = {
        {Setup::Loose, Vector3(0.0f, 0.0f, 2.0f), false, true, "loose, 2 m away"},
        {Setup::Flying, Vector3(0.0f, 0.5f, 2.0f), false, true, "thrown and still flying"},
        {Setup::Loose, Vector3(0.0f, 0.0f, 3.2f), false, false, "beyond the 3 m reach"},
        {Setup::Loose, Vector3(0.0f, 0.0f, 2.0f), true, false, "hands already full"},
        {Setup::HeldByOther, Vector3::Zero(), false, false, "carried by another player"},
        {Setup::OnCounter, Vector3::Zero(), false, false, "resting on a counter"},
    };
    for (const Case& c : cases) {
        // Empties the hands of what the previous case left in them, either the bread it picked up
        // or the cheese that filled them.
        if (Kitchen::KitchenObject* held = manager.GetHeld(player.server)) {
            manager.DespawnObject(held, false);
        }
        if (c.handsFull) {
            // Another item type occupies the hands, and the later check compares the held object
            // itself with the bread, so holding the cheese does not count as a pickup.
            manager.SpawnToPlayer(player.server, "cheese", {}, std::nullopt);
        }
        Kitchen::KitchenObject* item = nullptr;
        switch (c.setup) {
            case Setup::Loose:
                item = manager.SpawnObject("bread", {}, c.position);
                manager.MakeFree(item);
                break;
            case Setup::Flying:
                item = manager.SpawnToPlayer(other.server, "bread", {}, std::nullopt);
                // Throws through the manager, so the player's own rate gate and origin check play
                // no part. The item is then set to the case's position, which fixes its distance
                // wherever the throw began.
                manager.TryThrow(other.server, c.position, Vector3(0.0f, 0.0f, 1.0f));
                item->GetTransform().SetPosition(c.position);
                break;
            case Setup::HeldByOther:
                item = manager.SpawnToPlayer(other.server, "bread", {}, std::nullopt);
                break;
            case Setup::OnCounter:
                item = manager.SpawnToCounter(&kitchen.ServerCounter(0), "bread", {});
                break;
        }
        ASSERT_NE(item, nullptr) << c.why;
        // Listed in the order of Setup, because the setup's number is the index below. A new setup
        // needs its state at the same place.
        const Kitchen::KitchenObjectState states[] = {Kitchen::KitchenObjectState::Free,
                                                      Kitchen::KitchenObjectState::Thrown,
                                                      Kitchen::KitchenObjectState::Carried,
                                                      Kitchen::KitchenObjectState::OnCounter};
        ASSERT_EQ(item->State.Value(), states[static_cast<int>(c.setup)]) << c.why;
        // Clears the rate gate stamped by the previous case, so that a refusal comes from the
        // reason under test and not from timing.
        kitchen.Harness().FrameClock().Advance(0.1f);
        player.owner->InteractServerRpc.Send(NetObjectRef{item->ObjectId()});
        kitchen.Sync();
        EXPECT_EQ(manager.GetHeld(player.server) == item, c.pickedUp) << c.why;
        // Removes an item that was rightly left alone. A picked-up item stays in the hands until
        // the next case begins.
        if (!c.pickedUp && manager.GetHeld(player.server) != item) {
            manager.DespawnObject(item, false);
        }
        if (Kitchen::KitchenObject* theirs = manager.GetHeld(other.server)) {
            manager.DespawnObject(theirs, false);
        }
        kitchen.Sync();
    }
}

// Checks that throws and dash cues keep clocks of their own, and that the server replaces throw
// values it cannot accept instead of using them.
TEST_F(PlayerControllerTest, ThrowsAndDashCuesAreGatedLikeTheOtherActions) {
    PlayerKitchenOptions options = TwoCounters(1);
    PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    const Vector3 forward(0.0f, 0.0f, 1.0f);
    // Puts the bread into the hands on the server directly, without a request that would touch a
    // rate gate.
    const auto give = [&] {
        return kitchen.ServerManager().SpawnToPlayer(player.server, "bread", {}, std::nullopt);
    };

    // This throw achieves nothing but still stamps the throw clock at 0 s. The one at 0.05 s is
    // therefore refused although bread is held by then, and the one at 0.10 s passes.
    player.owner->ThrowServerRpc.Send(Vector3::Zero(), forward);  // empty hands: nothing to throw
    kitchen.Sync();
    Kitchen::KitchenObject* bread = give();
    ASSERT_NE(bread, nullptr);
    kitchen.Harness().FrameClock().Advance(0.05f);
    player.owner->ThrowServerRpc.Send(Vector3::Zero(), forward);
    kitchen.Sync();
    EXPECT_EQ(bread->State.Value(), Kitchen::KitchenObjectState::Carried) << "0.05 s after the last throw";
    kitchen.Harness().FrameClock().Advance(0.05f);
    // An origin far from the hand starts at the hand; a direction that is no number is the forward.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    player.owner->ThrowServerRpc.Send(Vector3(40.0f, 0.0f, 0.0f), Vector3(nan, 0.0f, 0.0f));
    kitchen.Sync();
    EXPECT_EQ(bread->State.Value(), Kitchen::KitchenObjectState::Thrown);
    // Had the sent origin been used, the bread would be about 40 m away. A position that is no
    // number fails here as well, since a comparison with NaN is false.
    EXPECT_LT((bread->GetTransform().Position() - player.server->HoldPosition()).Magnitude(), 0.5f);

    const std::string dash = "dash " + std::to_string(player.server->ObjectId()) + " -1";
    struct Step {
        float after;
        int dashes;
    };
    // The cues arrive at 0, 0.03, 0.06 and 0.11 s, and the first and last are accepted. The last
    // comes just 0.05 s after a refused one, so a refused cue does not restart the wait. The first
    // passes right after a throw, so the two clocks are separate.
    const Step steps[] = {{0.0f, 1}, {0.03f, 1}, {0.03f, 1}, {0.05f, 2}};
    for (const Step& step : steps) {
        kitchen.Harness().FrameClock().Advance(step.after);
        player.owner->DashCueServerRpc.Send();
        kitchen.Sync();
        EXPECT_EQ(std::count(actions.begin(), actions.end(), dash), step.dashes) << "after " << step.after;
    }
}

// Follows one character through walking, dashing, stopping and falling. Sixty frames make one
// second, and the later checks count on the frames run before them.
TEST_F(PlayerControllerTest, TheOwnerMovesDashesAndRespawnsAfterAFall) {
    PlayerKitchenOptions options;
    PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    RecordingFeel feel;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(0.0f, 0.6f, 0.0f), 0);
    PlayerController& owner = *player.owner;
    // Lets the character land, so that the start position and the vertical speed are those of
    // standing.
    kitchen.Frames(10);
    const Vector3 start = owner.GetTransform().Position();
    EXPECT_NEAR(owner.VerticalVelocity(), -2.0f, 1e-4f) << "standing on the floor holds the character down";

    player.input->move = Vector2(1.0f, 0.0f);
    kitchen.Frames(60);
    EXPECT_NEAR(owner.HorizontalVelocity().x, 8.0f, 0.01f) << "a second of input reaches the move speed";
    EXPECT_GT(owner.GetTransform().Position().x - start.x, 6.0f);
    EXPECT_GT(owner.GetTransform().Forward().x, 0.99f) << "turned toward the input";
    kitchen.Sync();
    EXPECT_NEAR(player.server->GetTransform().Position().x, owner.GetTransform().Position().x, 0.2f)
        << "the pose reaches the server";

    player.input->dash = true;
    kitchen.Frames(1);
    EXPECT_TRUE(owner.IsDashing());
    EXPECT_GT(owner.DashCooldownFraction(), 0.99f);
    ASSERT_EQ(feel.dashes.size(), 1u) << "the dash effect plays once, through the player's feel port";
    EXPECT_EQ(feel.dashes[0].follow, &owner.GetTransform()) << "its trail follows the player";
    EXPECT_GT(feel.dashes[0].trailDuration, 0.0f);
    // The dash target is 16 m/s, twice the move speed of 8. The speed climbs toward it over
    // several frames, so the check asks for more than 10 and not for the full value.
    kitchen.Frames(6);
    EXPECT_GT(owner.HorizontalVelocity().x, 10.0f) << "a dash doubles the target speed";
    kitchen.Frames(12);
    EXPECT_FALSE(owner.IsDashing()) << "0.2 s later";
    player.input->dash = true;
    kitchen.Frames(1);
    EXPECT_FALSE(owner.IsDashing()) << "still cooling down";
    // Twenty frames since the first press are a third of a second out of a 2.5 s cooldown, which
    // leaves about 0.87. One frame is worth about 0.007, so the tolerance covers whether the press
    // frame counts. A blocked press that restarted the cooldown would read close to 1.
    EXPECT_NEAR(owner.DashCooldownFraction(), 1.0f - 20.0f / 60.0f / 2.5f, 0.01f);
    // All peers play through the one feel port, so the effects are told apart by the body they
    // follow. The owner plays its own at the press and is excluded from the observers' call, which
    // keeps its count at 1.
    const auto dashesFollowing = [&feel](const Transform* body) {
        return std::count_if(feel.dashes.begin(), feel.dashes.end(),
                             [body](const RecordingFeel::Dash& dash) { return dash.follow == body; });
    };
    EXPECT_EQ(dashesFollowing(&owner.GetTransform()), 1) << "a blocked dash plays no effect";
    EXPECT_EQ(dashesFollowing(&player.server->GetTransform()), 1) << "the cue plays it on the other peers";

    player.input->move = Vector2::Zero();
    kitchen.Frames(60);
    // The comparison is exact, so the damping has to end at zero and not just come close to it.
    EXPECT_EQ(owner.HorizontalVelocity(), Vector3::Zero()) << "damped to a stop without input";

    // At x = 500 there is no floor to land on, so the fall timer keeps running until the respawn.
    owner.GetTransform().SetPosition(Vector3(500.0f, -5.0f, 0.0f));  // off the floor
    kitchen.Frames(60);
    EXPECT_GT(owner.FallTimer(), 0.9f);
    // Together with the 60 frames before, this makes 185 frames or about 3.1 s, by which time the
    // respawn has happened and reset the timer.
    kitchen.Frames(125);
    EXPECT_EQ(owner.FallTimer(), 0.0f);
    EXPECT_LT((owner.GetTransform().Position() - Vector3(0.0f, 0.6f, 0.0f)).Magnitude(), 0.2f)
        << "back where it started on this client";
}

// The owner's pose is its own to send, so the server bounds how far each one may move the player.
// Reach is then measured from the pose the server kept.
TEST_F(PlayerControllerTest, AClientThatJumpsItsPlayerToAFarCounterIsNotBelieved) {
    PlayerTestKitchen kitchen(TwoCounters(1));
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    ASSERT_NE(player.owner, nullptr);
    CountingCounter& far = kitchen.ServerCounter<CountingCounter>(1);
    const auto* sync = player.server->GetComponent<Platform::Netcode::NetworkTransform>();
    ASSERT_TRUE(sync->GetOwnerMoveLimit().has_value()) << "the server limits its players";
    EXPECT_FLOAT_EQ(sync->GetOwnerMoveLimit()->MaxSpeed, PlayerMoveSyncRules::LimitFor(kitchen.tuning).MaxSpeed);

    // Beside the far counter in one step, and asking to use it.
    player.owner->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 3.2f));
    kitchen.Sync();
    player.owner->InteractServerRpc.Send(NetObjectRef{far.ObjectId()});
    kitchen.Sync();
    EXPECT_EQ(player.server->GetTransform().Position(), Vector3::Zero()) << "the last good pose stays";
    EXPECT_EQ(far.interacts, 0) << "the reach check reads the pose the server kept";
    EXPECT_EQ(sync->RefusedOwnerPoses(), 1u);

    // Walking there is followed.
    player.owner->GetTransform().SetPosition(Vector3::Zero());
    for (int i = 1; i <= 16; ++i) {
        player.owner->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 0.2f * static_cast<float>(i)));
        kitchen.Harness().Step();
    }
    kitchen.Sync();
    EXPECT_NEAR(player.server->GetTransform().Position().z, 3.2f, 1e-4f);
}

// Single poses can each look harmless and still add up to a long jump. This checks that the server
// measures movement against its own elapsed time, not against the number of poses or the ticks the
// client claims.
TEST_F(PlayerControllerTest, AFloodOfSmallPosesDoesNotCarryThePlayerToAFarCounter) {
    PlayerKitchenOptions options;
    options.clients = 1;
    options.counters = {{Vector3(0.0f, 0.5f, 40.0f), Make<CountingCounter>()}};
    PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    // Taken before the spawn, so the elapsed time used at the end covers the player's whole life
    // and the bound is never too tight.
    const std::uint32_t spawnTick = kitchen.Host().Clock().Tick();
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    ASSERT_NE(player.owner, nullptr);
    CountingCounter& far = kitchen.ServerCounter<CountingCounter>(0);
    player.owner->InteractServerRpc.Send(NetObjectRef{far.ObjectId()});
    kitchen.Sync();
    ASSERT_EQ(far.interacts, 0) << "40 m away";

    // A modified client sends 88 poses 0.45 m apart, one of its ticks each,
    // before the server runs a step: the last one beside the counter.
    auto* sync = player.owner->GetComponent<Platform::Netcode::NetworkTransform>();
    Platform::Netcode::TickClock& ownerClock = kitchen.Client(0).Clock();
    // The poses add up to 88 × 0.45 = 39.6 m, which ends 0.4 m short of the counter. The owner's
    // clock is pushed on by hand so that each pose has a new tick, and calling the sync directly
    // sends it without letting the server step.
    for (int i = 1; i <= 88; ++i) {
        ownerClock.SetTick(ownerClock.Tick() + 1);
        player.owner->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 0.45f * static_cast<float>(i)));
        sync->OnNetworkTick();
    }
    kitchen.Harness().Step();
    player.owner->InteractServerRpc.Send(NetObjectRef{far.ObjectId()});
    kitchen.Sync();

    const Platform::Netcode::OwnerMoveLimit limit = PlayerMoveSyncRules::LimitFor(kitchen.tuning);
    const double seconds =
        (kitchen.Host().Clock().Tick() - spawnTick) * kitchen.Host().Clock().TickInterval();
    // The bound is the top speed times the server's seconds plus one slack distance, whatever
    // number of poses arrived. The last term absorbs float rounding.
    EXPECT_LE(player.server->GetTransform().Position().z,
              limit.MaxSpeed * seconds + limit.SlackDistance + 1e-3)
        << "no further than its speed over the server's time and one slack";
    EXPECT_EQ(far.interacts, 0) << "the reach check still reads a pose the player could have reached";
}

// The ride comes from how far the deck moves between frames while the player stands on it. The
// second half checks that it ends once the contact is lost.
TEST_F(PlayerControllerTest, StandingOnAMovingPlatformCarriesThePlayer) {
    PlayerTestKitchen kitchen(PlayerKitchenOptions{});
    LogCapture quiet;
    GameObject* deck = GameObject::Create("Deck");
    deck->AddComponent<Platform::Physics::BoxCollider>()->SetSize(Vector3(6.0f, 1.0f, 6.0f));
    // The test moves the deck itself, so the platform's own motion stays off.
    deck->AddComponent<Kitchen::MovingPlatform>()->SetEnabled(false);
    // The deck is 1 m high and centred at 0.5, so its top is at y = 1. The player starts 0.6 m
    // above that, as it does above the floor in other tests.
    deck->GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(0.0f, 1.6f, 0.0f), 0);
    // Time to land, so that the deck is noted as the platform before it starts to move.
    kitchen.Frames(20);
    const float startX = player.owner->GetTransform().Position().x;
    // Thirty moves of 0.02 m make the 0.6 m the player is expected to travel with no input of its
    // own.
    for (int i = 0; i < 30; ++i) {
        deck->GetTransform().SetPosition(deck->GetTransform().Position() + Vector3(0.02f, 0.0f, 0.0f));
        kitchen.Frames(1);
    }
    EXPECT_NEAR(player.owner->GetTransform().Position().x - startX, 0.6f, 0.03f) << "rode along";

    player.owner->GetTransform().SetPosition(Vector3(-20.0f, 0.6f, 0.0f));  // on the floor, off the deck
    // Gives the old platform contact time to lapse. The deck then moves another 0.2 m, far more
    // than the allowed 0.0001 m, so a leftover ride would show.
    kitchen.Frames(5);
    const float offX = player.owner->GetTransform().Position().x;
    for (int i = 0; i < 10; ++i) {
        deck->GetTransform().SetPosition(deck->GetTransform().Position() + Vector3(0.02f, 0.0f, 0.0f));
        kitchen.Frames(1);
    }
    EXPECT_NEAR(player.owner->GetTransform().Position().x, offX, 1e-4f) << "nothing carries a player off the deck";
}

TEST_F(PlayerControllerTest, TheServerStampsTheJoinOrderFromTheRoster) {
    struct Case {
        std::optional<int> resolved;
        int joinOrder;
    };
    // Join orders run from 0 to 3. A resolver answer of 4 is out of range and counts like no
    // answer at all: the order stays -1.
    const Case cases[] = {{2, 2}, {0, 0}, {4, -1}, {std::nullopt, -1}};
    for (const Case& c : cases) {
        // Must be in place before the spawn, which is when the server asks for the order.
        PlayerController::SetJoinOrderResolver(
            [&c](const Platform::Netcode::NetworkConnection&) { return c.resolved; });
        PlayerTestKitchen kitchen(PlayerKitchenOptions{});
        LogCapture quiet;
        PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
        EXPECT_EQ(player.server->JoinOrder(), c.joinOrder);
        EXPECT_EQ(player.owner->JoinOrder(), -1) << "server only";
    }
    // The last resolver still refers to a case of this test, so it must not stay installed.
    PlayerController::SetJoinOrderResolver({});
}

// The sender waits 0.8 s between emotes and the server 0.6 s. The first half goes through the
// sender's limit, the second calls the server directly and meets the server's alone.
TEST_F(PlayerControllerTest, EmotesAreLimitedOnTheSenderAndAgainOnTheServer) {
    PlayerController::SetEmoteValidator([](int id) { return id >= 0 && id < 4; });
    PlayerKitchenOptions options;
    options.clients = 2;
    PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    std::vector<std::string> shown;
    // Subscribed ahead of the recording handler, to show that a throw does not keep later
    // subscribers from running.
    const auto thrower = PlayerController::EmotePlayed().Subscribe([](PlayerController*, int) {
        throw std::runtime_error("bubble missing");
    });
    const auto id = PlayerController::EmotePlayed().Subscribe([&](PlayerController* who, int emote) {
        // The event is shared by all peers in the process, so the manager of the raising player
        // tells which peer showed the emote.
        const char* peer = who->Manager() == &kitchen.Client(0) ? "owner "
                           : who->Manager() == &kitchen.Host() ? "host "
                                                                : "other ";
        shown.push_back(peer + std::to_string(emote));
    });
    struct Step {
        float after;
        int emote;
        bool accepted;
    };
    // Emote 9 is not valid and stamps nothing, so emote 1 passes at the same moment. Emote 2 comes
    // 0.5 s after it and is refused. Emote 3 comes 0.9 s after the last accepted one and passes.
    const Step steps[] = {{0.0f, 9, false}, {0.0f, 1, true}, {0.5f, 2, false}, {0.4f, 3, true}};
    for (const Step& step : steps) {
        kitchen.Harness().FrameClock().Advance(step.after);
        EXPECT_EQ(player.owner->RequestEmote(step.emote), step.accepted) << step.emote;
        kitchen.Sync();
    }
    EXPECT_FALSE(kitchen.OnPeer(1, player.server)->RequestEmote(1)) << "not this peer's player";
    kitchen.Sync();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "owner 1") << "the sender shows it at once";
    // The order in which the peers show an emote is not part of the check, so the list is sorted
    // before it is compared.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"host 1", "host 3", "other 1", "other 3", "owner 1", "owner 3"}))
        << "every peer shows each accepted emote once; a throwing subscriber stops nothing";
    EXPECT_TRUE(quiet.Contains("[PlayerController] EmotePlayed handler threw: bubble missing",
                               Platform::Engine::LogLevel::Warning));

    // A client that skips its own limit still reaches the others once per 0.6 s.
    kitchen.Harness().FrameClock().Advance(1.0f);
    shown.clear();
    // The sends fall at 0, 0.3 and 0.7 s, and the middle one is refused. The last is just 0.4 s
    // after it but 0.7 s after the accepted one, so two get through and a refusal does not extend
    // the wait.
    const float gaps[] = {0.0f, 0.3f, 0.4f};
    for (float gap : gaps) {
        kitchen.Harness().FrameClock().Advance(gap);
        player.owner->EmoteServerRpc.Send(2);
        kitchen.Sync();
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "other 2"), 2);
    // The event outlives the test, while this handler refers to the local list and kitchen.
    PlayerController::EmotePlayed().Unsubscribe(id);
    PlayerController::EmotePlayed().Unsubscribe(thrower);
    PlayerController::SetEmoteValidator({});
}

// Two characters of one peer share a registry, and the first is active to begin with. Both inputs
// ask to move throughout, so standing still means that an input was not read.
TEST_F(PlayerControllerTest, OnlyTheActiveLocalCharacterIsDrivenAndSwapHandsOver) {
    PlayerTestKitchen kitchen(PlayerKitchenOptions{});
    LogCapture quiet;
    PlayerTestKitchen::Spawned first = kitchen.SpawnPlayer(Vector3(0.0f, 0.6f, 0.0f), -1);
    PlayerTestKitchen::Spawned second = kitchen.SpawnPlayer(Vector3(5.0f, 0.6f, 0.0f), -1);
    LocalCharacterControl& registry = kitchen.RegistryOf(-1);
    ASSERT_EQ(registry.Count(), 2);
    ASSERT_TRUE(registry.IsActive(first.owner));

    first.input->move = Vector2(1.0f, 0.0f);
    second.input->move = Vector2(1.0f, 0.0f);
    kitchen.Frames(30);
    EXPECT_GT(first.owner->GetTransform().Position().x, 1.0f);
    EXPECT_NEAR(second.owner->GetTransform().Position().x, 5.0f, 1e-3f) << "the inactive one stands";
    EXPECT_EQ(second.input->ticks, 0) << "and its input is not read";

    first.input->swap = true;
    kitchen.Frames(1);
    EXPECT_TRUE(registry.IsActive(second.owner));
    // Measured while the first character still has speed. Driven on, it would cover about 8 m in
    // the next second; coasting has to end within 1.5 m although its input still points forward.
    const float stoppedAt = first.owner->GetTransform().Position().x;
    kitchen.Frames(60);
    EXPECT_GT(second.owner->GetTransform().Position().x, 6.0f) << "now it walks";
    EXPECT_LT(first.owner->GetTransform().Position().x - stoppedAt, 1.5f) << "the other coasts to a stop";
    EXPECT_EQ(first.owner->HorizontalVelocity(), Vector3::Zero());
}

// Takes the whole way from the pressed button to the flying item, through the owner's input and
// the server's checks.
TEST_F(PlayerControllerTest, ThrowPressedThrowsTheHeldItemForwardFromTheHand) {
    PlayerTestKitchen kitchen(PlayerKitchenOptions{});
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(0.0f, 0.6f, 0.0f), 0);
    kitchen.Frames(10);
    player.input->throwItem = true;  // empty hands: the request goes, nothing happens
    kitchen.Frames(3);
    Kitchen::KitchenObject* bread = kitchen.ServerManager().SpawnToPlayer(player.server, "bread", {}, std::nullopt);
    ASSERT_NE(bread, nullptr);
    // Lets the bread reach the owner's copy of the world. The two presses lie six frames or about
    // 0.1 s apart, so the throw clock stamped by the empty-handed one has run out.
    kitchen.Frames(3);
    ASSERT_NE(player.owner->FindHeldLocal(), nullptr) << "the owner sees its own item in its hands";
    EXPECT_TRUE(player.owner->HoldingThrowable());
    // The owner and the server each have their own object for the bread, so the ids are compared
    // and not the pointers.
    EXPECT_EQ(player.owner->FindHeldLocal()->ObjectId(), bread->ObjectId());

    player.input->throwItem = true;
    kitchen.Frames(3);
    EXPECT_EQ(bread->State.Value(), Kitchen::KitchenObjectState::Thrown);
    EXPECT_EQ(kitchen.ServerManager().GetHeld(player.server), nullptr);
    EXPECT_FALSE(player.owner->HoldingThrowable());
}

// The animator driver on a player's model finds the controller above it and reads it.
TEST_F(PlayerControllerTest, AModelUnderThePlayerReadsItAsTheAnimatedPlayer) {
    PlayerKitchenOptions options;
    options.clients = 1;
    PlayerTestKitchen kitchen(options);
    LogCapture quiet;
    PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(0.0f, 0.6f, 0.0f), 0);
    kitchen.Frames(2);

    // Looks at both copies of the player, because ownership differs between them: the client owns
    // its copy, and on the server the same player is not the owner.
    for (PlayerController* copy : {player.owner, player.server}) {
        Platform::Engine::GameObject* model = Platform::Engine::GameObject::Create("Model");
        model->GetTransform().SetParent(&copy->GetTransform(), false);
        const IAnimatedPlayer* animated = model->GetComponentInParent<IAnimatedPlayer>(true);
        // The controller has several base classes, so the interface part can sit at another
        // address than the object. The cast gives the pointer that the lookup should return.
        ASSERT_EQ(animated, static_cast<const IAnimatedPlayer*>(copy));
        EXPECT_TRUE(animated->IsSpawned());
        EXPECT_EQ(animated->NetworkObjectId(), copy->ObjectId());
        EXPECT_EQ(animated->IsOwner(), copy == player.owner);
        EXPECT_EQ(animated->IsLocallyDriven(), copy->IsLocallyDriven());
    }
    EXPECT_EQ(player.owner->ObjectId(), player.server->ObjectId()) << "both copies name one networked player";
}

// Uses the controller through the binding interface, as a model host would, and checks that held
// items follow the bound point.
TEST_F(PlayerControllerTest, TheModelHostBindsTheHeadBoneHoldPointAndHeldItemsSpawnThere) {
    PlayerKitchenOptions options = TwoCounters(1);
    PlayerTestKitchen kitchen(options);
    const PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(), -1);
    PlayerController& controller = *player.server;
    // Kept as the point that unbinding has to bring back.
    Platform::Engine::Transform* templatePoint = controller.HoldPoint();

    // A shown model whose head bone sits 1.6 m up.
    Platform::Engine::GameObject* model = Platform::Engine::GameObject::Create("DuckModel", &controller.GetTransform());
    Platform::Engine::GameObject* head = Platform::Engine::GameObject::Create("mixamorig:Head", &model->GetTransform());
    head->GetTransform().SetLocalPosition(Vector3(0.0f, 1.6f, 0.2f));

    IPlayerModelBinding* binding = controller.GetGameObject().GetComponent<IPlayerModelBinding>();
    ASSERT_EQ(binding, &controller) << "the model host finds the controller on the player object";
    Platform::Engine::Transform* point = binding->ResolveHoldPoint(model->GetTransform());
    ASSERT_NE(point, nullptr);
    // The hold point is a child of the head bone, not the bone itself, so it moves with the head
    // and can have an offset of its own.
    EXPECT_EQ(point->Parent(), &head->GetTransform());
    binding->BindHoldPoint(point);
    EXPECT_EQ(controller.HoldPoint(), point);

    Kitchen::KitchenObject* bread = kitchen.ServerManager().SpawnToPlayer(&controller, "bread", {});
    ASSERT_NE(bread, nullptr);
    const Vector3 at = bread->GetTransform().Position();
    const Vector3 expected = point->Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);

    binding->BindHoldPoint(nullptr);
    EXPECT_EQ(controller.HoldPoint(), templatePoint) << "unbinding goes back to the template's point";
    // Resolving the same model a second time returns the existing point, so showing a model again
    // does not add another one under its head.
    EXPECT_EQ(binding->ResolveHoldPoint(*controller.GetTransform().Find("DuckModel")), point)
        << "the same offset is found again";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
