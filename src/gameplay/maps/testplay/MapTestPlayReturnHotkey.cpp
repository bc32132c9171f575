/*
 * Takes the player out of a test play or custom-map match, either on Escape or when other code
 * calls the static exit. The exit tears down the run first and picks the screen last, from the
 * session state that the teardown leaves behind.
 */
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"

namespace Hobnook::Gameplay::MapEditor {

using Maps::MapFlowSession;

void MapTestPlayReturnHotkey::ReturnToEditor() {
    // Makes a second call harmless once the state is cleared and no editor session waits.
    if (!MapFlowSession::IsCustomMapContext() && !MapFlowSession::HasReturnEditorSession()) {
        return;
    }
    // Only a peer whose round is initialised as server may abort the match; the others skip this
    // and just leave.
    if (Kitchen::RoundController* round = Kitchen::RoundController::Instance();
        round != nullptr && round->IsServerInitialized()) {
        round->AbortMatchForLocalStop();
    }
    MapTestPlaySceneApplier::DestroyAllApplierHosts();
    MapFlowSession::ClearCustomMapState();
    if (MapFlowSession::HasReturnEditorSession() && !MapFlowSession::IsEditorSession()) {
        MapFlowSession::RestoreEditorAfterTestPlay();
    } else if (MapFlowSession::IsCustomMapContext()) {
        MapFlowSession::ClearAll();
    }
    MapTestPlayReturnHost::DestroyHost();
    // Asked after the restore above, not before it: a test play has become an editor session again
    // by now, while a catalog run has been cleared and goes to the main menu.
    if (MapFlowSession::IsEditorSession()) {
        MapEditorReturnBridge::OpenEditorFromGameplay();
    } else {
        MapEditorReturnBridge::OpenMainMenuFromGameplay();
    }
}

void MapTestPlayReturnHotkey::Update() {
    const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
    if (keyboard != nullptr && (*keyboard)[Platform::Input::Key::Escape].WasPressedThisFrame()) {
        ReturnToEditor();
    }
}

}  // namespace Hobnook::Gameplay::MapEditor
