#pragma once

#include <functional>

namespace Hobnook::Core {

// The map editor's return bridge and navigation, as the main menu sees
// them: slots the editor's owners install at start-up. An empty slot reads
// as "nothing pending" and does nothing. Main thread only.
struct MapEditorShellHooks {
    // Installs the bridge's handlers for opening the editor and going back to the main menu.
    static inline std::function<void(std::function<void()> openEditor, std::function<void()> openMainMenu)>
        SetReturnHandlers;
    // Ends a finished or abandoned custom-map run once the menu is back.
    static inline std::function<void()> NotifyMainMenuLoaded;
    static inline std::function<void()> OpenMapEditor;
    static inline std::function<void()> OpenCreateMapList;
    // Reads and clears the request to open the user-map list (or the editor) once the menu shows.
    static inline std::function<bool()> ConsumePendingOpenCreateMapList;
    static inline std::function<bool()> ConsumePendingOpenEditor;

    static void Clear() {
        SetReturnHandlers = nullptr;
        NotifyMainMenuLoaded = nullptr;
        OpenMapEditor = nullptr;
        OpenCreateMapList = nullptr;
        ConsumePendingOpenCreateMapList = nullptr;
        ConsumePendingOpenEditor = nullptr;
    }
};

}  // namespace Hobnook::Core
