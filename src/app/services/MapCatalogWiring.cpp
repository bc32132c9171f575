#include "app/services/MapCatalogWiring.h"

#include <memory>

#include "app/services/CatalogPlayCommerce.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/GameObject.h"
#include "scenes/MapCatalogShellWiring.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::App {

using HN::UI::Screens::CreateMapListScreen;
using HN::UI::Screens::MapEditorNavigation;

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
}

void MapCatalogWiring::Uninstall() {
    Core::MapCatalogShellWiring::Uninstall();
    MapEditorNavigation::SetEditorLauncher(nullptr);
    MapEditorNavigation::SetHudAttach(nullptr);
    CreateMapListScreen::SetPlayCommerce(nullptr);
    CreateMapListScreen::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled();
}

}  // namespace Hobnook::App
