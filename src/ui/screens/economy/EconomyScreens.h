#pragma once

namespace HN::UI::Screens {

// The economy popups by name, for screens that open them through the registry
// (the referral popup opens the daily calendar so).
class EconomyScreens {
public:
    // Registers "BuyLevelPopup", "BeginnerBundlePopup" and "DailyRewardPopup".
    static void RegisterBuilders();
    // The start-up reset of the calendar's process-wide claim flag.
    static void ResetStatics();
};

}  // namespace HN::UI::Screens
