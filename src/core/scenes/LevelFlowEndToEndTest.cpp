// The app flow around a match in one process: a solo match loads
// "Level_1_1_1" through the router, the local host starts, the players
// spawn, the round ends through the score and round services, the match's
// end fills the match record and "Results" loads; a second solo match starts
// clean, and an exit from it lands in "Lobby".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/LevelMatchHost.h"
#include "core/scenes/LevelSceneBuilder.h"
#include "core/scenes/LiveMatchRosterSource.h"
#include "core/scenes/ShellScenes.h"
#include "core/shell/LevelSession.h"
#include "core/shell/MatchExitService.h"
#include "core/shell/SceneRouter.h"
#include "core/shell/SceneTransitionOverlay.h"
#include "core/shell/match/MatchResult.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Shader.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Scene;

// One simulated frame. Tests advance the clock by this amount, so their timing does not depend on
// how fast the machine is.
constexpr double FrameSeconds = 1.0 / 30.0;

// Builds the parts of the app that a match needs inside one process: runtime, physics, in-memory
// network, orchestrator, scenes and router. Time, asynchronous work and network ticks move forward
// when Step runs a frame, so tests wait by stepping until a condition holds.
class LevelFlowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services below keep static state for the process, so it is cleared before anything
        // is built on top of them.
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        MatchResult::Clear();
        MatchResult::SetRosterSource(&LiveMatchRosterSource::Shared());
        MatchExitService::SetEnvironment(nullptr);
        MatchExitService::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Gameplay::HUD::HudController::ResetStatics();
        SceneTransitionOverlay::RegisterShader();
        // Runs queued asynchronous work once at the start of each frame. Without this hook, tasks
        // such as the router's loads and the match exit would never get their turn on the
        // scheduler.
        pump = runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart, "main dispatcher",
                                    [this] { scheduler.RunFrame(); });

        Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
        ASSERT_TRUE(loaded.data) << loaded.error;
        kitchen = loaded.data;

        physics = std::make_unique<Platform::Physics::PhysicsWorld>(runtime);
        // The layer names go in before Setup, which works on the same layer table through the
        // adapter.
        Gameplay::Kitchen::PhysicsLayerNames::Register(physics->Layers());
        Gameplay::Kitchen::PhysicsWorldLayerTable layers(physics->Layers());
        Gameplay::Kitchen::PhysicsLayers::Setup(layers);
        // Ignoring the player layer against itself lets cooks pass through one another.
        physics->Layers().IgnoreLayerCollision(Gameplay::Match::MatchAssembly::PlayerLayer,
                                               Gameplay::Match::MatchAssembly::PlayerLayer);

        GameObject* networkObject = GameObject::Create("[Network]");
        network = networkObject->AddComponent<Platform::Netcode::NetworkManager>();
        auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
        // Both ends share the loopback network object, so the host and its client connect without
        // real sockets.
        multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(loopback));
        network->SetTransport(std::move(multiplexer));
        network->SetFrameTicking(true);
        // The network object has to survive scene loads, because each match starts and stops
        // networking on this same manager.
        runtime.DontDestroyOnLoad(networkObject);
        Gameplay::Match::PlayerTemplateOptions players;
        // Handed over as a plain pointer to a fixture member, which therefore has to outlive the
        // players made from these templates.
        players.localControl = &characters;
        Gameplay::Match::MatchAssembly::RegisterNetworkTemplates(*network, *kitchen, players);
        orchestrator = std::make_unique<Net::Session::SessionOrchestrator>(*network, nullptr);
        // The static instance is a borrowed pointer while the fixture keeps ownership, so TearDown
        // clears it before it destroys the orchestrator.
        Net::Session::SessionOrchestrator::SetInstance(orchestrator.get());

        // The HUD issue's component, through the builder's hook: it raises the match's end.
        LevelSceneBuilder::AddExtension("hud", [](const LevelSceneContext&) {
            // Runs for each level scene that is built, so every match gets its own HUD controller.
            // The placeholder interface is switched off because these tests need just its
            // match-over signal.
            GameObject::Create("HUD")->AddComponent<Gameplay::HUD::HudController>()->buildPlaceholderUi = false;
        });
        // What the app root does at a real match end (its own handler has more rules first).
        matchOver = Gameplay::HUD::HudController::MatchOver().Subscribe(
            [](const Gameplay::Kitchen::MatchOverPayload& payload) {
                // The record is filled before the load is requested, so it is complete by the time
                // the "Results" scene starts.
                MatchResult::SetFromPayload(payload);
                SceneRouter::Instance()->LoadResults();
            });
        SceneRouter::SetExitHandler([](const std::string&) { return MatchExitService::RequestExitAsync(); });

        // Copied into locals so that the callback captures the two pointers by value and does not
        // depend on the fixture's members.
        Net::Session::SessionOrchestrator* live = orchestrator.get();
        Platform::Netcode::NetworkManager* peerNetwork = network;
        // The callback supplies the peers when a level scene asks for them. Here there is one, the
        // local network paired with its orchestrator.
        registered = ShellScenes::RegisterAll(runtime, kitchen, [live, peerNetwork] {
            return std::vector<LevelScenePeer>{{peerNetwork, live}};
        });
        // The router is created by a scene of its own and then kept across loads, since it has to
        // stay alive while it replaces one scene with another.
        runtime.RegisterScene("Boot", [this](Scene&) {
            GameObject* object = GameObject::Create("[SceneRouter]");
            router = object->AddComponent<SceneRouter>();
            runtime.DontDestroyOnLoad(object);
        });
        runtime.LoadScene("Boot");
        Step();
        ASSERT_NE(router, nullptr);
    }

    // Takes things down roughly in reverse: callbacks and scene registrations first, then the
    // scene's objects, then the orchestrator they may still use, and the statics last.
    void TearDown() override {
        Gameplay::HUD::HudController::MatchOver().Unsubscribe(matchOver);
        LevelSceneBuilder::ClearExtensions();
        ShellScenes::Unregister(runtime);
        if (Platform::Engine::Scene* scene = runtime.ActiveScene()) {
            // Works on a copy, because destroying a root object changes the scene's own list
            // during the loop.
            const std::vector<GameObject*> roots = scene->RootObjects();
            for (GameObject* root : roots) {
                Platform::Engine::Object::DestroyImmediate(root);
            }
        }
        orchestrator->StopAll();
        Net::Session::SessionOrchestrator::SetInstance(nullptr);
        orchestrator.reset();
        // The hook captures this fixture and uses its scheduler, which is destroyed before the
        // runtime, so the hook must be gone by then.
        runtime.RemoveFrameHook(pump);
        SceneRouter::ResetStatics();
        MatchExitService::ResetStatics();
        MatchResult::SetRosterSource(nullptr);
        MatchResult::Clear();
        LevelSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Platform::Render::Shader::ResetRegistry();
    }

    // The clock moves first, so the frame that follows already sees the new time.
    void Step() {
        clock->Advance(FrameSeconds);
        runtime.RunFrame();
    }
    // Tests the condition before each frame and once more at the end, so a condition that already
    // holds costs no frame. The default limit is 30 * 40 = 1200 frames, or 40 simulated seconds,
    // after which the result is false.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 30 * 40) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }
    std::string ActiveScene() const { return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : ""; }
    // Looks the host up anew on each call and returns null when no level is loaded. The kitchen
    // goes with its scene, so callers must not keep the pointer across a load.
    const Gameplay::Match::LevelKitchen* Kitchen() const {
        const LevelMatchHost* host = runtime.FindFirstObjectOfType<LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(*network) : nullptr;
    }
    // Reports 0 while the kitchen or its spawner does not exist yet, which lets StepUntil poll it
    // from the first frame of a load.
    int PlayerCount() const {
        const Gameplay::Match::LevelKitchen* built = Kitchen();
        if (built == nullptr || built->spawner == nullptr) {
            return 0;
        }
        return static_cast<int>(built->spawner->PlayersOf(network->LocalClientId()).size());
    }
    // The network object outlives the levels, so a spawner left behind by one match would still be
    // counted here in the next.
    int SpawnersOnTheNetworkObject() const {
        return static_cast<int>(network->GetGameObject().GetComponents<Net::Session::PlayerSpawnService>().size());
    }

    // Starts a solo match of the first level and waits for its cooks.
    void StartSoloMatch() {
        // The intent and the level are set before the router is asked to load, since the load goes
        // by what has been selected.
        Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
        LevelSession::SelectCoopIndex(1);
        // A load that is still running, such as the one before a second match, has to finish
        // before the next is requested.
        ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
        ASSERT_TRUE(router->TryLoadSelectedGame());
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_1_1_1"; })) << "at " << ActiveScene();
        // The scene becomes active before its host is ready, so server start, client connection
        // and the cooks are awaited one after another, each with its own failure text.
        ASSERT_TRUE(StepUntil([&] { return network->IsServerStarted() && network->IsClientConnected(); }))
            << "the scene's load starts the local host";
        ASSERT_TRUE(StepUntil([&] { return PlayerCount() == Net::Session::PlayerSpawnService::DefaultSoloCharacterCount; }))
            << "both solo cooks spawn";
    }

    // Declared above the runtime because the runtime's initialiser uses it.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    // This and the value below are handles that TearDown needs to remove the frame hook and the
    // match-over subscription.
    std::uint64_t pump = 0;
    std::uint64_t matchOver = 0;
    std::shared_ptr<Gameplay::Match::KitchenData> kitchen;
    std::unique_ptr<Platform::Physics::PhysicsWorld> physics;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    Gameplay::Player::LocalCharacterControl characters;
    // Owned by its game object; the fixture just refers to it.
    Platform::Netcode::NetworkManager* network = nullptr;
    std::unique_ptr<Net::Session::SessionOrchestrator> orchestrator;
    SceneRouter* router = nullptr;
    std::vector<std::string> registered;
};

