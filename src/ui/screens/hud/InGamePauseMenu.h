#pragma once

namespace HN::UI::Screens {

// Opens the settings popup with the in-game exit row when the touch HUD's
// pause button is pressed. Leaves the game's time scale alone: a match goes
// on for the other players. Static; main thread only.
class InGamePauseMenu {
public:
    // After the first scene; safe to run again (the handler is replaced).
    static void Hook();
    static void Unhook();
    static bool IsHooked();

    static void OnPauseRequested();
};

}  // namespace HN::UI::Screens
