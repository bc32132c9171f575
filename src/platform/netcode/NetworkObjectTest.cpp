/*
 * Tests objects that each peer builds from its own copy of the level, and the tick clock that
 * frames can drive. BuildLevel records a manager's stove in the shared map, so a test can hold the
 * host's and the client's copies side by side, write to the server's copy, step the harness and
 * read the client's. The map outlives a test, so tests that use it clear it before they build a
 * harness.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Netcode {
namespace {

// Burnt is 7 and not 2, so the round trip has to carry the stored value, not a place in the list.
enum class StoveState : std::uint8_t { Off = 0, Cooking = 1, Burnt = 7 };

// A counter built into the level: every peer makes it from the scene.
class Stove : public NetworkBehaviour {
public:
    SyncVar<bool> Lit{this};
    SyncVar<StoveState> State{this, StoveState::Off};
    SyncVar<float> Heat{this};
    SyncVar<std::uint32_t> Uses{this};
    SyncVar<Engine::Vector3> Vent{this};
    SyncVar<Engine::Quaternion> Facing{this, Engine::Quaternion::Identity()};
};

// Each peer's copy of the level, registered with that peer's manager.
std::map<NetworkManager*, Stove*> stoves;

// Replaces the manager's entry in the map, so a caller that builds twice must take the first
// stove's pointer before the second call. The scene id 11 is the same on every peer and pairs
// their copies.
void BuildLevel(NetworkManager& manager) {
    Engine::GameObject* object = Engine::GameObject::Create("Stove");
    NetworkObject* networkObject = object->AddComponent<NetworkObject>();
    stoves[&manager] = object->AddComponent<Stove>();
    manager.AddSceneObject(networkObject, 11);
}

TEST(SceneObjects, SpawnWithTheServerAndCarryEveryValueType) {
    Engine::LogCapture log;
    stoves.clear();
    NetTestHarness harness(1, BuildLevel);
    harness.Step(4);
    Stove* server = stoves[&harness.Host()];
    Stove* client = stoves[&harness.Client(0)];
    ASSERT_TRUE(server->IsServerInitialized());
    EXPECT_TRUE(server->GetNetworkObject()->IsSceneObject());
    ASSERT_TRUE(client->IsClientInitialized());
    // The two stoves were built separately, so equal object ids show that the spawn was matched to
    // the client's own copy.
    EXPECT_EQ(client->ObjectId(), server->ObjectId());

    server->Lit.Set(true);
    server->State.Set(StoveState::Burnt);
    server->Heat.Set(0.75f);
    // Needs all 32 bits: it is 4294967280, which a float would round to 4294967296.
    server->Uses.Set(0xFFFFFFF0u);
    server->Vent.Set(Engine::Vector3(0.0f, 2.5f, -1.0f));
    server->Facing.Set(Engine::Quaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    harness.Step(2);
    EXPECT_TRUE(client->Lit.Value());
    EXPECT_EQ(client->State.Value(), StoveState::Burnt);
    EXPECT_EQ(client->Heat.Value(), 0.75f);
    EXPECT_EQ(client->Uses.Value(), 0xFFFFFFF0u);
    EXPECT_EQ(client->Vent.Value(), Engine::Vector3(0.0f, 2.5f, -1.0f));
    EXPECT_EQ(client->Facing.Value().y, 0.7071068f);

    // A scene object is put away, not destroyed, when despawned.
    harness.Host().Despawn(server->GetNetworkObject());
    harness.Step(2);
    EXPECT_FALSE(client->IsClientInitialized());
    EXPECT_FALSE(client->GetGameObject().ActiveSelf());
    EXPECT_TRUE(client->IsAlive());
}

TEST(SceneObjects, AStaleSpawnLeavesTheNextLevelsObjectWithTheSameSceneIdAlone) {
    Engine::LogCapture log;
    stoves.clear();
    // No level yet: the host's own client must be ready first, so that the spawns below are meant
    // for it.
    NetTestHarness harness(0);
    harness.Step(4);
    NetworkManager& host = harness.Host();
    ASSERT_EQ(host.ClientConnections().size(), 1u);
    ASSERT_TRUE(host.ClientConnections().front()->IsReady());

    // One level's stove is spawned and unloaded, and the next level's stove
    // with the same scene id is spawned, all before the host's own client
    // reads the first spawn.
    BuildLevel(host);
    Stove* gone = stoves[&host];
    // Copied now, because the stove is destroyed on the next line.
    const int goneId = gone->ObjectId();
    Engine::Object::DestroyImmediate(&gone->GetGameObject());
    BuildLevel(host);
    Stove* next = stoves[&host];
    const int nextId = next->ObjectId();
    ASSERT_NE(goneId, nextId);

    harness.Step(3);
    // The spawn read for goneId names scene id 11, which now belongs to the next stove. That stove
    // must keep nextId, and nothing may be filed under goneId.
    EXPECT_EQ(next->ObjectId(), nextId);
    EXPECT_EQ(host.FindServerObject(nextId), next->GetNetworkObject());
    EXPECT_EQ(host.FindClientObject(goneId), nullptr);
    EXPECT_EQ(host.FindClientObject(nextId), next->GetNetworkObject());
    EXPECT_TRUE(log.Contains("scene object 11 is already spawned as object " + std::to_string(nextId)));

    host.StopServer();
    EXPECT_EQ(host.FindServerObject(nextId), nullptr);
}

TEST(SceneObjects, NoTickClockBeforeStartAndFrameTickingAtTheTickRate) {
    NetTestHarness harness(0);
    NetworkManager* idle = Engine::GameObject::Create("Idle")->AddComponent<NetworkManager>();
    EXPECT_EQ(idle->GetTickClock(), nullptr);

    NetworkManager& host = harness.Host();
    host.Clock().SetTickRate(30);
    const std::uint32_t before = host.GetTickClock()->Tick();
    host.SetFrameTicking(true);
    harness.Runtime().RunFrame();  // the first frame measures no time
    harness.FrameClock().Advance(0.1);
    harness.Runtime().RunFrame();
    EXPECT_EQ(host.GetTickClock()->Tick() - before, 3u) << "0.1 s at 30 ticks per second";
    // 10 s at 30 ticks a second would be 300 ticks; only five run, so the count goes from 3 to 8.
    harness.FrameClock().Advance(10.0);
    harness.Runtime().RunFrame();
    EXPECT_EQ(host.GetTickClock()->Tick() - before, 8u) << "a long frame catches up by at most five steps";
    host.SetFrameTicking(false);
}

}  // namespace
}  // namespace Platform::Netcode