TEST_F(LevelFlowEndToEndTest, EveryCatalogLevelAndTheShellScenesAreRegistered) {
    // 15 co-op levels, 2 versus levels, 1 tutorial and 3 shell scenes make 21. This is an ASSERT
    // because the fixed indexes below would run past a shorter list.
    ASSERT_EQ(registered.size(), 15u + 2u + 1u + 3u);
    EXPECT_EQ(registered.front(), "Level_1_1_1");
    EXPECT_EQ(registered[14], "Level_1_1_15");
    EXPECT_EQ(registered[15], "Pvp_1");
    EXPECT_EQ(registered[16], "Pvp_2");
    EXPECT_EQ(registered[17], "LevelTutorial");
    for (const std::string& name : registered) {
        EXPECT_TRUE(SceneRouter::IsBuildScene(name)) << name;
    }
    EXPECT_EQ(SceneRouter::PlayableLevelCount(), 15);
    // The campaign gets harder: the target never falls and the last shift is shorter than the first.
    int lastTarget = 0;
    for (const auto& level : kitchen->levels->coopLevels) {
        // Equal targets in a row are allowed; just a drop from one level to the next fails.
        EXPECT_GE(level->levelConfig->baseTargetScore, lastTarget) << level->levelId;
        lastTarget = level->levelConfig->baseTargetScore;
    }
    // Compares the last level with the first and nothing between them, so single levels on the way
    // may have longer rounds.
    EXPECT_LT(kitchen->levels->coopLevels.back()->levelConfig->roundSeconds,
              kitchen->levels->coopLevels.front()->levelConfig->roundSeconds);
}

