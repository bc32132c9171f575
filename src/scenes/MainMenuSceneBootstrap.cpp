/*
 * On start the level loader and the editor's return handlers are put in place before the menu goes
 * up, and the room notice and any pending editor navigation come after it. The map editor is
 * reached only through hooks that may be unset: an unset action does nothing, and an unset pending
 * check counts as nothing pending.
 */
#include "scenes/MainMenuSceneBootstrap.h"

#include <string>

#include "gameplay/maps/MapFlowSession.h"
#include "platform/engine/Log.h"
#include "scenes/LiveSceneBootstrapEnvironment.h"
#include "scenes/MapEditorShellHooks.h"
#include "scenes/MatchSceneLoaderWiring.h"

namespace Hobnook::Core {

namespace {

using Gameplay::Maps::MapFlowSession;

bool Consume(const std::function<bool()>& pending) {
    return pending ? pending() : false;
}

void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

void MainMenuSceneBootstrap::Start() {
    ISceneBootstrapEnvironment& environment = LiveSceneBootstrapEnvironment::Current();
    MatchSceneLoaderWiring::Wire();

    if (MapEditorShellHooks::SetReturnHandlers) {
        MapEditorShellHooks::SetReturnHandlers(
            [] { Run(MapEditorShellHooks::OpenMapEditor); },
            [] {
                // Looked up again because this handler can run long after Start has returned.
                ISceneBootstrapEnvironment& live = LiveSceneBootstrapEnvironment::Current();
                if (live.HasRouter()) {
                    (void)live.TryLoadMainMenu();
                } else {
                    (void)live.ShowMainMenu();
                }
            });
    }
    Run(MapEditorShellHooks::NotifyMainMenuLoaded);

    (void)environment.ShowMainMenu();

    environment.ConsumePendingDisconnectToast([&environment](const std::string& text) {
        if (text.empty()) {
            return;
        }
        environment.ShowToast(text, PendingToastSeconds);
        Platform::Engine::Log::Info("[MainMenuSceneBootstrap] product lobby pending toast: " + text);
    });

    // A pending map list wins over a pending editor: the return below leaves the editor's own
    // request unasked in this run.
    if (Consume(MapEditorShellHooks::ConsumePendingOpenCreateMapList)) {
        Run(MapEditorShellHooks::OpenCreateMapList);
        return;
    }
    const bool editorCurrent = MapFlowSession::IsEditorSession();
    const bool editorRemembered = MapFlowSession::HasReturnEditorSession();
    if (!editorCurrent && !editorRemembered) {
        return;
    }
    // A remembered session is restored only when no editor session is current, and before the
    // editor is opened, so the editor finds its session in place.
    if (editorRemembered && !editorCurrent) {
        MapFlowSession::RestoreEditorAfterTestPlay();
    }
    if (Consume(MapEditorShellHooks::ConsumePendingOpenEditor)) {
        Run(MapEditorShellHooks::OpenMapEditor);
    }
}

}  // namespace Hobnook::Core
