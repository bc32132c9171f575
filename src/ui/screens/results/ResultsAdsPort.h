#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// How a rewarded advertisement's claim ended.
enum class RewardClaimResolution : std::int32_t { NotShown = 0, Indeterminate = 1, Succeeded = 2, Failed = 3 };

// What one match-bonus advertisement gave (counts never below 0).
struct MatchBonusAdResult {
    bool shown = false;
    RewardClaimResolution claimResolution = RewardClaimResolution::NotShown;
    std::int32_t matchBonusCoins = 0;
    std::int32_t matchBonusGems = 0;
};

// What the results screens ask of the ads: the level-complete interstitial
// before a leave, the watch-an-ad match bonus and whether ads are on. This
// base is the game without an ads service: it shows no advertisement, lets
// every leave go at once and offers no bonus. The ads service installs its
// own. Main thread only.
class ResultsAdsPort {
public:
    static constexpr const char* MatchBonusPlacement = "results_match_bonus";

    virtual ~ResultsAdsPort() = default;

    // The installed port, else the one without advertisements.
    static ResultsAdsPort& Current();
    // Null restores the one without advertisements; it must outlive its use.
    static void Install(ResultsAdsPort* port);

    // Whether an ads manager exists (the leave then tells it the player is back).
    virtual bool HasManager() const { return false; }
    // Retires an interstitial whose close was never reported.
    virtual void AcknowledgeInterstitialReturnFromUserInput() {}
    // True when the player may leave the results for surface; false while a
    // shown interstitial's close is unconfirmed.
    virtual Platform::Async::Task<bool> TryShowLevelCompleteInterstitial(const std::string& surface);
    // The next level-complete decision skips its interstitial.
    virtual void SkipInterstitialOnce() {}
    virtual bool AreAdsEnabledByServer() const { return false; }
    // One rewarded advertisement for the placement; loadingStart runs before
    // the ad loads and loadingEnd once after, when loading was started.
    virtual Platform::Async::Task<MatchBonusAdResult> WatchMatchBonusAd(const std::string& placement,
                                                                        bool cooldownBypass,
                                                                        std::function<void()> loadingStart,
                                                                        std::function<void()> loadingEnd);
};

}  // namespace HN::UI::Screens
