#pragma once

#include <functional>

namespace Platform::Engine {
class GameObject;
}

namespace HN::UI::Screens {

// Moves the player between the main menu, the user-map catalog and the map
// editor, all of which open inside the "MainMenu" scene. From a gameplay
// scene a request is left pending and the main menu loaded; the menu
// scene's start consumes it. Main thread only.
//
// The editor itself is reached through two seams that the app root fills:
// the launcher (the editor host's launch from the map-flow state) and the
// HUD attach (the editor HUD's attach on that host). An unset launcher
// leaves the catalog up and says so; an unset HUD attach launches the host
// alone.
class MapEditorNavigation {
public:
    using EditorLauncher = std::function<Platform::Engine::GameObject*()>;
    using HudAttach = std::function<void(Platform::Engine::GameObject& host)>;

    static constexpr const char* NoLauncherWarning =
        "[MapEditorNavigation] No map editor host installed; the editor cannot open";
    static constexpr const char* LauncherFailedWarning = "[MapEditorNavigation] The map editor did not start: ";

    // The next main-menu scene start opens the catalog / reopens the editor.
    static inline bool PendingOpenCreateMapList = false;
    static inline bool PendingOpenEditor = false;
    // Runs instead of loading the main menu when the editor is left for the
    // catalog; nothing in the game sets it.
    static inline std::function<void()> MainMenuNavigationOverride;

    static void SetEditorLauncher(EditorLauncher launcher);
    static void SetHudAttach(HudAttach attach);
    static bool HasEditorLauncher();

    // Builds the catalog under the UI manager and shows it as the screen.
    static void OpenCreateMapList();
    // Opens the editor here, or through the main menu from a gameplay scene.
    static void OpenMapEditor();
    // The editor's way back: ends the editor session, destroys the host and
    // HUD when given, and returns to the catalog through the main menu.
    static void LeaveEditorForCatalog(Platform::Engine::GameObject* editorHost,
                                      Platform::Engine::GameObject* editorHud);

    // Reads and clears a pending request (the main-menu scene start).
    static bool ConsumePendingOpenCreateMapList();
    static bool ConsumePendingOpenEditor();

    // The pending flags and the override; the installed seams stay.
    static void ResetStatics();

private:
    static void OpenMapEditorThroughMainMenu();
    static void LaunchEditorHere();

    static inline EditorLauncher _launcher;
    static inline HudAttach _hudAttach;
};

}  // namespace HN::UI::Screens
