#include "app/services/MapCatalogWiring.h"

#include <exception>
#include <string>

#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "scenes/MapCatalogShellWiring.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace Hobnook::App {

using HN::UI::Screens::CreateMapListScreen;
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

}  // namespace

void MapCatalogWiring::Install() {
    CreateMapListScreen::RegisterBuilder();
    Core::MapCatalogShellWiring::Install();
    // The editor opens on whatever the map-flow record holds: the catalog
    // begins that record (a new map, a draft) before it asks for the editor.
    MapEditorNavigation::SetEditorLauncher([]() -> Platform::Engine::GameObject* {
        return &Gameplay::MapEditor::MapEditorHost::Launch()->GetGameObject();
    });
    MapEditorNavigation::SetHudAttach(&AttachEditorHud);
}

void MapCatalogWiring::Uninstall() {
    Core::MapCatalogShellWiring::Uninstall();
    MapEditorNavigation::SetEditorLauncher(nullptr);
    MapEditorNavigation::SetHudAttach(nullptr);
    MapEditorHud::ResetStatics();
    CreateMapListScreen::ResetStatics();
}

bool MapCatalogWiring::IsInstalled() {
    return HN::UI::HNUIScreenRegistry::Has(CreateMapListScreen::RegistryKey) &&
           Core::MapCatalogShellWiring::IsInstalled();
}

}  // namespace Hobnook::App
