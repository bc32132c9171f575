/*
 * Connects the main menu and the match exit to the map editor's return bridge through static
 * function hooks, and registers start-up resets for the static state of custom-map play. The shell
 * calls the hooks, and they forward to the bridge. The lambdas capture nothing, so they do not
 * depend on this object's lifetime.
 */
#include "app/services/CustomMapPlayService.h"

#include <utility>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "app/services/StartupHooks.h"
#include "gameplay/maps/UgcMapAdPassMemory.h"
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "platform/engine/StartupPhases.h"
#include "scenes/MapEditorShellHooks.h"
#include "shell/MatchShellHooks.h"

namespace Hobnook::App {

namespace {

using Gameplay::MapEditor::MapEditorReturnBridge;

// Start and DeclarePorts share these names, so the port a test leaves unbound is the same one the
// checklist asks about.
constexpr const char* ReturnHandlersPort = "MapEditorShellHooks return handlers";
constexpr const char* EndSessionPort = "MatchShellHooks custom-map session end";

}  // namespace

// The resets are registered whichever ports are left unbound; only the hooks depend on the port
// names.
std::string CustomMapPlayService::Start(GameContext& context) {
    const Platform::Engine::StartupPhase reset = Platform::Engine::StartupPhase::SubsystemRegistration;
    StartupHooks::RegisterOnce(reset, "MapTestPlayBootstrap.ResetStatics",
                               [] { Gameplay::MapEditor::MapTestPlayBootstrap::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "MapEditorReturnBridge.ResetStatics",
                               [] { MapEditorReturnBridge::ResetStatics(); });
    // Purchases and ad passes remembered for one run of the app start empty.
    StartupHooks::RegisterOnce(reset, "UgcMapSessionPurchaseMemory.ResetStatics",
                               [] { Gameplay::Maps::UgcMapSessionPurchaseMemory::ResetStatics(); });
    StartupHooks::RegisterOnce(reset, "UgcMapAdPassMemory.ResetStatics",
                               [] { Gameplay::Maps::UgcMapAdPassMemory::ResetStatics(); });
    if (!context.LeaveUnbound(ReturnHandlersPort)) {
        // The two callbacks are moved into the bridge's static handlers, so each call replaces the
        // pair set by the one before.
        Core::MapEditorShellHooks::SetReturnHandlers = [](std::function<void()> openEditor,
                                                          std::function<void()> openMainMenu) {
            MapEditorReturnBridge::OpenEditorHandler = std::move(openEditor);
            MapEditorReturnBridge::OpenMainMenuHandler = std::move(openMainMenu);
        };
        Core::MapEditorShellHooks::NotifyMainMenuLoaded = [] { MapEditorReturnBridge::NotifyMainMenuLoaded(); };
    }
    if (!context.LeaveUnbound(EndSessionPort)) {
        Core::MatchShellHooks::EndCustomMapSession = [](int sessionId) {
            MapEditorReturnBridge::EndCustomMapSession(sessionId);
        };
    }
    return {};
}

void CustomMapPlayService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    // One port stands for two hooks, and both must be set for it to count as bound.
    ports.Require(ReturnHandlersPort, [] {
        return Core::MapEditorShellHooks::SetReturnHandlers != nullptr &&
               Core::MapEditorShellHooks::NotifyMainMenuLoaded != nullptr;
    });
    ports.Require(EndSessionPort, [] { return Core::MatchShellHooks::EndCustomMapSession != nullptr; });
}

// The hooks are cleared before the bridge is reset, so the shell can no longer reach it through
// them. The purchase and ad-pass memories are not touched here; their resets are registered for
// start-up.
void CustomMapPlayService::Stop(GameContext&) {
    Core::MapEditorShellHooks::SetReturnHandlers = nullptr;
    Core::MapEditorShellHooks::NotifyMainMenuLoaded = nullptr;
    Core::MatchShellHooks::EndCustomMapSession = nullptr;
    MapEditorReturnBridge::ResetStatics();
    Gameplay::MapEditor::MapTestPlayBootstrap::ResetStatics();
}

}  // namespace Hobnook::App
