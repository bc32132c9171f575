#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/manager/RewardedAdResult.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Hobnook::Ads {

class AdsManager;

// What a screen hands the watch-ad flow: its callbacks, what the ad is watched for and where.
struct WatchAdRequest {
    std::function<void()> onLoadingStart;
    // Once per attempt that reached the loading step.
    std::function<void()> onLoadingEnd;
    // Absent: a toast of 3 s.
    std::function<void(const std::string&)> onToast;
    std::optional<std::string> skinId;
    Platform::Async::CancellationToken cancel;
    std::function<void()> onPresentationStart;
    std::optional<std::string> placementId;
    std::optional<std::string> mapId;
    bool matchBonus = false;
    bool bypassCooldown = false;
};

// The one entry of every screen that offers a reward for a rewarded ad. One attempt runs at a
// time across the game; it checks readiness and cooldown, asks the backend whether the reward
// can still be claimed (raced with the screen's cancellation), shows the ad through the ads
// manager and turns every refusal into one toast. Main thread only.
class WatchAdFlow {
public:
    static constexpr const char* NotReadyMessage = "Ad not ready. Please try again in a moment.";
    static constexpr const char* CooldownPrefix = "Reward ad cooldown: ";
    static constexpr const char* RewardUnavailableMessage =
        "Reward not available right now. Please try again later.";
    static constexpr const char* ShowFailedMessage = "Failed to show ad. Please try again.";
    static constexpr float ToastSeconds = 3.0f;

    // A failure of the probe or the show reaches the caller after the loading end and the latch
    // release.
    static Platform::Async::Task<RewardedAdResult> TryWatchAdWithResult(WatchAdRequest request);
    static Platform::Async::Task<bool> TryWatchAd(WatchAdRequest request);
    static bool IsInFlight() { return _inFlight; }
    static void ResetStatics() { _inFlight = false; }

private:
    static Platform::Async::Task<RewardedAdResult> Attempt(WatchAdRequest request, bool& loadingStarted);
    static Platform::Async::Task<bool> CanClaim(AdsManager& ads, const WatchAdRequest& request);
    static void Abandon(const Platform::Async::Task<bool>& probe);

    static inline bool _inFlight = false;
};

}  // namespace Hobnook::Ads
