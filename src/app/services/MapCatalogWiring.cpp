#include "app/services/MapCatalogWiring.h"

#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/GameObject.h"
#include "scenes/MapCatalogShellWiring.h"
#include "ui/screens/maps/CreatorPulsePopup.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::App {

using HN::UI::Screens::CreateMapListScreen;
using HN::UI::Screens::CreatorPulsePopup;
using HN::UI::Screens::MapEditorNavigation;

void MapCatalogWiring::Install() {
    CreateMapListScreen::RegisterBuilder();
    // The catalog's "Analytics" button opens it; the console's "ui.open" reaches it too.
    CreatorPulsePopup::RegisterBuilder();
    Core::MapCatalogShellWiring::Install();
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
    CreateMapListScreen::ResetStatics();
    CreatorPulsePopup::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           HN::UI::HNUIScreenRegistry::Has(CreatorPulsePopup::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled();
}

}  // namespace Hobnook::App
