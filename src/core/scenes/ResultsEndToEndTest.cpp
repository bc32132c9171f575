// A signed-in solo co-op match played to its end in one process, against a
// fresh hobnook-devserver: the match lands on "Results", the co-op screen's
// submission raises the account's stars on the server and the coins it was
// granted appear on the screen, and Next takes the player back to the lobby
// as a solo game.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendTestSession.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LevelProgressionService.h"
#include "core/scenes/LevelMatchHost.h"
#include "core/scenes/LevelSceneBuilder.h"
#include "core/scenes/LiveMatchRosterSource.h"
#include "core/scenes/ShellScenes.h"
#include "core/shell/LevelSession.h"
#include "core/shell/MatchExitService.h"
#include "core/shell/SceneRouter.h"
#include "core/shell/SceneTransitionOverlay.h"
#include "core/shell/match/MatchResult.h"
#include "devserver/testing/DevServerProcess.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Shader.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/TextElement.h"
#include "save/LevelWireIndex.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Scene;

// Each Step moves the manual clock by this much, so 30 frames make one simulated second however
// fast the machine runs.
constexpr double FrameSeconds = 1.0 / 30.0;
// Real time, unlike FrameSeconds: the server runs in its own process and does not follow the
// manual clock.
constexpr std::chrono::milliseconds ReplyLimit(15000);
constexpr std::int64_t Day = 86400;

// The server's clock sits at today's noon, so a test never straddles a day boundary.
std::int64_t NoonOffset() {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Integer division drops the time of day, leaving midnight UTC. With now = 200000 the day
    // starts at 172800, noon is 216000 and the offset is 16000 seconds; after noon the result is
    // negative.
    return (now / Day) * Day + Day / 2 - now;
}

