/*
 * Drives the scene applier to each of its endings on a stepped clock: the map is applied, the map
 * fails, the session is replaced, or the wait runs out. Tests prepare a run in the MapFlowSession
 * statics first, then create the applier host, step frames, and read the statics, the captured log
 * and the recorded list of opened screens. The second fixture has a network manager that is never
 * started and builds no kitchen, so only the applier's own clock can end its runs.
 */
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/testplay/MapTestPlayTestWorld.h"
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"
#include "gameplay/player/PlayerController.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Clock.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Testing::BurgerMap;
using Testing::MapFlowSession;
using Testing::Vector3;

class MapTestPlaySceneApplierTest : public Testing::MapTestPlayTestWorld {};

TEST_F(MapTestPlaySceneApplierTest, AppliesTheMapAtTheFirstReadyPollAndLeavesItsGateBehind) {
    // The kitchen is built before the applier exists, so its order service is already there at the
    // first poll. The next test reverses this order.
    BuildGym();
    PrepareCatalogRun(BurgerMap());
    MapTestPlaySceneApplier* applier = MapTestPlaySceneApplier::CreateApplierHost();
    Platform::Engine::GameObject* host = &applier->GetGameObject();
    EXPECT_EQ(host->Name(), "[MapTestPlayApplier]");
    ASSERT_NE(host->GetComponent<UgcPlayerSpawnGate>(), nullptr) << "the gate comes with the applier";
    // The gate compares this id with the current session in every update and removes the whole
    // host when they differ, so a wrong id here would end the run at once.
    EXPECT_EQ(host->GetComponent<UgcPlayerSpawnGate>()->OwnerSessionId, MapFlowSession::SessionId());

    // 0.2 s is 6 frames of 1/30 s.
    Frames(0.2f);
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
    EXPECT_EQ(host->GetComponent<MapTestPlaySceneApplier>(), nullptr) << "a finished applier removes only itself";
    EXPECT_NE(host->GetComponent<UgcPlayerSpawnGate>(), nullptr);
    // Neither return handler ran, so the host was not left by way of an abandoned run.
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapTestPlaySceneApplierTest,
       AKitchenThatStartsLateHandsLiveMarkersOnTheFlagsToItsSpawnersAndLaterCooks) {
    PrepareCatalogRun(BurgerMap());
    MapTestPlaySceneApplier::CreateApplierHost();
    Frames(0.2f);
    // Exactly one line after 6 frames shows that the early hand-over is done once and not repeated
    // at each poll.
    ASSERT_EQ(LogCount("[MapTestPlay] Early spawns only session="), 1)
        << "no order service yet: only the markers";
    ASSERT_FALSE(MapFlowSession::UgcLayoutReady());

    // The host's kitchen (its order service and spawn service) comes up a moment later.
    const Match::LevelKitchen kitchen = BuildGym();
    ASSERT_NE(kitchen.spawner, nullptr);
    Frames(0.2f);
    ASSERT_TRUE(MapFlowSession::UgcLayoutReady()) << "the full build ran after the early hand-over";
    // These are the two spawn_flag positions of BurgerMap, in document order. The gym's own points
    // are (5, 0, 5) and (6, 0, 5), so a spawner still on its defaults cannot match.
    const std::vector<Vector3> flags = {Vector3(-1, 0, -2), Vector3(1, 0, -2)};
    const auto& points = kitchen.spawner->Spawns();
    ASSERT_EQ(points.size(), flags.size());
    for (std::size_t i = 0; i < flags.size(); ++i) {
        EXPECT_TRUE(points[i].IsAlive()) << "marker " << i << " outlived the frame it was handed over in";
        // Tested a second time because the expectation above does not stop the test, and a dead
        // handle must not be dereferenced for its position.
        if (points[i].IsAlive()) {
            EXPECT_EQ(points[i]->Position(), flags[i]) << i;
        }
    }

    // A player who joins now is given a cook by the spawn service's own pass.
    Platform::Netcode::NetworkManager& joiner = harness.AddClient();
    // Scans the server's objects anew on each call, because the cook appears some frames after the
    // client joins. The owner's client id is compared so that another player's cook is not taken
    // for the joiner's.
    const auto joinerCook = [&]() -> const Player::PlayerController* {
        for (const auto& [id, object] : harness.Host().ServerObjects()) {
            (void)id;
            const auto* cook = object->GetComponent<Player::PlayerController>();
            if (cook != nullptr && object->Owner().ClientId() == joiner.LocalClientId()) {
                return cook;
            }
        }
        return nullptr;
    };
    // Waits one frame at a time for at most 90 frames, which is 3 s, and stops as soon as the cook
    // exists.
    for (int frame = 0; frame < 90 && joinerCook() == nullptr; ++frame) {
        Frames(FrameSeconds);
    }
    const Player::PlayerController* cook = joinerCook();
    ASSERT_NE(cook, nullptr) << "the joiner got a cook";
    const Vector3 at = cook->GetTransform().Position();
    // Either flag will do, since the test does not fix which one the joiner gets. Height is left
    // out of the comparison, and 5 cm of drift is accepted in x and z.
    const bool onAFlag = std::any_of(flags.begin(), flags.end(), [&](const Vector3& flag) {
        return std::abs(at.x - flag.x) < 0.05f && std::abs(at.z - flag.z) < 0.05f;
    });
    EXPECT_TRUE(onAFlag) << "the joiner's cook stands at (" << at.x << ", " << at.y << ", " << at.z << ")";
}

