#pragma once

namespace HN::UI::Screens {

// The collection popups by name, for the screens that open them through the
// registry (the main menu's collection button, the match's card widget).
class CollectionScreens {
public:
    // Registers "CollectionPopup", "AchievementDetailPopup", "CardPreviewPopup"
    // and "UnlockCelebrationPopup".
    static void RegisterBuilders();
    // The start-up reset: no celebration waiting.
    static void ResetStatics();
};

}  // namespace HN::UI::Screens
