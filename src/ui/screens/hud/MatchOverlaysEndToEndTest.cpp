// A host and a client in one process in a match, the client with its session
// orchestrator in a room, the scene router and the live HUD on the client's
// peer. The client's HUD shows its ping; then the host stops its server and
// the client is told "The room was closed by the host" and lands in "MainMenu".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/session/RoomIntentCoordinator.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/TextSettings.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/hud/GameHudBinder.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/GameHudScreens.h"
#include "ui/screens/hud/HudMatchTestCanvas.h"
#include "ui/screens/hud/LiveMatchLeaveEnvironment.h"
#include "ui/screens/hud/MatchLeaveNotifier.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/hud/PingIndicator.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/NotificationPopup.h"
#include "ui/toolkit/UtilsRuntime.h"

namespace HN::UI::Screens {
namespace {

namespace Player = Hobnook::Gameplay::Player;
namespace Session = Hobnook::Net::Session;
using Hobnook::Net::Lobby::RosterMember;
using Platform::Engine::GameObject;

// The orchestrator's room as a room flow would hold it.
class HeldRoom : public Session::RoomIntentCoordinator {
public:
    // Raised by Leave and never lowered. From then on the room reports no active lobby and an
    // empty id, and the test reads the flag through its own pointer to see that the route home
    // left the room.
    bool left = false;
    bool HasActiveLobby() const override { return !left; }
    std::string RoomId() const override { return left ? "" : "room-7"; }
    std::string RoomCode() const override { return "7777"; }
    bool IsLocalReady() const override { return true; }
    bool IsSingleplay() const override { return false; }
    void Leave() override { left = true; }
    void ReenterLobby() override {}
    Hobnook::Net::Lobby::GameMode Mode() const override { return Hobnook::Net::Lobby::GameMode{}; }
    std::vector<RosterMember> Roster() const override { return {}; }
};

// SetUp only clears process-wide state and registers the HUD screens. The kitchen, the
// orchestrator and the HUD come from StartMatch, so every test calls that first, and Runtime,
// ActiveScene and ShownToasts work only after it because the runtime belongs to the kitchen.
class MatchOverlaysEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::HudMatchTestCanvas::SetUp();
        // The router, the exit service and the notifier keep static state that would outlive a
        // test in the same process, so they are reset both here and in TearDown.
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::MatchExitService::ResetStatics();
        Hobnook::Core::SceneTransitionOverlay::RegisterShader();
        MatchLeaveNotifier::ResetStatics();
        GameHudScreens::Register();
    }
    void TearDown() override {
        // The notifier was given the address of live and hooked to the kitchen's runtime, so it is
        // reset first, while both still exist.
        MatchLeaveNotifier::ResetStatics();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        // The order matters: the global instance is a bare pointer to the orchestrator, so it is
        // cleared before the orchestrator is destroyed, and the orchestrator was built on one of
        // the kitchen's network managers, so it goes before the kitchen.
        Session::SessionOrchestrator::SetInstance(nullptr);
        orchestrator.reset();
        kitchen.reset();
        Hobnook::Core::SceneRouter::ResetStatics();
        Hobnook::Core::MatchExitService::ResetStatics();
        Testing::HudMatchTestCanvas::TearDown();
    }

    Platform::Engine::Runtime& Runtime() { return kitchen->Harness().Runtime(); }
    std::string ActiveScene() {
        return Runtime().ActiveScene() != nullptr ? Runtime().ActiveScene()->Name() : "";
    }
    std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        for (NotificationPopup* popup : Runtime().FindObjectsOfType<NotificationPopup>()) {
            // A popup whose label is gone is skipped, so the result lists only toasts with a
            // readable text and is empty when there are none.
            if (popup->Label.Get() != nullptr) {
                texts.push_back(popup->Label->text);
            }
        }
        return texts;
    }

    // The kitchen of a running round; the level and main-menu scenes; the
    // client's orchestrator in its room; the router; the watcher on the
    // client's peer; then the level scene loads and its HUD is built.
    void StartMatch(bool watchHost = false) {
        Player::Testing::PlayerKitchenOptions options;
        options.withMatch = true;
        kitchen = std::make_unique<Player::Testing::PlayerTestKitchen>(options);
        kitchen->level->roundSeconds = 90.0f;
        Platform::UI::Canvas::Canvas::AttachTo(Runtime());
        kitchen->ServerRound().StartMatch();
        kitchen->Sync();

        // The level's builder is empty because the HUD is added by hand further down. The main
        // menu gets one named object, and the tests recognise a scene by its name alone.
        Runtime().RegisterScene("Level_1_1_1", [](Platform::Engine::Scene&) {});
        Runtime().RegisterScene(
            "MainMenu", [](Platform::Engine::Scene&) { GameObject::Create("MainMenuSceneBootstrap"); });
        // The kitchen and its peers were made before any scene: they outlive the loads, as "Boot" objects do.
        const std::vector<GameObject*> roots = Runtime().ActiveScene()->RootObjects();
        // The loop walks a copy of the root list, so moving a root out of the scene cannot disturb
        // the iteration.
        for (GameObject* root : roots) {
            Runtime().DontDestroyOnLoad(root);
        }

        // One peer is chosen here, and the orchestrator, the leave environment and the HUD all get
        // the same one. With watchHost they stand for the host's player, otherwise for the first
        // client's.
        Platform::Netcode::NetworkManager& watched = watchHost ? kitchen->Host() : kitchen->Client(0);
        orchestrator = std::make_unique<Session::SessionOrchestrator>(watched, nullptr);
        auto held = std::make_unique<HeldRoom>();
        // The bare pointer is taken before the room is moved away, since held is empty afterwards.
        // It is borrowed: the orchestrator receives the ownership.
        room = held.get();
        orchestrator->UseRoom(std::move(held));
        Session::SessionOrchestrator::SetInstance(orchestrator.get());
        UtilsRuntime::Install();

        live.SetNetwork(&watched);
        // Environment and hook are in place before the level loads, because the notifier is
        // expected to be armed as soon as that load returns.
        MatchLeaveNotifier::SetEnvironment(&live);
        MatchLeaveNotifier::Hook(Runtime());
        ASSERT_TRUE(Runtime().LoadScene("Level_1_1_1"));
        ASSERT_TRUE(MatchLeaveNotifier::IsArmed()) << "a gameplay scene while in a room";
        ASSERT_EQ(MatchLeaveNotifier::LocalWasServer(), watchHost);

        GameObject* routerObject = GameObject::Create("[SceneRouter]");
        routerObject->AddComponent<Hobnook::Core::SceneRouter>();
        // The router is created inside the level scene, so without this the load of the main menu
        // that it drives would destroy it.
        Runtime().DontDestroyOnLoad(routerObject);

        // The registry has to belong to the watched peer: -1 selects the host's and 0 the first
        // client's.
        binder =
            GameHudScreen::AddToLevelScene(&watched, nullptr, orchestrator.get(),
                                           &kitchen->RegistryOf(watchHost ? -1 : 0), kitchen->book.get());
        screen = binder->GetComponent<GameHudScreen>();
        kitchen->Frames(2);
    }

    std::unique_ptr<Player::Testing::PlayerTestKitchen> kitchen;
    std::unique_ptr<Session::SessionOrchestrator> orchestrator;
    HeldRoom* room = nullptr;
    LiveMatchLeaveEnvironment live;
    GameHudBinder* binder = nullptr;
    GameHudScreen* screen = nullptr;
};

