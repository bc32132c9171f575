#include "app/services/MapCatalogWiring.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/CatalogPlayCommerce.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/GameObject.h"
#include "scenes/MapCatalogShellWiring.h"
#include "ui/screens/lobby/LobbyCustomMapHooks.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::App {

using HN::UI::Screens::CreateMapListScreen;
using HN::UI::Screens::LobbyCustomMapHooks;
using HN::UI::Screens::MapEditorNavigation;

namespace {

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
    Core::MapCatalogShellWiring::Install();
    // The catalog's Play reaches the store and the map ad pass through the game's own.
    CreateMapListScreen::SetPlayCommerce(std::make_shared<CatalogPlayCommerce>());
    // The editor opens on whatever the map-flow record holds: the catalog
    // begins that record (a new map, a draft) before it asks for the editor.
    // The HUD attach joins once the editor's on-screen layer is in the game.
    MapEditorNavigation::SetEditorLauncher([]() -> Platform::Engine::GameObject* {
        return &Gameplay::MapEditor::MapEditorHost::Launch()->GetGameObject();
    });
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
    CreateMapListScreen::SetPlayCommerce(nullptr);
    CreateMapListScreen::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled() && LobbyCustomMapHooks::IsInstalled();
}

}  // namespace Hobnook::App
