#pragma once

namespace HN::UI::Screens {

// The progression popups by name, for the screens and the console that open them through the registry.
class ProgressionScreens {
public:
    // Registers "RateMePopup" (the main menu's rate prompt builds it so),
    // "DailyMissionPopup" and "ReferralPopup" (the main menu's mission and
    // referral buttons).
    static void RegisterBuilders();
    // The start-up reset: the tutorial popup's completion handler goes, the
    // mission claim flag clears and the referral card's clipboard goes.
    static void ResetStatics();
};

}  // namespace HN::UI::Screens