// Builds the shell, the match networking and the backend client around one Runtime, so a single
// Step drives them all. Much of the state they share is static, which is why SetUp resets it
// before use and TearDown clears it again for the next test.
class ResultsEndToEndTest : public ::testing::Test {
protected:
    // The noon offset is worked out once, when the fixture is built, and handed over with the
    // server's options. SetUp then only has to check that the server came up.
    ResultsEndToEndTest() : server(DevServer::Testing::DevServerProcess::Options{"", "", NoonOffset(), ""}) {}

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        // Comes before the API client is created and started, so the client has the test server to
        // talk to from its first call.
        server.PointClientsAtIt();
        api = std::make_unique<Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start());
        // The client is given the address of the session, which is still without an account here.
        // SignUp later fills in that same object.
        api->SetSessionProvider(&session);
        // Saves live in memory, so a run leaves nothing on disk and starts without progress from
        // an earlier one. The directory created here is the one the save environment names as its
        // data path.
        auto files = std::make_shared<Save::MemorySaveFileSystem>();
        files->CreateDirectories("/data/hobnook");
        Save::SaveDataEnvironment saveEnvironment;
        saveEnvironment.Files = files;
        saveEnvironment.PersistentDataPath = "/data/hobnook";
        saveEnvironment.DeviceUniqueId = "device-R";
        Save::SaveData::Configure(std::move(saveEnvironment));
        Backend::LevelProgressionService::ResetStatics();
        HN::UI::HNUIAssets::SetStore(&store);
        HN::UI::ToolkitTemplates::Reset();
        HN::UI::Screens::ResultsLeaveGuard::Reset();
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        MatchResult::Clear();
        MatchResult::SetRosterSource(&LiveMatchRosterSource::Shared());
        MatchExitService::SetEnvironment(nullptr);
        MatchExitService::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Gameplay::HUD::HudController::ResetStatics();
        SceneTransitionOverlay::RegisterShader();
        // Runs the scheduler at the start of every frame, so stepping frames also moves
        // asynchronous work along. The hook captures this fixture, so TearDown removes it by the
        // id kept in pump.
        pump = runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart, "main dispatcher",
                                    [this] { scheduler.RunFrame(); });

        Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
        ASSERT_TRUE(loaded.data) << loaded.error;
        // The level scenes hold this data only weakly, so the fixture's shared pointer is what
        // keeps it alive until they load.
        kitchen = loaded.data;

        physics = std::make_unique<Platform::Physics::PhysicsWorld>(runtime);
        Gameplay::Kitchen::PhysicsLayerNames::Register(physics->Layers());
        Gameplay::Kitchen::PhysicsWorldLayerTable layers(physics->Layers());
        Gameplay::Kitchen::PhysicsLayers::Setup(layers);
        // Bodies on the player layer do not collide with one another, so the two cooks cannot
        // block each other.
        physics->Layers().IgnoreLayerCollision(Gameplay::Match::MatchAssembly::PlayerLayer,
                                               Gameplay::Match::MatchAssembly::PlayerLayer);

        GameObject* networkObject = GameObject::Create("[Network]");
        network = networkObject->AddComponent<Platform::Netcode::NetworkManager>();
        auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
        // Host and client exchange messages through the shared loopback object, so the match needs
        // no sockets or ports.
        multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(loopback));
        network->SetTransport(std::move(multiplexer));
        // Ties the network's ticks to the runtime's frames; Step is then enough to advance the
        // match.
        network->SetFrameTicking(true);
        // The network object has to outlive the change from scene to scene, because the fixture,
        // the orchestrator and the scene peers all keep pointers to its manager.
        runtime.DontDestroyOnLoad(networkObject);
        Gameplay::Match::PlayerTemplateOptions players;
        players.localControl = &characters;
        Gameplay::Match::MatchAssembly::RegisterNetworkTemplates(*network, *kitchen, players);
        orchestrator = std::make_unique<Net::Session::SessionOrchestrator>(*network, nullptr);
        Net::Session::SessionOrchestrator::SetInstance(orchestrator.get());

        // The HUD issue's component, through the builder's hook: it raises the match's end.
        LevelSceneBuilder::AddExtension("hud", [](const LevelSceneContext&) {
            GameObject::Create("HUD")->AddComponent<Gameplay::HUD::HudController>()->buildPlaceholderUi = false;
        });
        // What the app root does at a real match end (its own handler has more rules first).
        matchOver = Gameplay::HUD::HudController::MatchOver().Subscribe(
            [](const Gameplay::Kitchen::MatchOverPayload& payload) {
                // The record is filled before the load starts, so it is already there when the
                // results scene comes up.
                MatchResult::SetFromPayload(payload);
                SceneRouter::Instance()->LoadResults();
            });
        SceneRouter::SetExitHandler([](const std::string&) { return MatchExitService::RequestExitAsync(); });

        Net::Session::SessionOrchestrator* live = orchestrator.get();
        Platform::Netcode::NetworkManager* peerNetwork = network;
        // One peer is listed, because a solo match has a single network manager acting as both
        // server and client. The lambda copies the two pointers, so both objects must stay alive
        // while a level scene can still load.
        registered = ShellScenes::RegisterAll(runtime, kitchen, [live, peerNetwork] {
            return std::vector<LevelScenePeer>{{peerNetwork, live}};
        });
        runtime.RegisterScene("Boot", [this](Scene&) {
            GameObject* object = GameObject::Create("[SceneRouter]");
            router = object->AddComponent<SceneRouter>();
            // The router carries out the scene changes itself, so it must not be destroyed with
            // the scene that created it.
            runtime.DontDestroyOnLoad(object);
        });
        runtime.LoadScene("Boot");
        Step();
        // The pointer is checked only after a frame has run, which gives the Boot load its turn to
        // create the router.
        ASSERT_NE(router, nullptr);
    }

    // Takes things down from the users to what they use: event handlers and scene hooks first,
    // then scene objects, then the orchestrator, and the API client before the server. Static
    // pointers to fixture members are cleared here, because those members are destroyed soon
    // after.
    void TearDown() override {
        Gameplay::HUD::HudController::MatchOver().Unsubscribe(matchOver);
        LevelSceneBuilder::ClearExtensions();
        ShellScenes::Unregister(runtime);
        if (Platform::Engine::Scene* scene = runtime.ActiveScene()) {
            // Works on a copy of the list, since destroying a root changes the scene's own set of
            // roots during the loop.
            const std::vector<GameObject*> roots = scene->RootObjects();
            for (GameObject* root : roots) {
                Platform::Engine::Object::DestroyImmediate(root);
            }
        }
        orchestrator->StopAll();
        // The static instance is a plain pointer, so it is cleared before the orchestrator it
        // points to is destroyed.
        Net::Session::SessionOrchestrator::SetInstance(nullptr);
        orchestrator.reset();
        runtime.RemoveFrameHook(pump);
        SceneRouter::ResetStatics();
        MatchExitService::ResetStatics();
        MatchResult::SetRosterSource(nullptr);
        MatchResult::Clear();
        LevelSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Platform::Render::Shader::ResetRegistry();
        HN::UI::ToolkitTemplates::Reset();
        HN::UI::HNUIAssets::SetStore(nullptr);
        HN::UI::Screens::ResultsLeaveGuard::Reset();
        Backend::LevelProgressionService::ResetStatics();
        Save::SaveData::ResetStatics();
        api.reset();
        Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
    }

    // The clock moves first, so the frame that follows sees the new time.
    void Step() {
        clock->Advance(FrameSeconds);
        runtime.RunFrame();
    }
    // Tests the condition before the first step, so one that already holds costs no frame, and
    // once more at the end, so one met by the last frame still counts. The predicate runs many
    // times and should have no side effects. The default limit of 30 * 40 = 1200 frames is 40
    // simulated seconds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 30 * 40) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }
    std::string ActiveScene() const { return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : ""; }
    // Searches afresh on each call, because the host exists only once a level scene has built it.
    // Null means there is no match yet, and a returned pointer should not be kept past the level
    // scene.
    const Gameplay::Match::LevelKitchen* Kitchen() const {
        const LevelMatchHost* host = runtime.FindFirstObjectOfType<LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(*network) : nullptr;
    }
    // Counts the cooks owned by the local client. A kitchen or spawner that is not there yet
    // counts as 0, so StepUntil can poll this from the moment the scene loads.
    int PlayerCount() const {
        const Gameplay::Match::LevelKitchen* built = Kitchen();
        if (built == nullptr || built->spawner == nullptr) {
            return 0;
        }
        return static_cast<int>(built->spawner->PlayersOf(network->LocalClientId()).size());
    }
    int SpawnersOnTheNetworkObject() const {
        return static_cast<int>(network->GetGameObject().GetComponents<Net::Session::PlayerSpawnService>().size());
    }

    // Starts a solo match of the first level and waits for its cooks.
    void StartSoloMatch() {
        // The session intent and the level choice are both set before the router is asked to load,
        // as the load starts from that selection.
        Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
        LevelSession::SelectCoopIndex(1);
        ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
        ASSERT_TRUE(router->TryLoadSelectedGame());
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_1_1_1"; })) << "at " << ActiveScene();
        ASSERT_TRUE(StepUntil([&] { return network->IsServerStarted() && network->IsClientConnected(); }))
            << "the scene's load starts the local host";
        ASSERT_TRUE(StepUntil([&] { return PlayerCount() == Net::Session::PlayerSpawnService::DefaultSoloCharacterCount; }))
            << "both solo cooks spawn";
    }

    // Steps frames until done, for at most the reply limit of real time: the
    // backend answers from its own process.
    bool StepUntilReplied(const std::function<bool()>& done) {
        // Frames run without sleeping between them, so simulated time can run far ahead of real
        // time here. Counting frames, as StepUntil does, could use up its limit before the server
        // had answered.
        const auto deadline = std::chrono::steady_clock::now() + ReplyLimit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Step();
        }
        return done();
    }
    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // Uses EXPECT because ASSERT needs a function returning void. On a timeout or a failed
        // task the caller gets a default value and the failure is already recorded.
        EXPECT_TRUE(StepUntilReplied([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }
    static nlohmann::json Data(const Backend::ServerResponse& response) {
        return response.JsonData() != nullptr ? nlohmann::json::parse(response.JsonData()->dump()) : nlohmann::json();
    }
    void SignUp(const std::string& name) {
        const Backend::ServerResponse created = Wait(api->CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        // Writes into the session the API client was given, so the calls after this one go out as
        // the new account.
        session.uid = Data(created)["userData"].value("uid", "");
        session.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(session.uid.empty());
    }
    int Coins() {
        const Backend::ServerResponse wallet = Wait(api->GetWallet(true));
        EXPECT_TRUE(wallet.IsSuccess()) << wallet.ErrorMessage();
        // A missing coin field reads as -1, which cannot be mistaken for an empty wallet.
        return Data(wallet)["wallet"].value("coin", -1);
    }
    std::map<int, int> ServerStars() {
        const Backend::ServerResponse levels = Wait(api->GetUserLevels());
        EXPECT_TRUE(levels.IsSuccess()) << levels.ErrorMessage();
        std::set<int> owned;
        std::map<int, int> stars;
        // The parser fills both outputs, and only the stars, keyed by level index, are of interest
        // here.
        EXPECT_TRUE(Save::LevelWireIndex::ParseOwnedLevels(Data(levels)["levels"], owned, stars));
        return stars;
    }
    HN::UI::Screens::GameOverTeamScreen* TeamScreen() const {
        return runtime.FindFirstObjectOfType<HN::UI::Screens::GameOverTeamScreen>();
    }
    // Returns an empty string when the screen, its view or the named label is not there, so it can
    // be polled while the screen is still being built.
    std::string ScreenText(const std::string& name) const {
        HN::UI::Screens::GameOverTeamScreen* screen = TeamScreen();
        auto* label = screen != nullptr && screen->View() != nullptr
                          ? screen->View()->Q<Platform::UI::Document::TextElement>(name)
                          : nullptr;
        return label != nullptr ? label->Text() : std::string();
    }

    // Declared first and therefore destroyed last, after the members that talk to it.
    DevServer::Testing::DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    std::unique_ptr<Backend::LambdaAPI> api;
    Backend::BackendTestSession session;
    Platform::Engine::ResourceStore store{HOBNOOK_RESOURCE_DIR};
    // Must stay above runtime, whose initializer takes this clock; members are initialized in
    // declaration order.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    std::uint64_t pump = 0;
    std::uint64_t matchOver = 0;
    std::shared_ptr<Gameplay::Match::KitchenData> kitchen;
    std::unique_ptr<Platform::Physics::PhysicsWorld> physics;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    Gameplay::Player::LocalCharacterControl characters;
    // Not owned here: this component and the router below belong to game objects that are kept
    // across scene loads.
    Platform::Netcode::NetworkManager* network = nullptr;
    std::unique_ptr<Net::Session::SessionOrchestrator> orchestrator;
    SceneRouter* router = nullptr;
    std::vector<std::string> registered;
};

TEST_F(ResultsEndToEndTest, ASignedInSoloMatchSubmitsItsStarsShowsItsCoinsAndNextReturnsToTheLobbySolo) {
    SignUp("Results");
    const int coinsBefore = Coins();
    EXPECT_EQ(ServerStars().count(1), 0u) << "a new account has no stars on level 1";

    StartSoloMatch();
    const Gameplay::Match::LevelKitchen* match = Kitchen();
    // A fatal assertion inside StartSoloMatch ends only that helper, so the kitchen is checked
    // again before use.
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(StepUntil([&] { return match->match.round->MatchActive.Value(); })) << "the round runs";
    // A score this large is meant to earn at least one star; the exact number is read from the
    // result, so the level's thresholds can change.
    match->match.score->Award(100000);
    // Ends the round at once instead of playing out its time. The HUD then raises MatchOver, and
    // the handler from SetUp stores the result and loads the results scene.
    match->match.round->EndMatch(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Results"; })) << "at " << ActiveScene();
    ASSERT_TRUE(MatchResult::HasValue);
    const int stars = MatchResult::Stars;
    ASSERT_GE(stars, 1) << "the score earns stars";

    ASSERT_TRUE(StepUntil([&] { return TeamScreen() != nullptr; })) << "the co-op results screen is up";
    EXPECT_EQ(ScreenText("bill"), "#001");
    // The submission's reply puts the granted coins on the screen.
    ASSERT_TRUE(StepUntilReplied([&] { return ScreenText("amount") != "+0"; })) << ScreenText("amount");
    // Drops the leading plus sign before parsing: "+25" becomes 25.
    const int granted = std::stoi(ScreenText("amount").substr(1));
    EXPECT_GT(granted, 0);
    EXPECT_EQ(Coins(), coinsBefore + granted) << "the server paid what the screen shows";
    const std::map<int, int> serverStars = ServerStars();
    // Stops the test here if level 1 is missing, because at() below would throw.
    ASSERT_EQ(serverStars.count(1), 1u);
    EXPECT_EQ(serverStars.at(1), stars);

    // Next: no party check for a solo match, back to the lobby as a solo game.
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
    TeamScreen()->PressNext();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Lobby"; })) << "at " << ActiveScene();
    EXPECT_FALSE(MatchResult::HasValue) << "the leave cleared the record";
    EXPECT_TRUE(Net::Session::LobbySessionIntent::IsSingleplay);
    EXPECT_EQ(Net::Session::LobbySessionIntent::ModeLabel, "Singleplay");
    // The absence of this log line shows that the solo path skipped the check.
    EXPECT_FALSE(log.Contains("[Results] party check"));
    EXPECT_FALSE(HN::UI::Screens::ResultsLeaveGuard::IsInFlight());
}

}  // namespace
}  // namespace Hobnook::Core
