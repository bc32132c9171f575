#include "app/services/MapCatalogWiring.h"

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
    // The editor's launch and its HUD attach are filled here once the map
    // editor host and its HUD join the game; until then "Create My Map"
    // keeps the catalog up and says the editor is unavailable.
}

void MapCatalogWiring::Uninstall() {
    Core::MapCatalogShellWiring::Uninstall();
    MapEditorNavigation::SetEditorLauncher(nullptr);
    MapEditorNavigation::SetHudAttach(nullptr);
    CreateMapListScreen::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled();
}

}  // namespace Hobnook::App
