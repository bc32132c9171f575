#pragma once

namespace HN::UI::Screens {

// The match HUD's entries in the screen registry ("GameHudScreen",
// "OrderViewWidget") and the vignette's shader. Called once at start-up,
// with the other screen areas' registrations.
class GameHudScreens {
public:
    static void Register();
};

}  // namespace HN::UI::Screens
