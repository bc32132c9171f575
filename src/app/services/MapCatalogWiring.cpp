#include "app/services/MapCatalogWiring.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/CatalogPlayCommerce.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "scenes/MapCatalogShellWiring.h"
#include "ui/screens/lobby/LobbyCustomMapHooks.h"
#include "ui/screens/maps/CreatorPulsePopup.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::App {

using HN::UI::Screens::CreateMapListScreen;
using HN::UI::Screens::CreatorPulsePopup;
using HN::UI::Screens::LobbyCustomMapHooks;
using HN::UI::Screens::MapEditorHud;
using HN::UI::Screens::MapEditorNavigation;

namespace {

// The editor's on-screen layer over the host the launcher made. A HUD that
// cannot be built leaves the player no way out of the editor, so the
// editor is closed again and the catalog comes back.
void AttachEditorHud(Platform::Engine::GameObject& hostObject) {
    Gameplay::MapEditor::MapEditorHost* host = hostObject.GetComponent<Gameplay::MapEditor::MapEditorHost>();
    if (host == nullptr) {
        Platform::Engine::Log::Warning("[MapCatalogWiring] The editor started without its host; no HUD attached");
        return;
    }
    try {
        (void)MapEditorHud::Attach(*host);
    } catch (const std::exception& error) {
        Platform::Engine::Log::Error(std::string("[MapCatalogWiring] The map editor HUD did not build: ") +
                                     error.what());
        MapEditorNavigation::LeaveEditorForCatalog(&hostObject, nullptr);
    }
}

// A room's map starts by id: free of any price of its own (the host's right
// was checked when the room agreed on it), with the room's grant and the
// payload this member verified.
Platform::Async::Task<std::optional<std::string>> PlayRoomMapByIdAsync(LobbyCustomMapHooks::PlayRequest request) {
    MapEditorNavigation::PlayByIdRequest play;
    play.mapId = std::move(request.mapId);
    play.title = std::move(request.title);
    play.creatorName = std::move(request.creatorText);
    play.cancelProbe = std::move(request.cancelled);
    play.roomGrant = std::move(request.grant);
    play.verifiedRoomJson = std::move(request.verifiedJson);
    const std::string error = co_await MapEditorNavigation::PlayCustomMapByIdAsync(std::move(play));
    co_return error.empty() ? std::nullopt : std::optional<std::string>(error);
}

}  // namespace

void MapCatalogWiring::Install() {
    CreateMapListScreen::RegisterBuilder();
    // The catalog's "Analytics" button opens it; the console's "ui.open" reaches it too.
    CreatorPulsePopup::RegisterBuilder();
    Core::MapCatalogShellWiring::Install();
    // The catalog's Play reaches the store and the map ad pass through the game's own.
    CreateMapListScreen::SetPlayCommerce(std::make_shared<CatalogPlayCommerce>());
    // The editor opens on whatever the map-flow record holds: the catalog
    // begins that record (a new map, a draft) before it asks for the editor.
    MapEditorNavigation::SetEditorLauncher([]() -> Platform::Engine::GameObject* {
        return &Gameplay::MapEditor::MapEditorHost::Launch()->GetGameObject();
    });
    MapEditorNavigation::SetHudAttach(&AttachEditorHud);
    // The lobby asks the catalog whether the player may host a room's map, and starts a room's map by id.
    LobbyCustomMapHooks::Install(
        [](std::string mapId, std::function<bool()> cancelled) {
            return MapEditorNavigation::VerifyCurrentUserMayHostMapAsync(std::move(mapId), std::move(cancelled));
        },
        &PlayRoomMapByIdAsync);
}

void MapCatalogWiring::Uninstall() {
    LobbyCustomMapHooks::ResetStatics();
    Core::MapCatalogShellWiring::Uninstall();
    MapEditorNavigation::SetEditorLauncher(nullptr);
    MapEditorNavigation::SetHudAttach(nullptr);
    MapEditorHud::ResetStatics();
    CreateMapListScreen::SetPlayCommerce(nullptr);
    CreateMapListScreen::ResetStatics();
    CreatorPulsePopup::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           HN::UI::HNUIScreenRegistry::Has(CreatorPulsePopup::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled() && LobbyCustomMapHooks::IsInstalled() &&
           MapEditorNavigation::HasEditorLauncher();
}

}  // namespace Hobnook::App