TEST_F(MapTestPlaySceneApplierTest, AFailedMapEndsATestPlayInTheEditorAndAnyOtherRunAtTheMainMenu) {
    struct Case {
        const char* what;
        bool testPlay;
        std::string json;
        const char* opens;
    };
    // The third text is well-formed JSON with no objects and no rules. It has to end like the
    // unreadable ones, so parsing alone does not make a map playable.
    const Case cases[] = {
        {"test play, unreadable", true, "this is not a map", "editor"},
        {"catalog run, unreadable", false, "this is not a map", "main menu"},
        {"catalog run, empty", false, "{\"objects\": [], \"deliver_rule\": {\"rules\": []}}", "main menu"},
    };
    BuildGym();
    for (const Case& c : cases) {
        // All the cases share one gym and one fixture, so the record of the previous case must go
        // before the next run starts.
        opened.clear();
        if (c.testPlay) {
            // The editor session is begun first, which gives the failed test play somewhere to
            // return to. A catalog run has none and goes to the main menu.
            MapFlowSession::BeginEditorCreateNew();
            MapFlowSession::PrepareTestPlayFromEditor(c.json, "draft-1", "", "Broken");
        } else {
            MapFlowSession::PrepareCustomMapRun("map-1", "", "Broken", "someone");
            MapFlowSession::SetCustomMapSourceJson(c.json);
        }
        // Read before any frame runs: going back to the editor starts a session with a higher id,
        // while the abandon message names the one that failed.
        const std::int32_t runSession = MapFlowSession::SessionId();
        MapTestPlaySceneApplier::CreateApplierHost();
        Frames(0.1f);
        // Comparing the whole list also catches a second screen being opened during the 3 frames.
        EXPECT_EQ(opened, std::vector<std::string>{c.opens}) << c.what;
        EXPECT_EQ(Platform::Engine::GameObject::Find("[MapTestPlayApplier]"), nullptr) << c.what;
        EXPECT_FALSE(MapFlowSession::IsCustomMapContext()) << c.what;
        if (c.testPlay) {
            EXPECT_TRUE(MapFlowSession::IsEditorSession()) << c.what;
            EXPECT_GT(MapFlowSession::SessionId(), runSession) << c.what << ": the editor comes back as a new session";
        } else {
            EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None) << c.what;
        }
        EXPECT_TRUE(log.Contains("[MapTestPlay] Fail-closed abandon session=" + std::to_string(runSession) +
                                 ": terminal apply fail-closed"))
            << c.what;
    }
}

TEST_F(MapTestPlaySceneApplierTest, ANewSessionRemovesTheOldApplierAndItsGate) {
    PrepareCatalogRun(BurgerMap());
    MapTestPlaySceneApplier::CreateApplierHost();
    // The second run is prepared before a single frame has passed, so the host still carries the
    // id of the first session when it gets its first update.
    PrepareCatalogRun(BurgerMap(), "map-2");
    Frames(0.1f);
    EXPECT_EQ(Platform::Engine::GameObject::Find("[MapTestPlayApplier]"), nullptr);
}

