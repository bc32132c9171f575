#pragma once

namespace Hobnook::App {

// The map catalog's side of the composition root: its screen in the
// registry, the main-menu scene's catalog and editor navigation, and the
// editor launch the catalog's "Create My Map" and draft Edit go through.
class MapCatalogWiring {
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace Hobnook::App