TEST_F(LevelFlowEndToEndTest, EveryLevelSceneBuildsAllItsCountersAndItsMatch) {
    std::vector<Gameplay::Kitchen::LevelCatalog::Definition> levels = kitchen->levels->coopLevels;
    // Appends the versus levels to a copy, leaving the catalog in its original order for the
    // scenes that read it.
    levels.insert(levels.end(), kitchen->levels->pvpLevels.begin(), kitchen->levels->pvpLevels.end());
    for (const Gameplay::Kitchen::LevelCatalog::Definition& level : levels) {
        const std::string scene = LevelSceneBuilder::SceneNameOf(*level);
        // Loads straight through the runtime, without the router, so a failure here points at the
        // scene's construction and not at the transition.
        ASSERT_TRUE(runtime.LoadScene(scene)) << scene;
        Step();
        const Gameplay::Match::LevelKitchen* built = Kitchen();
        ASSERT_NE(built, nullptr) << scene;
        // Compared with the level's own definition, so adding a station to the data needs no
        // change here.
        EXPECT_EQ(built->counters.size(), level->counters.size()) << scene << ": every placed station is a counter";
        EXPECT_EQ(built->spawnPoints.size(), 4u) << scene;
        EXPECT_NE(built->match.round, nullptr) << scene;
        EXPECT_EQ(built->platforms.size(), level->movingPlatforms.size()) << scene;
        // Between two matches the player passes a shell scene, where the match networking stops.
        ASSERT_TRUE(runtime.LoadScene("Results"));
        Step();
        // Also a condition for the next pass: each level has to start its networking from a
        // stopped state.
        EXPECT_FALSE(network->IsServerStarted()) << "after " << scene;
    }
}

