/*
 * Runs the slot rules on their own and then the spawn service on a host with two remote clients,
 * all in one process. The fixture gives the service a template and four points whose x tells the
 * slot, so a test can read a player's slot from its position. Each service test steps the harness
 * until the clients are connected, then calls RunSpawnPass itself and checks what it returned. The
 * same pass is run twice where a test must show that a connection is served once. What counts as
 * loaded and the join order come from local containers that the predicates capture by reference,
 * so a test changes them between passes.
 */
#include "net/session/PlayerSpawnService.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "net/session/PlayerSpawnRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"

namespace Hobnook::Net::Session {
namespace {

using Platform::Netcode::NetTestHarness;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;

TEST(PlayerSpawnRules, SlotsFollowTheJoinOrderOrTakeTheNextFree) {
    struct Case {
        std::optional<int> joinOrder;
        std::set<int> taken;
        int slot;
    };
    // Each row is join order, taken slots, expected slot. A free join order is used as it is, even
    // past a gap: 3 with {0, 1} taken gives 3. Without one, or with -1, 4 or a taken one, the
    // lowest free slot is expected: {0, 2} gives 1. With 0 to 3 all taken the answer goes on to 4.
    const Case cases[] = {
        {2, {}, 2},        {3, {0, 1}, 3}, {std::nullopt, {0, 2}, 1}, {-1, {0}, 1},
        {4, {0, 1}, 2},    {1, {1}, 0},    {0, {0, 1, 2, 3}, 4},
    };
    for (const Case& c : cases) {
        // A missing join order prints as -9, which tells its row apart from the one whose join
        // order is -1.
        EXPECT_EQ(PlayerSpawnRules::ResolveSlot(c.joinOrder, c.taken), c.slot) << c.joinOrder.value_or(-9);
    }
    // Slots beyond the points wrap round: slot 5 over 4 points is point 1. With no points there is
    // no index at all.
    EXPECT_EQ(PlayerSpawnRules::SpawnPointIndex(5, 4), 1);
    EXPECT_EQ(PlayerSpawnRules::SpawnPointIndex(1, 0), std::nullopt);
}

// A host with its own client and two remote clients over in-memory transports.
struct SpawnFixture {
    SpawnFixture()
        : harness(2, [](NetworkManager& manager) {
              manager.RegisterTemplate({"Player", [](Platform::Engine::GameObject& root) {
                                            root.AddComponent<NetworkObject>();
                                            root.AddComponent<Platform::Netcode::NetworkTransform>();
                                        }});
          }) {
        service = harness.Host().GetGameObject().AddComponent<PlayerSpawnService>();
        service->SetManager(&harness.Host());
        service->SetPlayerTemplate("Player");
        std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> points;
        // Slot n stands at x = 10 * (n + 1), so slot 3 is expected at 40.
        for (float x : {10.0f, 20.0f, 30.0f, 40.0f}) {
            Platform::Engine::GameObject* point = Platform::Engine::GameObject::Create("Spawn");
            point->GetTransform().SetPosition(Platform::Engine::Vector3(x, 0.0f, 0.0f));
            points.emplace_back(&point->GetTransform());
        }
        service->SetSpawns(points);
    }

    int HostClient() { return harness.Host().LocalClientId(); }
    int Remote(int index) { return harness.Client(index).LocalClientId(); }
    float X(int clientId, std::size_t index = 0) {
        // at() throws when the connection has no such player, so a missing spawn fails the test
        // instead of reading past the end.
        return service->PlayersOf(clientId).at(index)->GetTransform().Position().x;
    }

