#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace Hobnook::Ads {

class AdsManager;

// Decides, when the player leaves a results screen with Next, whether a level-complete
// interstitial shows first; reports the decision to the ads funnel and analytics; shows the ad
// and waits for its close. Every road but an unconfirmed interstitial lets the player leave.
// Main thread only.
class ResultFlowService {
public:
    static constexpr const char* SurfaceTeam = "game_over_team";
    static constexpr const char* SurfacePvp = "game_over_pvp";

    // True when the screen may leave now; false while a shown interstitial's close is unconfirmed
    // (the next call then waits for that same ad).
    static Platform::Async::Task<bool> TryShowLevelCompleteInterstitial(std::string surface = SurfaceTeam);
    static Platform::Async::Task<bool> FinishInterstitialAsync(AdsManager& ads);

    // Set after the match-bonus rewarded ad: the next decision skips with "rewarded_shown".
    static inline bool SkipInterstitialOnce = false;
    static inline std::function<bool()> IsTestingModeProvider;
    static bool IsTestingMode() { return IsTestingModeProvider && IsTestingModeProvider(); }
    static bool AreAdsEnabled();
    static void TrackEligibility(const std::string& sessionId, const std::string& surface,
                                 const std::string& skipReason, int spacingN, int skipsRemaining,
                                 bool wasPreloaded);
    static void ResetStatics() {
        SkipInterstitialOnce = false;
        IsTestingModeProvider = nullptr;
    }

private:
    static Platform::Async::Task<bool> Decide(std::string surface);
};

}  // namespace Hobnook::Ads
