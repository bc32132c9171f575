#pragma once

#include <functional>
#include <string>

#include "ui/screens/results/ResultsAdsPort.h"

namespace Hobnook::App {

// The results screens' ads as the running game has them: the level-complete interstitial
// through the results flow service, the match bonus through the watch-ad flow, and the ads
// manager for the rest. Installed by the ads service for the run.
class LiveResultsAdsPort final : public HN::UI::Screens::ResultsAdsPort {
public:
    bool HasManager() const override;
    void AcknowledgeInterstitialReturnFromUserInput() override;
    Platform::Async::Task<bool> TryShowLevelCompleteInterstitial(const std::string& surface) override;
    void SkipInterstitialOnce() override;
    bool AreAdsEnabledByServer() const override;
    Platform::Async::Task<HN::UI::Screens::MatchBonusAdResult> WatchMatchBonusAd(
        const std::string& placement, bool cooldownBypass, std::function<void()> loadingStart,
        std::function<void()> loadingEnd) override;
};

}  // namespace Hobnook::App
