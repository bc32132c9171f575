#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// Small pure answers of the main menu: the name it shows, whether a late
// wallet refresh may touch the labels, and the rate prompt's poll.
class MainMenuRules {
public:
    static constexpr float RatePollStepSeconds = 0.5f;
    static constexpr float RatePollLimitSeconds = 30.0f;
    static constexpr float ToastSeconds = 2.5f;
    static constexpr float LobbyToastSeconds = 3.0f;

    // The signed-in user's name; when empty the saved one, where "null" counts as empty.
    static std::string DisplayUserName(std::string_view signedInName, std::string_view savedName);
    static bool ShouldApplyWalletUiRefresh(int requestGen, int currentGen, bool componentAlive,
                                           bool isActiveAndEnabled) {
        return componentAlive && isActiveAndEnabled && requestGen == currentGen;
    }
    // The poll has waited its full time behind other popups.
    static bool RatePollTimedOut(float waitedSeconds) { return waitedSeconds >= RatePollLimitSeconds; }
};

}  // namespace HN::UI::Screens