// A peer whose networking never starts: no order service, a manager that waits.
class MapTestPlayApplierTimeoutTest : public ::testing::Test {
protected:
    // The statics are reset before the run is prepared, because a reset afterwards would wipe it.
    // The applier comes last, as it needs the prepared run.
    void SetUp() override {
        MapFlowSession::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        // Only the main menu is recorded, since this fixture prepares catalog runs, which have no
        // editor to go back to.
        MapEditorReturnBridge::OpenMainMenuHandler = [this] { opened.push_back("main menu"); };
        runtime.RegisterScene("Elsewhere", [](Platform::Engine::Scene&) {});
        auto* manager = Platform::Engine::GameObject::Create("[Network]")->AddComponent<Platform::Netcode::NetworkManager>();
        manager->SetTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(network));
        // One test loads another scene in the middle of the wait, and the manager has to outlive
        // that load for the wait to go on.
        runtime.DontDestroyOnLoad(&manager->GetGameObject());
        MapFlowSession::PrepareCustomMapRun("map-1", "", "Burgers", "someone");
        MapFlowSession::SetCustomMapSourceJson(BurgerMap().ToJson(false, false));
        applier = MapTestPlaySceneApplier::CreateApplierHost();
        // The gate beside it ends any hold after 20 s on its own; here the applier's clock is under test.
        Platform::Engine::Object::DestroyImmediate(applier->GetComponent<UgcPlayerSpawnGate>());
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped while the fixture still exists.
        MapEditorReturnBridge::ResetStatics();
        MapTestPlayBootstrap::ResetStatics();
        MapFlowSession::ResetStatics();
    }
    // Advances in steps of 0.1 s with one runtime frame each. The 1e-9 margin keeps rounding in
    // the running sum from adding a step: 11.9 s is 119 steps, not 120.
    void Seconds(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.1) {
            clock->Advance(0.1);
            runtime.RunFrame();
        }
    }

    Platform::Engine::LogCapture log;
    // Declared ahead of the runtime, which is constructed from it; members are built in
    // declaration order.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> network = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    // Not owned here: the component belongs to its host object. The tests stop reading it once
    // they expect the run to be abandoned.
    MapTestPlaySceneApplier* applier = nullptr;
    std::vector<std::string> opened;
};

// The checks fall just before and after each limit: 11.9 s not extended, 12.1 s extended, 23.9 s
// still waiting, 24.1 s at the main menu.
TEST_F(MapTestPlayApplierTimeoutTest, TheWaitIsExtendedOnceTo24SecondsThenTheRunIsAbandoned) {
    Seconds(11.9);
    EXPECT_FALSE(applier->ExtendedDialInWait());
    Seconds(0.2);
    EXPECT_TRUE(applier->ExtendedDialInWait()) << "12 s: the wait is extended once";
    EXPECT_TRUE(log.Contains("[MapTestPlay] Timeout \u2014 DialIn / wait-for-host (JSON still pending); extending wait "
                             "once before fail-closed leave."));
    Seconds(11.8);
    EXPECT_TRUE(opened.empty()) << "still waiting before 24 s";
    Seconds(0.2);
    EXPECT_EQ(opened, std::vector<std::string>{"main menu"});
    EXPECT_TRUE(log.Contains(": extended DialIn wait without selected-map apply"));
    EXPECT_EQ(MapFlowSession::CurrentIntent(), MapFlowSession::Intent::None);
}

TEST_F(MapTestPlayApplierTimeoutTest, ASceneLoadRestartsTheClockAndTheExtension) {
    Seconds(12.1);
    ASSERT_TRUE(applier->ExtendedDialInWait());
    runtime.LoadScene("Elsewhere");
    // One step is enough for the applier to notice the new scene, and it keeps the elapsed time
    // well under the 1 s checked below.
    Seconds(0.1);
    EXPECT_FALSE(applier->ExtendedDialInWait());
    EXPECT_LT(applier->Elapsed(), 1.0);
    // This goes past the 12 s limit again, so still waiting afterwards shows that the extension
    // became available a second time. The last 4.2 s bring the new wait to 24.3 s.
    Seconds(20.0);
    EXPECT_TRUE(opened.empty()) << "32 s after the first load, 20 s after the second: still waiting";
    Seconds(4.2);
    EXPECT_EQ(opened, std::vector<std::string>{"main menu"});
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
