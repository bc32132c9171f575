#pragma once

#include <cstdint>
#include <string>

namespace HN::UI::Screens {

// When the main menu's rewarded gem offer shows, what it reads and whether it takes a press.
class GemAdOfferRules {
public:
    // Shown only while the server has ads on and pays the generic reward in gems, some of them.
    static bool IsVisible(bool adsEnabledByServer, bool genericRewardIsGem, std::int32_t rewardGemAmount) {
        return adsEnabledByServer && genericRewardIsGem && rewardGemAmount > 0;
    }
    static std::string AmountText(std::int32_t rewardGemAmount) { return "+" + std::to_string(rewardGemAmount); }
    // One attempt at a time, and none while the rewarded cooldown runs.
    static bool IsPressable(bool attemptInFlight, bool onCooldown) { return !attemptInFlight && !onCooldown; }
};

}  // namespace HN::UI::Screens
