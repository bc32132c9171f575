#pragma once

namespace HN::UI::Screens {

// The progression popups by name, for the screens and the console that open them through the registry.
class ProgressionScreens {
public:
    // Registers "RateMePopup" (the main menu's rate prompt builds it so).
    static void RegisterBuilders();
    // The start-up reset: the tutorial popup's completion handler goes.
    static void ResetStatics();
};

}  // namespace HN::UI::Screens
