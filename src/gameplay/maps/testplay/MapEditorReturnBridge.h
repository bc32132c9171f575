#pragma once

#include <functional>

namespace Hobnook::Gameplay::MapEditor {

// The two ways out of a gameplay scene that gameplay code may take without
// knowing the screens: into the map editor or to the main menu. The main
// menu's bootstrap registers both handlers; the editor navigation may
// replace the editor handler each time it opens the editor. Also ends a
// custom-map session cleanly. Main thread only.
class MapEditorReturnBridge {
public:
    static constexpr const char* MissingEditorHandlerWarning =
        "[MapEditorReturnBridge] OpenEditorHandler not registered (UI not loaded).";
    static constexpr const char* MissingMainMenuHandlerWarning =
        "[MapEditorReturnBridge] OpenMainMenuHandler not registered.";

    static inline std::function<void()> OpenEditorHandler;
    static inline std::function<void()> OpenMainMenuHandler;

    // Runs the handler, or warns and leaves the player where they are.
    static void OpenEditorFromGameplay();
    static void OpenMainMenuFromGameplay();

    // Removes the session's return hosts and spawn gates; when it is the
    // current session, also clears the whole map-flow state, the runtime
    // level config and the catalog's cache.
    static void EndCustomMapSession(int sessionId);

    // A custom-map run that has built its layout (or has nothing pending)
    // ends here; one still on its way to the gym is left alone.
    static void NotifyMainMenuLoaded();

    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::MapEditor
