/*
 * Fills the slots through which the main menu reaches the catalog and the editor. The slots are
 * statics, so the wiring lasts until Uninstall or MapEditorShellHooks::Clear empties them.
 */
#include "scenes/MapCatalogShellWiring.h"

#include "scenes/MapEditorShellHooks.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

namespace Hobnook::Core {

using HN::UI::Screens::MapEditorNavigation;

void MapCatalogShellWiring::Install() {
    MapEditorShellHooks::OpenCreateMapList = &MapEditorNavigation::OpenCreateMapList;
    MapEditorShellHooks::OpenMapEditor = &MapEditorNavigation::OpenMapEditor;
    MapEditorShellHooks::ConsumePendingOpenCreateMapList = &MapEditorNavigation::ConsumePendingOpenCreateMapList;
    MapEditorShellHooks::ConsumePendingOpenEditor = &MapEditorNavigation::ConsumePendingOpenEditor;
}

void MapCatalogShellWiring::Uninstall() {
    MapEditorShellHooks::OpenCreateMapList = nullptr;
    MapEditorShellHooks::OpenMapEditor = nullptr;
    MapEditorShellHooks::ConsumePendingOpenCreateMapList = nullptr;
    MapEditorShellHooks::ConsumePendingOpenEditor = nullptr;
}

// Looks at the two create-list slots alone, whoever filled them; the editor's slots don't affect
// the answer.
bool MapCatalogShellWiring::IsInstalled() {
    return static_cast<bool>(MapEditorShellHooks::OpenCreateMapList) &&
           static_cast<bool>(MapEditorShellHooks::ConsumePendingOpenCreateMapList);
}

}  // namespace Hobnook::Core
