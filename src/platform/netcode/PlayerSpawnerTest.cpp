/*
 * Runs a host and its clients in one harness to check who gets a player, where it stands and whose
 * movement counts. The fixture puts a spawner on the host before the first step, so players appear
 * as the harness steps. Tests then look up the same object on several peers by its id and compare
 * positions. The last test needs no network and checks the finite pose rule directly.
 */
#include "platform/netcode/PlayerSpawner.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"

namespace Platform::Netcode {
namespace {

// Handed to the harness as its setup function. The name has to match the one the fixture gives to
// SetPlayerTemplate, or the spawner would ask for a template nobody registered.
void RegisterPlayer(NetworkManager& manager) {
    manager.RegisterTemplate({"Player", [](Engine::GameObject& root) {
                                  root.AddComponent<NetworkObject>();
                                  root.AddComponent<NetworkTransform>();
                              }});
}

struct SpawnerFixture {
    explicit SpawnerFixture(int clients) : harness(clients, RegisterPlayer) {
        spawner = harness.Host().GetGameObject().AddComponent<PlayerSpawner>();
        // Set by hand so that the spawner is subscribed before any step, without waiting for Start
        // to find a manager.
        spawner->SetManager(&harness.Host());
        spawner->SetPlayerTemplate("Player");
        // The two points differ only in x, so a player's x tells which point it was given.
        for (float x : {1.0f, 2.0f}) {
            Engine::GameObject* point = Engine::GameObject::Create("SpawnPoint");
            point->GetTransform().SetPosition(Engine::Vector3(x, 0.0f, 0.0f));
            points.emplace_back(&point->GetTransform());
        }
        spawner->SetSpawnPoints(points);
    }

    // Searches the objects as this peer sees them as a client, so the same player can be found on
    // its owner's side or on another's. Returns nullptr while the peer has no object of that
    // owner.
    NetworkObject* PlayerOf(NetworkManager& peer, int clientId) {
        for (const auto& [id, networkObject] : peer.ClientObjects()) {
            (void)id;
            if (networkObject->Owner().ClientId() == clientId) {
                return networkObject;
            }
        }
        return nullptr;
    }

    NetTestHarness harness;
    PlayerSpawner* spawner = nullptr;
    std::vector<Engine::Handle<Engine::Transform>> points;
};

TEST(PlayerSpawner, OnePlayerPerReadyClientAtTheSpawnPointsInTurn) {
    SpawnerFixture fixture(2);
    fixture.harness.Step(6);
    NetworkManager& host = fixture.harness.Host();
    ASSERT_EQ(host.ServerObjects().size(), 3u) << "the host's own client and the two others";
    // A set drops repeats, so three owners among three objects means no client got two players.
    // The positions need a multiset, because two players share a point.
    std::set<int> owners;
    std::multiset<float> xs;
    for (const auto& [id, player] : host.ServerObjects()) {
        (void)id;
        owners.insert(player->Owner().ClientId());
        xs.insert(player->GetTransform().Position().x);
    }
    EXPECT_EQ(owners.size(), 3u);
    // Three spawns over two points take indexes 0, 1, 0, which gives x of 1, 2 and 1. Which client
    // got which point is left open.
    EXPECT_EQ(xs, (std::multiset<float>{1.0f, 1.0f, 2.0f})) << "the points are used in turn";

    // Held: a late joiner gets no player until the template is restored.
    fixture.spawner->SetPlayerTemplate("");
    NetworkManager& late = fixture.harness.AddClient();
    fixture.harness.Step(6);
    // Four clients are now connected, but the empty template made SpawnFor return before it took a
    // spawn point.
    EXPECT_EQ(host.ServerObjects().size(), 3u);
    fixture.spawner->SetPlayerTemplate("Player");
    // Restoring the template spawns nothing by itself, so the player held back has to be asked
    // for.
    ASSERT_NE(fixture.spawner->SpawnFor(*host.FindConnection(late.LocalClientId())), nullptr);
    fixture.harness.Step(2);
    EXPECT_NE(fixture.PlayerOf(late, late.LocalClientId()), nullptr);
    EXPECT_TRUE(fixture.PlayerOf(late, late.LocalClientId())->IsOwner());
}

TEST(NetworkTransform, OwnerMovesItsPlayerForEveryone) {
    Engine::LogCapture log;
    SpawnerFixture fixture(2);
    fixture.harness.Step(6);
    NetworkManager& owner = fixture.harness.Client(0);
    NetworkManager& other = fixture.harness.Client(1);
    NetworkObject* mine = fixture.PlayerOf(owner, owner.LocalClientId());
    ASSERT_NE(mine, nullptr);
    // Each peer has its own copy of the object, and the id is what finds the matching copy on the
    // host and on the other client.
    const int id = mine->ObjectId();

    mine->GetTransform().SetPosition(Engine::Vector3(5.0f, 0.0f, 3.0f));
    fixture.harness.Step(3);
    EXPECT_EQ(fixture.harness.Host().FindServerObject(id)->GetTransform().Position(),
              Engine::Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_EQ(other.FindClientObject(id)->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 3.0f));

    // Someone else's copy is not theirs to move.
    other.FindClientObject(id)->GetTransform().SetPosition(Engine::Vector3(-9.0f, 0.0f, 0.0f));
    fixture.harness.Step(3);
    EXPECT_EQ(fixture.harness.Host().FindServerObject(id)->GetTransform().Position(),
              Engine::Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_EQ(mine->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 3.0f));
    // The owner's next keyframe puts the stray copy back.
    fixture.harness.Step(static_cast<int>(NetworkTransform::KeyframeTicks) + 3);
    // The wait is a whole keyframe interval plus the three steps that the earlier moves were given
    // to arrive.
    EXPECT_EQ(other.FindClientObject(id)->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 3.0f));

    // A broken owner's pose does not reach the server or the others.
    mine->GetTransform().SetPosition(Engine::Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    fixture.harness.Step(3);
    // The expected position is the one from before the NaN, z of 3 included, so the bad pose must
    // have been dropped whole and not just in its broken component.
    EXPECT_EQ(fixture.harness.Host().FindServerObject(id)->GetTransform().Position(),
              Engine::Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_EQ(other.FindClientObject(id)->GetTransform().Position(), Engine::Vector3(5.0f, 0.0f, 3.0f));
}

TEST(NetworkTransform, PosesWithNonFiniteNumbersAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        bool finite;
    };
    // The finite case guards against a check that refuses everything. The last case has a good
    // position and a bad rotation, so both parts must be examined.
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, Engine::Quaternion::Identity(), true},
        {{nan, 0.0f, 0.0f}, Engine::Quaternion::Identity(), false},
        {{0.0f, inf, 0.0f}, Engine::Quaternion::Identity(), false},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, nan}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkTransform::IsFinitePose(c.position, c.rotation), c.finite)
            << c.position.x << " " << c.position.y << " " << c.rotation.w;
    }
}

}  // namespace
}  // namespace Platform::Netcode
