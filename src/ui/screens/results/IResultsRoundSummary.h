#pragma once

#include <functional>
#include <string>

namespace HN::UI::Screens {

// What the results scene needs of the round summary popup (built by name,
// "RoundSummaryPopup"): the popup's component implements this.
class IResultsRoundSummary {
public:
    virtual ~IResultsRoundSummary() = default;
    virtual void ShowSummary(const std::string& dayLabel, int score, int delivered, int failed, float progress01,
                             int stars, const std::string& mvpName, const std::string& mvpPortrait) = 0;
    virtual void SetCurrentLevelText(int round) = 0;
    // Runs handler on Next (once per press).
    virtual void SubscribeNextPressed(std::function<void()> handler) = 0;
};

}  // namespace HN::UI::Screens
