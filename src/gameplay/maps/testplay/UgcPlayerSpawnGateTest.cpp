/*
 * Runs the spawn gate inside a live host and checks how its hold ends: in a release, after which
 * players spawn, or in a leave that spawns nobody. A test prepares a run in the static
 * MapFlowSession, makes the gate, advances frames, then looks at the spawner, the server's objects
 * and the log. The run is prepared before the gate is made, because the gate binds to the session
 * current at that moment. The first three tests hold the game's spawn service; the last one holds
 * the networking layer's spawner.
 */
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "gameplay/player/PlayerController.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/PlayerSpawner.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Testing::BurgerMap;
using Testing::MapFlowSession;

class UgcPlayerSpawnGateTest : public Testing::MapTestPlayTestWorld {
protected:
    UgcPlayerSpawnGate* MakeGate() {
        return UgcPlayerSpawnGate::EnsureOn(Platform::Engine::GameObject::Create("[MapTestPlayApplier]"));
    }
    std::vector<Platform::Netcode::NetworkObject*> ServerPlayers() const {
        std::vector<Platform::Netcode::NetworkObject*> players;
        for (const auto& [id, object] : const_cast<Platform::Netcode::NetTestHarness&>(harness).Host().ServerObjects()) {
            (void)id;
            // The server's list also holds objects that are not players; only those with a
            // PlayerController count.
            if (object->GetComponent<Player::PlayerController>() != nullptr) {
                players.push_back(object);
            }
        }
        return players;
    }
};

TEST_F(UgcPlayerSpawnGateTest, HoldsTheSpawnServiceUntilTheLayoutIsBuiltThenReleasesIt) {
    Match::LevelKitchen gym = BuildGym();
    ASSERT_NE(gym.spawner, nullptr);
    PrepareCatalogRun(BurgerMap());
    UgcPlayerSpawnGate* gate = MakeGate();
    // One second spans four of the gate's 0.25 s scan intervals, so the spawner is found and held
    // well within it.
    Frames(1.0f);
    EXPECT_TRUE(gym.spawner->HoldSpawning);
    EXPECT_TRUE(ServerPlayers().empty()) << "nobody spawns on the gym's points";
    EXPECT_TRUE(log.Contains("[UgcPlayerSpawnGate] Holding PlayerSpawnService until UGC layout ready"));

    MapFlowSession::MarkUgcLayoutReady();
    Frames(1.0f);
    EXPECT_TRUE(gate->Released()) << "solo and catalog play need no room agreement";
    EXPECT_FALSE(gym.spawner->HoldSpawning);
    EXPECT_FALSE(ServerPlayers().empty());
    EXPECT_TRUE(log.Contains("[UgcPlayerSpawnGate] Released spawner hold"));
}

TEST_F(UgcPlayerSpawnGateTest, LeavesForTheMainMenuWhenTheMapsDisagreeOrTheHoldLastsTooLong) {
    // Times are in seconds since the gate was made. The leave has to fall between stillHeldAt and
    // leftBy, so 1.8 and 2.4 pin the mismatch limit and 19.8 and 20.4 the timeout.
    struct Case {
        const char* what;
        bool layoutBuilt;
        const char* requiredHash;
        float stillHeldAt;
        float leftBy;
        const char* reason;
    };
    const Case cases[] = {
        {"another hash", true, "ffffffffffffffff", 1.8f, 2.4f, "peer map hash/id mismatch"},
        {"layout never built", false, "", 19.8f, 20.4f, "timeout waiting for UgcLayoutReady / peer agreement"},
    };
    Match::LevelKitchen gym = BuildGym();
    for (const Case& c : cases) {
        opened.clear();
        PrepareCatalogRun(BurgerMap());
        // In the second case the hash is blank and the layout stays unbuilt, so the rules reach
        // neither the release nor the mismatch branch and only the long timeout can end the hold.
        MapFlowSession::SetPeerAgreementRequirement("map-1", c.requiredHash);
        if (c.layoutBuilt) {
            MapFlowSession::MarkUgcLayoutReady();
        }
        MakeGate();
        Frames(c.stillHeldAt);
        EXPECT_TRUE(opened.empty()) << c.what;
        EXPECT_TRUE(gym.spawner->HoldSpawning) << c.what;
        // Advances only the remainder, e.g. 2.4 - 1.8 = 0.6 s, as the hold time keeps running from
        // the first call.
        Frames(c.leftBy - c.stillHeldAt);
        EXPECT_EQ(opened, std::vector<std::string>{"main menu"}) << c.what;
        EXPECT_TRUE(log.Contains(std::string("[UgcPlayerSpawnGate] Fail-closed leave (") + c.reason +
                                 ") \u2014 not spawning on gym defaults"))
            << c.what;
        EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None) << c.what << ": the state is cleared";
        // Keeps the scene running after the leave: a hold dropped together with the gate's object
        // would let players spawn on the gym's points here.
        Frames(0.5f);
        EXPECT_TRUE(gym.spawner->HoldSpawning) << c.what << ": nobody spawns on the gym's points on the way out";
        EXPECT_EQ(Platform::Engine::GameObject::Find("[MapTestPlayApplier]"), nullptr) << c.what;
        EXPECT_TRUE(ServerPlayers().empty()) << c.what << ": nobody played the gym";
    }
    EXPECT_EQ(LogCount("[UgcPlayerSpawnGate] Peer map agreement failed: "), 1) << "the mismatch is logged once";
}

