/*
 * Lets gameplay leave for the editor or the main menu through registered callbacks, and tears down
 * a custom-map session by its id. Teardown first removes the scene objects that belong to the id,
 * and touches the shared map-flow state only if that id is still the current one, so ending an
 * older run does not wipe a newer one.
 */
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/UgcPlayerSpawnGate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::MapEditor {

using Maps::MapFlowSession;

void MapEditorReturnBridge::OpenEditorFromGameplay() {
    if (!OpenEditorHandler) {
        Platform::Engine::Log::Warning(MissingEditorHandlerWarning);
        return;
    }
    // A copy: the handler may register a new one while it runs.
    const std::function<void()> handler = OpenEditorHandler;
    handler();
}

void MapEditorReturnBridge::OpenMainMenuFromGameplay() {
    if (!OpenMainMenuHandler) {
        Platform::Engine::Log::Warning(MissingMainMenuHandlerWarning);
        return;
    }
    const std::function<void()> handler = OpenMainMenuHandler;
    handler();
}

void MapEditorReturnBridge::EndCustomMapSession(int sessionId) {
    MapTestPlayReturnHost::DestroySessionHost(sessionId);
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        for (UgcPlayerSpawnGate* gate : runtime->FindObjectsOfType<UgcPlayerSpawnGate>(true)) {
            if (gate->OwnerSessionId == sessionId && gate->IsAlive()) {
                gate->DestroyHost();
            }
        }
    }
    if (sessionId == MapFlowSession::SessionId()) {
        MapFlowSession::ClearAll();
        MapTestPlayBootstrap::ClearRuntimeClone();
        Maps::MapObjectCatalog::ReleaseCacheReferences();
    }
}

void MapEditorReturnBridge::NotifyMainMenuLoaded() {
    // With JSON still pending and no layout built, the run is kept, because its map has yet to be
    // applied. A run with an editor session to return to is kept too.
    if (MapFlowSession::IsCustomMapContext() && !MapFlowSession::HasReturnEditorSession() &&
        (MapFlowSession::UgcLayoutReady() || !MapFlowSession::HasSourceJson())) {
        EndCustomMapSession(MapFlowSession::SessionId());
    }
    // Asked again because ending the session above can clear the context.
    if (!MapFlowSession::IsCustomMapContext()) {
        MapTestPlayBootstrap::ClearRuntimeClone();
    }
}

void MapEditorReturnBridge::ResetStatics() {
    OpenEditorHandler = nullptr;
    OpenMainMenuHandler = nullptr;
}

}  // namespace Hobnook::Gameplay::MapEditor