    // Declared before the harness, so it is destroyed after it and still captures what the harness
    // logs while shutting down.
    Platform::Engine::LogCapture log;
    NetTestHarness harness;
    PlayerSpawnService* service = nullptr;
};

TEST(PlayerSpawnService, OnePlayerPerLoadedConnectionInItsJoinOrderSlot) {
    SpawnFixture fixture;
    std::set<int> loaded;
    std::map<int, int> joinOrder;
    fixture.service->SetLoadedPredicate(
        [&](const Platform::Netcode::NetworkConnection& c) { return loaded.count(c.ClientId()) != 0; });
    fixture.service->SetJoinOrderResolver([&](const Platform::Netcode::NetworkConnection& c) -> std::optional<int> {
        const auto found = joinOrder.find(c.ClientId());
        return found == joinOrder.end() ? std::nullopt : std::optional<int>(found->second);
    });
    // The client ids below are read only after these steps, once the clients have had time to
    // connect.
    fixture.harness.Step(6);
    const int host = fixture.HostClient();
    const int first = fixture.Remote(0);
    const int second = fixture.Remote(1);
    // The second client is left out on purpose: with slots 0 and 3 claimed by the others, its next
    // free slot is 1.
    joinOrder = {{host, 0}, {first, 3}};

    EXPECT_EQ(fixture.service->RunSpawnPass(), 0) << "nobody has loaded the match yet";
    loaded = {host, first, second};
    fixture.service->HoldSpawning = true;
    EXPECT_EQ(fixture.service->RunSpawnPass(), 0) << "held";
    fixture.service->HoldSpawning = false;
    EXPECT_EQ(fixture.service->RunSpawnPass(), 3);
    EXPECT_EQ(fixture.service->RunSpawnPass(), 0) << "once per connection";

    EXPECT_EQ(fixture.service->SlotsOf(host), std::vector<int>{0});
    EXPECT_EQ(fixture.service->SlotsOf(first), std::vector<int>{3});
    EXPECT_EQ(fixture.service->SlotsOf(second), std::vector<int>{1}) << "no join order: the next free slot";
    EXPECT_FLOAT_EQ(fixture.X(first), 40.0f);
    EXPECT_FLOAT_EQ(fixture.X(second), 20.0f);
    for (int client : {host, first, second}) {
        ASSERT_EQ(fixture.service->PlayersOf(client).size(), 1u);
        EXPECT_EQ(fixture.service->PlayersOf(client)[0]->Owner().ClientId(), client);
    }

    // A connection that ends loses its player; when it comes back it gets a new one.
    fixture.harness.Client(1).StopClient();
    fixture.harness.Step(6);
    EXPECT_TRUE(fixture.service->PlayersOf(second).empty());
    // The host's and the first client's players remain, so the ended connection's player is gone
    // from the server's objects too.
    EXPECT_EQ(fixture.harness.Host().ServerObjects().size(), 2u);
    ASSERT_TRUE(fixture.harness.Client(1).StartClient());
    fixture.harness.Step(6);
    const int returned = fixture.Remote(1);
    // The id is read again and inserted because the returning client need not get the id it had
    // before.
    loaded.insert(returned);
    EXPECT_EQ(fixture.service->RunSpawnPass(), 1);
    EXPECT_EQ(fixture.service->PlayersOf(returned).size(), 1u);
}

TEST(PlayerSpawnService, SoloPlayPutsSeveralCharactersOnOneConnectionAndGhostsHaveNoOwner) {
    SpawnFixture fixture;
    // The default of two characters applies to every loaded connection, so the three connections
    // here give six players.
    fixture.service->SetSoloPlay(true);
    fixture.harness.Step(6);
    const int host = fixture.HostClient();
    // Without a predicate a connection counts once its scene is loaded.
    EXPECT_EQ(fixture.service->RunSpawnPass(), 2 * 3);
    EXPECT_EQ(fixture.service->SlotsOf(host), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(fixture.X(host, 0), 10.0f);
    EXPECT_FLOAT_EQ(fixture.X(host, 1), 20.0f);

    NetworkObject* ghost = fixture.service->SpawnReplayGhost(Platform::Engine::Vector3(5.0f, 0.0f, 0.0f),
                                                             Platform::Engine::Quaternion::Identity());
    ASSERT_NE(ghost, nullptr);
    // A negative client id is how an object without an owner shows.
    EXPECT_LT(ghost->Owner().ClientId(), 0);
    EXPECT_FLOAT_EQ(ghost->GetTransform().Position().x, 5.0f);

    // With the server stopped, both entry points must do nothing: no ghost and no spawned player.
    fixture.harness.Host().StopServer();
    EXPECT_EQ(fixture.service->SpawnReplayGhost({}, Platform::Engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(fixture.service->RunSpawnPass(), 0);
}

TEST(PlayerSpawnService, ASpawnerAttachedAfterItsClientsWereReadyStillSpawnsThem) {
    SpawnFixture fixture;
    // The host and its clients connect and report ready before the level's spawner exists.
    fixture.harness.Step(6);
    // This second service keeps its own record of players, so it counts three whatever the
    // fixture's service has done.
    auto* late = fixture.harness.Host().GetGameObject().AddComponent<PlayerSpawnService>();
    late->SetManager(&fixture.harness.Host());
    late->SetPlayerTemplate("Player");
    Platform::Engine::GameObject* point = Platform::Engine::GameObject::Create("Spawn");
    late->SetSpawns({Platform::Engine::Handle<Platform::Engine::Transform>(&point->GetTransform())});
    EXPECT_EQ(late->RunSpawnPass(), 3) << "every ready connection counts as loaded";
    EXPECT_EQ(late->PlayersOf(fixture.HostClient()).size(), 1u);
    EXPECT_EQ(late->RunSpawnPass(), 0) << "once per connection";
}

}  // namespace
}  // namespace Hobnook::Net::Session