TEST_F(LevelFlowEndToEndTest, TheTutorialSceneGetsTheTutorialsTaskOverItsKitchen) {
    ASSERT_TRUE(runtime.LoadScene("LevelTutorial"));
    Step();
    ASSERT_NE(Kitchen(), nullptr);
    EXPECT_EQ(Kitchen()->counters.size(), kitchen->levels->tutorialLevel->counters.size());
    const Gameplay::Tutorial::TutorialTask* task = runtime.FindFirstObjectOfType<Gameplay::Tutorial::TutorialTask>();
    ASSERT_NE(task, nullptr);
    // The reference is filled from the built kitchen, so a null here means the task was created
    // without finding its delivery counter.
    EXPECT_NE(task->deliverCounter.Get(), nullptr) << "the task found the kitchen's window";
}

TEST_F(LevelFlowEndToEndTest, ASoloMatchRunsToResultsThenASecondStartsCleanAndItsExitLandsInTheLobby) {
    StartSoloMatch();
    // Valid until "Results" replaces the level. The test therefore uses this pointer for ending
    // the round and fetches the kitchen again for the second match.
    const Gameplay::Match::LevelKitchen* first = Kitchen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->counters.size(), 9u) << "the first level's counters";
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 1);

    // The round ends through the score and round services.
    ASSERT_TRUE(StepUntil([&] { return first->match.round->MatchActive.Value(); })) << "the round runs";
    first->match.score->Award(90);
    // Ending the round makes the HUD controller raise its match-over signal. The handler from
    // SetUp then stores the payload and asks the router for "Results", so the 90 points pass
    // through the whole chain.
    first->match.round->EndMatch(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Results"; })) << "at " << ActiveScene();
    EXPECT_TRUE(MatchResult::HasValue);
    EXPECT_EQ(MatchResult::Score, 90);
    EXPECT_TRUE(MatchResult::Players().empty()) << "a solo match has no room roster; the orchestrator's is empty";
    EXPECT_FALSE(network->IsServerStarted()) << "leaving the gameplay scenes stopped the match networking";
    EXPECT_FALSE(network->IsClientStarted());
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 0) << "the level's spawner went with its scene";

    // A second solo match starts clean: its own host, one spawner, two cooks.
    MatchResult::Clear();
    StartSoloMatch();
    EXPECT_EQ(SpawnersOnTheNetworkObject(), 1);
    EXPECT_EQ(PlayerCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return Kitchen()->match.round->MatchActive.Value(); }));
    // A score service carried over from the first match would still show its 90 points.
    EXPECT_EQ(Kitchen()->match.score->BlueScore(), 0);

    // Leaving from inside the match goes back to the lobby.
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading() && !MatchExitService::IsExitInFlight(); }));
    // The task is kept so its completion can be checked; it moves forward with the frames that
    // StepUntil runs.
    Platform::Async::Task<void> exit = MatchExitService::RequestExitAsync();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Lobby"; })) << "at " << ActiveScene();
    EXPECT_TRUE(exit.IsCompleted());
    EXPECT_FALSE(network->IsServerStarted());
    // One more frame gives the lobby's objects time to run their startup and write the log line
    // checked next.
    Step();
    EXPECT_TRUE(log.Contains("[LobbySceneBootstrap] No room")) << "the lobby's bootstrap ran";
    // The destination and the flags in this line confirm that the exit took the path of an offline
    // match and not that of an online session or a replay.
    EXPECT_TRUE(log.Contains("[MatchExit] exit complete dest=lobby host=0 online=False replay=False"));
    EXPECT_FALSE(MatchResult::HasValue) << "an exit records no result";
}

}  // namespace
}  // namespace Hobnook::Core
