/*
 * Drives a real router, wipe and runtime on a hand-moved clock, with nearly empty scenes
 * registered under the names the router knows. The fixture loads "Boot", which creates the router;
 * a typical test then starts a load, steps frames and checks the active scene, the wipe and the
 * captured log. Time limits are checked with a small margin on either side. Later tests bypass the
 * router with runtime.LoadScene to show that the scene-loaded hook works by itself, and cover the
 * exit route and a second router.
 */
#include "shell/SceneRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/levels/LevelSession.h"
#include "net/session/MatchBarrierExitCoordinator.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Image.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Engine::Scene;

constexpr double FrameSeconds = 0.1;

// "Boot" with the router, the shell scenes and two level scenes; "Level_1_1_2"
// carries a round controller whose countdown has not begun.
class SceneRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears hooks left by earlier tests before Boot creates a router, whose Awake would pick
        // up a leftover exit handler.
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        // TearDown empties the shader registry, so every test registers the wipe's shader anew.
        SceneTransitionOverlay::RegisterShader();
        runtime.RegisterScene("Boot", [this](Scene&) {
            router = GameObject::Create("[SceneRouter]")->AddComponent<SceneRouter>();
        });
        for (const char* name : {"MainMenu", "Lobby", "Results", "LevelTutorial", "Level_1_1_1"}) {
            runtime.RegisterScene(name, [](Scene&) {});
        }
        runtime.RegisterScene("Level_1_1_2", [this](Scene&) {
            round = GameObject::Create("LevelMatchShell")->AddComponent<Gameplay::Kitchen::RoundController>();
        });
        runtime.LoadScene("Boot");
        runtime.RunFrame();
        ASSERT_NE(router, nullptr);
    }

    void TearDown() override {
        // Hooks capture locals of the test body by reference, and those are gone by now.
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        Platform::Render::Shader::ResetRegistry();
    }

    void Step(double seconds = FrameSeconds) {
        // The clock moves first, so the frame already sees the new time.
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    void StepFor(double seconds) {
        // Rounds to the nearest frame: 0.3 / 0.1 comes out just under 3 in floating point, and the
        // cast alone would make 2 of it.
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Runs frames until the router's scene load is done (the reveal then starts).
    void StepUntilLoaded() {
        // Gives up after 200 frames, 20 s of test time, so a stuck load fails instead of hanging.
        // The assertion ends this helper only, and the calling test goes on.
        for (int i = 0; i < 200 && router->IsLoading(); ++i) {
            Step();
        }
        ASSERT_FALSE(router->IsLoading());
    }
    std::string ActiveScene() const { return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : ""; }
    SceneTransitionOverlay& Wipe() { return SceneTransitionOverlay::Ensure(); }
    int CountLines(const std::string& text) const {
        int count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    LogCapture log;
    // Both pointers are set by scene builders and do not own their targets; round must not be used
    // once its level has been replaced.
    SceneRouter* router = nullptr;
    Gameplay::Kitchen::RoundController* round = nullptr;
};

TEST_F(SceneRouterTest, ALoadCoversLoadsAndRevealsAtOnceForAShellScene) {
    // TryLoad has already run the routine up to its first wait when it returns, so the flag and
    // the cover show without a frame.
    ASSERT_TRUE(router->TryLoad("MainMenu"));
    EXPECT_TRUE(router->IsLoading());
    EXPECT_TRUE(Wipe().IsCovering());
    // Shorter than the cover, so the scene load has not begun yet.
    StepFor(1.0);
    EXPECT_EQ(ActiveScene(), "Boot") << "the scene changes only once the wipe has covered the screen";
    StepUntilLoaded();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(SceneRouter::Instance(), router) << "the router survives the load";
    EXPECT_TRUE(Wipe().IsRevealRunning());
    StepFor(1.7);
    EXPECT_FALSE(Wipe().IsCovering());
    EXPECT_FALSE(Wipe().WipeImage()->Enabled());
}

TEST_F(SceneRouterTest, RefusesAnOverlappingLoadAndAMissingScene) {
    EXPECT_FALSE(router->TryLoad("Nowhere"));
    EXPECT_TRUE(log.Contains("[SceneRouter] Scene 'Nowhere' is not in Build Settings yet", LogLevel::Warning));
    EXPECT_FALSE(router->IsLoading());
    EXPECT_FALSE(router->TryLoad(""));

    ASSERT_TRUE(router->TryLoad("Lobby"));
    EXPECT_FALSE(router->TryLoadResults());
    EXPECT_TRUE(log.Contains("[SceneRouter] Ignored load 'Results'", LogLevel::Warning));
    StepUntilLoaded();
    // Leaves time for a queued "Results" load to show up; refused loads are dropped, not queued.
    StepFor(3.0);
    EXPECT_EQ(ActiveScene(), "Lobby") << "the refused load left no trace";
    EXPECT_TRUE(router->TryLoadResults()) << "once the load is done a new one may start";
    StepUntilLoaded();
    EXPECT_EQ(ActiveScene(), "Results");
}

TEST_F(SceneRouterTest, ANewLoadMayStartWhileTheWipeStillReveals) {
    ASSERT_TRUE(router->TryLoad("MainMenu"));
    StepUntilLoaded();
    ASSERT_TRUE(Wipe().IsRevealRunning());
    ASSERT_TRUE(router->TryLoadLobby());
    // No frame has run since TryLoadLobby, so the call itself cancelled the reveal and holds the
    // wipe closed.
    EXPECT_FALSE(Wipe().IsRevealRunning()) << "the new cover cancels the reveal";
    EXPECT_FLOAT_EQ(Wipe().CurrentHeight(), SceneTransitionOverlay::CoveredHeight);
    StepUntilLoaded();
    EXPECT_EQ(ActiveScene(), "Lobby");
}

TEST_F(SceneRouterTest, AHeldLobbyRevealWaitsForTheRouteAndResolvesOnce) {
    SceneRouter::HoldNextLobbyRevealUntilRouted();
    ASSERT_TRUE(router->TryLoadLobby());
    StepUntilLoaded();
    EXPECT_TRUE(log.Contains("[SceneRouter] holding lobby reveal until rejoin route resolves"));
    EXPECT_FALSE(SceneRouter::IsLobbyRevealHeld()) << "the load consumed the hold";
    // Still inside the 8 s limit, so only the missing route keeps the wipe closed.
    StepFor(5.0);
    EXPECT_TRUE(Wipe().IsCovering());
    EXPECT_FLOAT_EQ(Wipe().CurrentHeight(), SceneTransitionOverlay::CoveredHeight);

    SceneRouter::NotifyLobbyRouteResolved("rejoin declined");
    // Ignored, as the first call latched the result; hence the single log line below.
    SceneRouter::NotifyLobbyRouteResolved("again");
    EXPECT_EQ(CountLines("[SceneRouter] lobby route resolved: "), 1);
    EXPECT_TRUE(log.Contains("[SceneRouter] lobby route resolved: rejoin declined"));
    StepFor(1.8);
    EXPECT_FALSE(Wipe().IsCovering());
    EXPECT_FALSE(log.Contains("reveal timed out"));
}

TEST_F(SceneRouterTest, AnUnresolvedLobbyHoldTimesOutAfterEightSeconds) {
    SceneRouter::HoldNextLobbyRevealUntilRouted();
    ASSERT_TRUE(router->TryLoadLobby());
    StepUntilLoaded();
    // 7.8 s stays below the limit of 8, and the 0.4 s after it reach 8.2. The margin on each side
    // keeps the test clear of frame rounding.
    StepFor(7.8);
    EXPECT_TRUE(Wipe().IsCovering());
    EXPECT_FALSE(log.Contains("reveal timed out"));
    StepFor(0.4);
    EXPECT_TRUE(log.Contains("[SceneTransition] reveal timed out after 8s", LogLevel::Error));
    StepFor(1.7);
    EXPECT_FALSE(Wipe().IsCovering());
}

TEST_F(SceneRouterTest, AHoldIsConsumedByTheNextShellLoadWhateverTheScene) {
    SceneRouter::HoldNextLobbyRevealUntilRouted();
    // Goes through the same shell branch as a lobby load: the plan waits for nothing, yet the hold
    // is dropped.
    ASSERT_TRUE(router->TryLoadMainMenu());
    StepUntilLoaded();
    StepFor(1.7);
    EXPECT_FALSE(Wipe().IsCovering()) << "a main menu load reveals at once";
    ASSERT_TRUE(router->TryLoadLobby());
    StepUntilLoaded();
    StepFor(1.7);
    EXPECT_FALSE(Wipe().IsCovering()) << "the later lobby load holds nothing";
    EXPECT_FALSE(log.Contains("holding lobby reveal"));
}

TEST_F(SceneRouterTest, AGameplayHoldIsLeftForTheNextShellLoad) {
    SceneRouter::HoldNextLobbyRevealUntilRouted();
    ASSERT_TRUE(router->TryLoadGame("Level_1_1_1"));
    StepUntilLoaded();
    // LoadRoutine drops the hold only for shell scenes, so it still applies to the next shell load
    // after the match.
    EXPECT_TRUE(SceneRouter::IsLobbyRevealHeld());
}

TEST_F(SceneRouterTest, AFailingMatchSessionNoticeDoesNotStopTheLoad) {
    SceneRouter::SetMatchSessionStartedHook([] { throw std::runtime_error("no app root"); });
    ASSERT_TRUE(router->TryLoadGame("Level_1_1_1"));
    StepUntilLoaded();
    EXPECT_EQ(ActiveScene(), "Level_1_1_1");
    EXPECT_TRUE(log.Contains("[SceneRouter] match session notice failed: no app root", LogLevel::Error));
    EXPECT_TRUE(router->TryLoad("MainMenu")) << "the router is free for the next load";
}

TEST_F(SceneRouterTest, ALevelRevealsWhenItsCountdownBeginsOrAfterThirtySeconds) {
    int sessionStarts = 0;
    SceneRouter::SetMatchSessionStartedHook([&] { ++sessionStarts; });
    ASSERT_TRUE(router->TryLoadGame("Level_1_1_2"));
    // The hook comes after the cover's wait, so no frame means no call yet.
    EXPECT_EQ(sessionStarts, 0) << "told once the screen is covered";
    StepUntilLoaded();
    EXPECT_EQ(sessionStarts, 1);
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(SceneRouter::IsGameplayPresentable());
    // Longer than the 8 s of shell scenes, which shows that the gameplay limit of 30 s applies.
    StepFor(10.0);
    EXPECT_TRUE(Wipe().IsCovering());
    round->CountdownSecondsLeft.Set(0.0f);
    EXPECT_TRUE(SceneRouter::IsGameplayPresentable());
    StepFor(1.8);
    EXPECT_FALSE(Wipe().IsCovering());
    EXPECT_FALSE(log.Contains("reveal timed out"));

    // A level without a round controller or a player never becomes presentable.
    ASSERT_TRUE(router->TryLoadGame("Level_1_1_1"));
    StepUntilLoaded();
    EXPECT_EQ(sessionStarts, 2);
    // 29.8 s and then 30.2 s bracket the limit. Leaving "Level_1_1_2" removed its round
    // controller, whose countdown of 0 would have opened the wipe at once.
    StepFor(29.8);
    EXPECT_TRUE(Wipe().IsCovering());
    StepFor(0.4);
    EXPECT_TRUE(log.Contains("[SceneTransition] reveal timed out after 30s", LogLevel::Error));
    StepFor(1.7);
    EXPECT_FALSE(Wipe().IsCovering());
}

TEST_F(SceneRouterTest, AGameplayLoadClearsAnExistingUiManagerButMakesNone) {
    ASSERT_TRUE(router->TryLoadGame("Level_1_1_1"));
    StepUntilLoaded();
    // LoadRoutine asks for an existing manager only; had it created one, it would show here as an
    // instance.
    EXPECT_FALSE(HN::UI::UIManager::HasInstance());
}

TEST_F(SceneRouterTest, AGameplayLoadClearsTheScreenOfAnExistingUiManagerAndAShellLoadKeepsIt) {
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    ui.ShowScreen(GameObject::Create("MenuScreen"));
    ASSERT_NE(ui.CurrentScreen(), nullptr);
    ASSERT_TRUE(router->TryLoad("Results"));
    StepUntilLoaded();
    EXPECT_NE(ui.CurrentScreen(), nullptr) << "shell scenes keep the screen until their bootstrap replaces it";

    ASSERT_TRUE(router->TryLoadGame("Level_1_1_1"));
    StepFor(1.6);  // covered, the scene load not yet done
    // Checked while the old scene is still loaded, so ClearScreen emptied it and not the change of
    // scene.
    EXPECT_EQ(ui.CurrentScreen(), nullptr);
    StepUntilLoaded();
    EXPECT_EQ(ui.CurrentScreen(), nullptr);
}

TEST_F(SceneRouterTest, TheSelectedLevelFallsBackToTheFirstLevelWhenNotInTheBuild) {
    // The id resolves to "Level_9_9_9", which is not registered, so TryLoadSelectedGame swaps in
    // the fallback before it calls TryLoad.
    LevelSession::SelectById("level_9_9_9");
    ASSERT_TRUE(router->TryLoadSelectedGame());
    EXPECT_TRUE(log.Contains("[SceneRouter] Selected scene 'Level_9_9_9' (levelId=level_9_9_9) not in Build Settings "
                             "\u2014 falling back to 'Level_1_1_1'.",
                             LogLevel::Warning));
    StepUntilLoaded();
    EXPECT_EQ(ActiveScene(), "Level_1_1_1");
}

TEST_F(SceneRouterTest, LevelNumbersMapToCatalogScenesOrTheFallbackName) {
    EXPECT_EQ(SceneRouter::SceneNameForLevel(3), "Level_1_1_3");
    EXPECT_EQ(SceneRouter::PlayableLevelCount(), 2) << "Level_1_1_1 and Level_1_1_2 are in the build";

    LevelCatalog catalog;
    catalog.coopLevels = std::vector<LevelDefinition>{
        {"level_1_1_1", "Assets/Scenes/Level_1_1_1.unity"},
        {"level_1_1_2", ""},
        {"level_bakery", "Assets/Scenes/Kitchens/Level_Bakery.unity"},
    };
    router->SetLevelCatalog(catalog);
    EXPECT_EQ(SceneRouter::SceneNameForLevel(3), "Level_Bakery");
    EXPECT_EQ(SceneRouter::SceneNameForLevel(2), "Level_1_1_2") << "an empty built path keeps the fallback name";
    EXPECT_EQ(SceneRouter::SceneNameForLevel(4), "Level_1_1_4") << "past the catalog's co-op levels";
    // The catalog would allow 3, but "Level_Bakery" is not registered, so the count again ends at
    // 2.
    EXPECT_EQ(SceneRouter::PlayableLevelCount(), 2) << "stops at the first level whose scene is not loadable";
}

TEST_F(SceneRouterTest, TheSceneLoadedHookMountsReplaysOnGameplayScenesOnly) {
    std::vector<std::string> mounts;
    // Recording the active scene inside the hook also shows that the new scene is already active
    // when the hook runs.
    SceneRouter::SetReplayMountHook([&] { mounts.push_back(ActiveScene()); });
    // Reaches OnSceneLoaded through the router's subscription alone; the classifier turns the menu
    // away, so it adds no entry.
    runtime.LoadScene("MainMenu");
    runtime.LoadScene("Level_1_1_1");  // a load the router did not start
    runtime.LoadScene("LevelTutorial");
    EXPECT_EQ(mounts, (std::vector<std::string>{"Level_1_1_1", "LevelTutorial"}));
}

// A room whose leave the test sees.
class CountingRoom : public Net::Session::RoomIntentCoordinator {
public:
    // Counts into the test's own variable, which stays readable although the orchestrator owns the
    // room.
    explicit CountingRoom(int& leaves) : _leaves(leaves) {}
    bool HasActiveLobby() const override { return true; }
    std::string RoomId() const override { return "room-7"; }
    std::string RoomCode() const override { return ""; }
    bool IsLocalReady() const override { return false; }
    bool IsSingleplay() const override { return false; }
    void Leave() override { ++_leaves; }
    void ReenterLobby() override {}
    Net::Lobby::GameMode Mode() const override { return Net::Lobby::GameMode::TwoPlayers; }
    std::vector<Net::Lobby::RosterMember> Roster() const override { return {}; }

private:
    int& _leaves;
};

TEST_F(SceneRouterTest, ALoadedLevelStartsTheMatchConnectionAndTheMenuLeavesTheRoom) {
    Platform::Async::TestScheduler scheduler;
    auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
    multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(
        std::make_shared<Platform::Netcode::InMemoryNetwork>()));
    GameObject* network = GameObject::Create("[Network]");
    // Loading a scene replaces the loaded ones, and the orchestrator keeps using this object's
    // manager.
    runtime.DontDestroyOnLoad(network);
    auto* manager = network->AddComponent<Platform::Netcode::NetworkManager>();
    manager->SetTransport(std::move(multiplexer));
    auto orchestrator = std::make_unique<Net::Session::SessionOrchestrator>(*manager, nullptr);
    Net::Session::SessionOrchestrator::SetInstance(orchestrator.get());
    int leaves = 0;
    orchestrator->UseRoom(std::make_unique<CountingRoom>(leaves));
    // Has to be set before the level loads, because the connection is made from the scene-loaded
    // hook.
    Net::Session::LobbySessionIntent::SetSolo("Singleplay");

    runtime.LoadScene("MainMenu");
    EXPECT_FALSE(orchestrator->IsLocalHost()) << "a shell scene starts no networking";
    runtime.LoadScene("Level_1_1_1");  // the hook runs also for loads the router did not start
    // No frame has run since LoadScene, so the host starts inside the hook itself.
    EXPECT_TRUE(orchestrator->IsLocalHost()) << "solo play gets its loopback host";

    ASSERT_TRUE(router->TryLoadMainMenu());
    // The room is left inside the call, before the wipe has covered the screen.
    EXPECT_EQ(leaves, 1);

    StepUntilLoaded();
    // Order matters: networking stops first, then the static pointer is cleared before its target
    // is destroyed, then queued tasks finish, and the shared intent is cleared for later tests.
    manager->StopClient();
    manager->StopServer();
    Net::Session::SessionOrchestrator::SetInstance(nullptr);
    orchestrator.reset();
    scheduler.RunUntilIdle();
    Net::Session::LobbySessionIntent::Clear();
}

TEST_F(SceneRouterTest, TheLiveRouterHoldsTheMatchBarrierExitRoute) {
    int exits = 0;
    // SetUp already made the router, so this takes the branch that registers with the coordinator
    // at once.
    SceneRouter::SetExitHandler([&](const std::string&) {
        ++exits;
        return Platform::Async::CompletedTask();
    });
    auto& barrier = Net::Session::MatchBarrierExitCoordinator::Instance();
    barrier.Arm("router-test-lobby", 1);
    (void)barrier.RequestExitAsync("quorum lost");
    EXPECT_EQ(exits, 1) << "set while the router lives, the route is registered at once";

    // Destruction takes effect with the flush, which runs OnDestroy; router dangles afterwards, so
    // the check below asks Instance instead.
    runtime.Destroy(&router->GetGameObject());
    runtime.FlushDestroys();
    EXPECT_EQ(SceneRouter::Instance(), nullptr);
    barrier.Arm("router-test-lobby", 2);
    (void)barrier.RequestExitAsync("quorum lost");
    EXPECT_EQ(exits, 1) << "a destroyed router unregistered its route";
}

TEST_F(SceneRouterTest, ASecondRouterRemovesItself) {
    auto* second = GameObject::Create("SecondRouter")->AddComponent<SceneRouter>();
    runtime.FlushDestroys();
    EXPECT_EQ(SceneRouter::Instance(), router);
    // Awake destroyed the component, not its game object, so the object is still found.
    EXPECT_EQ(GameObject::Find("SecondRouter")->GetComponent<SceneRouter>(), nullptr);
    (void)second;
    EXPECT_TRUE(router->TryLoad("MainMenu"));
}

}  // namespace
}  // namespace Hobnook::Core
