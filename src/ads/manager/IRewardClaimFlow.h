#pragma once

#include <optional>
#include <string>

#include "ads/manager/RewardedAdResult.h"
#include "platform/async/Task.h"

namespace Hobnook::Ads {

// What the reward of one shown rewarded ad is claimed for.
struct RewardedClaimRequest {
    std::string claimId;
    std::optional<std::string> skinId;
    std::optional<std::string> mapId;
    bool matchBonus = false;
    std::int64_t displayedAtUtc = 0;
};

// The server side of a rewarded reward: the ads manager hands it every earned reward and asks
// it for recovery passes. It persists the claim before any request and settles the wallet.
class IRewardClaimFlow {
public:
    virtual ~IRewardClaimFlow() = default;

    // Started on the SDK's reward event (on the main thread); must only start its work.
    virtual Platform::Async::Task<RewardedAdResult> ClaimRewardedAsync(RewardedClaimRequest request) = 0;
    // One pass over a claim left by a crash or a lost close.
    virtual Platform::Async::Task<void> RecoverPendingAsync() = 0;
    // Whether a stored claim must be settled before another rewarded ad may show.
    virtual bool HasBlockingPendingClaim() const = 0;
    virtual void OnAppBackgrounded() = 0;
    virtual void OnAppResumed() = 0;
};

}  // namespace Hobnook::Ads