TEST_F(UgcPlayerSpawnGateTest, AGateOfAnOlderSessionRemovesItself) {
    Match::LevelKitchen gym = BuildGym();
    PrepareCatalogRun(BurgerMap());
    MakeGate();
    Frames(0.5f);
    ASSERT_TRUE(gym.spawner->HoldSpawning);
    // A second run starts a new session, so the gate's OwnerSessionId no longer matches and its
    // next updates remove it. Unlike a fail-closed leave, this gives the spawner back.
    PrepareCatalogRun(BurgerMap(), "map-2");
    Frames(0.1f);
    EXPECT_EQ(Platform::Engine::GameObject::Find("[MapTestPlayApplier]"), nullptr);
    EXPECT_FALSE(gym.spawner->HoldSpawning) << "its hold went with it";
}

// The networking layer's own spawner, in a scene without the game's spawn service.
TEST_F(UgcPlayerSpawnGateTest, ClientsThatConnectedDuringTheHoldAreSpawnedOnTheSpawnPointsInTurn) {
    using Platform::Engine::Handle;
    using Platform::Engine::Transform;
    std::vector<Handle<Transform>> points;
    for (float x : {-3.0f, 3.0f}) {
        Platform::Engine::GameObject* point = Platform::Engine::GameObject::Create("Point");
        point->GetTransform().SetPosition(Testing::Vector3(x, 0, 4));
        points.emplace_back(&point->GetTransform());
    }
    auto* spawner = harness.Host().GetGameObject().AddComponent<Platform::Netcode::PlayerSpawner>();
    spawner->SetManager(&harness.Host());
    spawner->SetPlayerTemplate(Match::MatchAssembly::PlayerTemplate);
    spawner->SetSpawnPoints(points);
    // The spawner was added after the host's client had joined, so the event is raised by hand to
    // make it spawn the host's player, on the first point.
    harness.Host().OnClientLoadedScene.Raise(*harness.Host().ClientConnections().front());
    Frames(0.2f);
    ASSERT_EQ(ServerPlayers().size(), 1u) << "the host's own player, before any custom map";

    PrepareCatalogRun(BurgerMap());
    UgcPlayerSpawnGate* gate = MakeGate();
    Frames(0.5f);
    EXPECT_TRUE(spawner->PlayerTemplate().empty()) << "the template is taken away while held";
    // These two load while the spawner has no template, so it spawns nothing for them; the release
    // has to make up for it.
    harness.AddClient();
    harness.AddClient();
    Frames(0.5f);
    ASSERT_EQ(harness.Host().ClientCount(), 3);
    EXPECT_EQ(ServerPlayers().size(), 1u) << "the new clients loaded during the hold";

    MapFlowSession::MarkUgcLayoutReady();
    Frames(0.5f);
    ASSERT_TRUE(gate->Released());
    EXPECT_EQ(spawner->PlayerTemplate(), Match::MatchAssembly::PlayerTemplate);
    EXPECT_EQ(spawner->SpawnPoints().size(), 2u) << "its own points come back";
    const std::vector<Platform::Netcode::NetworkObject*> players = ServerPlayers();
    ASSERT_EQ(players.size(), 3u) << "one late player per client without one; the host's is not doubled";
    std::vector<float> xs;
    for (const Platform::Netcode::NetworkObject* player : players) {
        xs.push_back(player->GetTransform().Position().x);
    }
    // The two late players take one point each, -3 and 3. With the host's player already at -3,
    // that makes two at -3 and one at 3.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), -3.0f), 2) << "the host's first player and the first late one";
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 3.0f), 1);
    EXPECT_EQ(LogCount("[UgcPlayerSpawnGate] Late-spawned player for conn "), 2);
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
