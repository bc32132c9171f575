/*
 * Connects the screens to a running game and disconnects them again. Start registers start-up
 * hooks, then fills slots in shared classes such as AppFlowBinding, SceneRouter and
 * LevelSceneBuilder, passing over a guarded slot when LeaveUnbound returns true for its name. The
 * HUD and level-scene callbacks hold the context by reference and ask it for peers only when they
 * run, so the context must outlive them until Stop removes them. DeclarePorts adds the checks that
 * show whether the wiring took place.
 */
#include "app/services/ScreensService.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GamePeer.h"
#include "app/PortChecklist.h"
#include "app/services/AppFlowBinding.h"
#include "app/services/GameContext.h"
#include "app/services/ScreenWiring.h"
#include "app/services/StartupHooks.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/LiveMatchRosterSource.h"
#include "scenes/ShellScenes.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/screens/dev/DevFastLoginScreen.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/InGamePauseMenu.h"
#include "ui/screens/hud/MatchLeaveNotifier.h"

namespace Hobnook::App {
namespace {

using Platform::Engine::StartupPhase;

// The scenes the boot chain and the flow load by name.
constexpr const char* RequiredScenes[] = {"MainMenu", "Lobby", "Results", "LevelTutorial", "Level_1_1_1"};

}  // namespace

std::string ScreensService::Start(GameContext& context) {
    // These go through RegisterOnce because Stop leaves them registered: a second start in the
    // same process finds each name present and adds nothing.
    for (const auto& [name, hook] : ScreenWiring::StartupResets()) {
        StartupHooks::RegisterOnce(StartupPhase::SubsystemRegistration, name, hook);
    }
    // The pause button and the leave watcher follow every match from the first scene on.
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "InGamePauseMenu.Hook",
                               [] { HN::UI::Screens::InGamePauseMenu::Hook(); });
    StartupHooks::RegisterOnce(StartupPhase::AfterFirstScene, "MatchLeaveNotifier.Hook",
                               [] { HN::UI::Screens::MatchLeaveNotifier::Hook(); });
    // The object is created even when its port is left unbound; only Install depends on the
    // switch.
    context.screens = std::make_unique<ScreenWiring>();
    if (!context.LeaveUnbound("screen builders and hooks")) {
        context.screens->Install();
    }
    // A screen installed before the start (a test's, the autopilot's) stays.
    if (!context.LeaveUnbound("account popup and start screen")) {
        if (!AppFlowBinding::HasAccountPopup()) {
            AppFlowBinding::SetAccountPopup([](Core::AccountPopupRequest request) {
                return HN::UI::Screens::UsernamePopup::ShowForLoginAsync(request);
            });
        }
#if HOBNOOK_DEV_TOOLS
        if (!AppFlowBinding::HasDevStartScreen()) {
            AppFlowBinding::SetDevStartScreen(
                [] { HN::UI::Screens::Dev::DevFastLoginScreen::ShowAsStartScreen(); });
        }
#endif
    }
    if (!context.LeaveUnbound("level scene HUD")) {
        AddLevelSceneHud(context);
    }
    if (!context.LeaveUnbound("shell scenes")) {
        // The peer list is built afresh on each call, so it holds the peers of that moment and not
        // those present at start. The entries are plain pointers into the peers, which keep
        // ownership.
        Core::ShellScenes::RegisterAll(context.runtime, context.kitchen, [&context] {
            std::vector<Core::LevelScenePeer> peers;
            for (GamePeer* peer : context.Peers()) {
                peers.push_back({&peer->Network(), &peer->Orchestrator()});
            }
            return peers;
        });
    }
    if (!context.LeaveUnbound("MatchBarrierExitCoordinator exit route")) {
        // The handler ignores its string argument: whatever is passed, the exit goes through
        // MatchExitService.
        Core::SceneRouter::SetExitHandler(
            [](const std::string&) { return Core::MatchExitService::RequestExitAsync(); });
    }
    // No LeaveUnbound switch guards this one. The source is a shared object passed by address, and
    // Stop takes it out again with a null pointer.
    Core::MatchResult::SetRosterSource(&Core::LiveMatchRosterSource::Shared());
    return {};
}

void ScreensService::AddLevelSceneHud(GameContext& context) {
    // Every level scene carries the match HUD bound to the peer this program
    // plays on: the controller that raises the match's end, and the live HUD.
    Core::LevelSceneBuilder::AddExtension("hud", [&context](const Core::LevelSceneContext&) {
        // Looked up when the scene is built, so each level scene binds to the main peer of that
        // time.
        GamePeer& peer = context.MainPeer();
        Platform::Engine::GameObject* hudObject = Platform::Engine::GameObject::Create("HUD");
        Gameplay::HUD::HudController* hud = hudObject->AddComponent<Gameplay::HUD::HudController>();
        // The placeholder is switched off because GameHudScreen, added below, supplies the visible
        // HUD.
        hud->buildPlaceholderUi = false;
        // A borrowed pointer: the kitchen still owns the book, so it must outlive the HUD objects
        // that read it.
        hud->recipeBook = context.kitchen->book.get();
        hud->SetMatchSource(std::make_shared<Gameplay::HUD::KitchenHudMatchSource>(&peer.Network()));
        HN::UI::Screens::GameHudScreen::AddToLevelScene(&peer.Network(), peer.Session(), &peer.Orchestrator(),
                                                        &peer.Characters(), context.kitchen->book.get());
    });
}

void ScreensService::DeclarePorts(PortChecklist& ports, const GameContext& context) const {
    // The answer comes from the same switch Start consulted before setting the handler.
    ports.Require("MatchBarrierExitCoordinator exit route",
                  [&context] { return !context.LeaveUnbound("MatchBarrierExitCoordinator exit route"); });
    ports.Require("screen builders and hooks",
                  [] { return ScreenWiring::BuildersRegistered() && ScreenWiring::HooksInstalled(); });
    ports.Require("screen start-up resets",
                  [] { return StartupHooks::AllRegistered(ScreenWiring::StartupResets()); });
    // Only the popup is checked, since the start screen is compiled in only under
    // HOBNOOK_DEV_TOOLS.
    ports.Require("account popup and start screen", [] { return AppFlowBinding::HasAccountPopup(); });
    // One port per scene, so a missing scene is named on its own: "Lobby" gives the port scene
    // "Lobby". The captured pointer refers to a string literal and stays valid after the loop.
    for (const char* scene : RequiredScenes) {
        ports.Require(std::string("scene \"") + scene + "\"",
                      [&context, scene] { return context.runtime.IsSceneRegistered(scene); });
    }
}

void ScreensService::Stop(GameContext& context) {
    Core::MatchResult::SetRosterSource(nullptr);
    Core::SceneRouter::SetExitHandler({});
    Core::ShellScenes::Unregister(context.runtime);
    // The name must match the one AddLevelSceneHud used; the extension's callback refers to the
    // context and must not outlast it.
    Core::LevelSceneBuilder::RemoveExtension("hud");
    AppFlowBinding::ResetHooks();
    context.screens.reset();
}

}  // namespace Hobnook::App