TEST_F(MatchOverlaysEndToEndTest, TheHostStoppingItsServerSendsTheClientHomeWithANotice) {
    Platform::Engine::LogCapture log;
    StartMatch();
    // A failed ASSERT in StartMatch returns only from that helper, not from the test, and leaves
    // screen null, so it is checked before use.
    ASSERT_NE(screen, nullptr);
    // In one process a pong comes back within the tick: hold what the host
    // sends the client for a while so the client measures a real round trip.
    kitchen->Harness().HoldClient(0, true);
    kitchen->Frames(45);
    kitchen->Harness().HoldClient(0, false);
    kitchen->Frames(1);
    ASSERT_GT(kitchen->Client(0).Clock().RoundTripTimeMs(), 0) << "the client measured its round trip";
    kitchen->Frames(35);
    Platform::UI::Canvas::Text* ping = screen->PingLabel.Get();
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->GetGameObject().ActiveInHierarchy()) << "the client's HUD shows a ping";
    // Read again after the extra frames, since the clock may have moved on from the value checked
    // above. A round trip of 48 has to read "48 ms" in the colour for 48.
    const std::int64_t roundTrip = kitchen->Client(0).Clock().RoundTripTimeMs();
    EXPECT_EQ(ping->text, std::to_string(roundTrip) + " ms");
    EXPECT_EQ(ping->color, PingIndicator::ColorFor(roundTrip));
    EXPECT_TRUE(ShownToasts().empty());

    kitchen->Host().StopServer();
    kitchen->Frames(2);
    EXPECT_FALSE(kitchen->Client(0).IsClientStarted()) << "the client's link stopped";
    // Comparing the whole list also proves that the notice was shown once and alone.
    EXPECT_EQ(ShownToasts(), (std::vector<std::string>{"The room was closed by the host"}));
    EXPECT_EQ(MatchLeaveNotifier::RouteCount(), 1);
    // The wait ends as soon as the menu is active and gives up after 600 frames.
    ASSERT_TRUE(kitchen->FramesUntil([&] { return ActiveScene() == "MainMenu"; }, 60 * 10))
        << "the router takes the client to the main menu";
    EXPECT_TRUE(room->left) << "leaving the orchestrator's room on the way";
    EXPECT_FALSE(MatchLeaveNotifier::IsArmed()) << "disarmed outside gameplay";
    // Counted again after the landing, so a second route started during the transition would show
    // up as 2.
    EXPECT_EQ(MatchLeaveNotifier::RouteCount(), 1) << "routed once";
    EXPECT_TRUE(log.Contains("[MatchLeaveNotifier] stranded client: back to the main menu"));
}

TEST_F(MatchOverlaysEndToEndTest, OnTheHostItsOwnServerStopRoutesNowhere) {
    Platform::Engine::LogCapture log;
    StartMatch(true);
    int stops = 0;
    // The counter proves that the host's own client did see its connection stop, so the missing
    // route below is not just a missing event.
    kitchen->Host().OnClientConnectionState.Subscribe(
        [&stops](Platform::Netcode::LocalConnectionState state) {
            stops += state == Platform::Netcode::LocalConnectionState::Stopped ? 1 : 0;
        });
    kitchen->Host().StopServer();
    // The test asserts that something does not happen, so it runs far longer than the two frames
    // in which the client's route was counted.
    kitchen->Frames(120);
    EXPECT_FALSE(kitchen->Host().IsServerStarted());
    EXPECT_EQ(stops, 1) << "the host's own client stopped with its server";
    EXPECT_EQ(ActiveScene(), "Level_1_1_1") << "the host stays where its match ended";
    EXPECT_EQ(MatchLeaveNotifier::RouteCount(), 0);
    EXPECT_TRUE(ShownToasts().empty());
}

}  // namespace
}  // namespace HN::UI::Screens
