#pragma once

namespace Hobnook::Core {

// Joins the "MainMenu" scene's start to the map catalog's navigation: the
// start opens the catalog or the editor left pending by a scene change, and
// reopens the editor after a test play. Main thread only.
class MapCatalogShellWiring {
public:
    static void Install();
    // Empties only the slots Install filled.
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace Hobnook::Core
