#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace Platform::Ads {

// What a rewarded ad reports. Like the real mediation SDKs, the callbacks
// may come on an SDK thread: the game moves them to the main thread itself.
struct RewardedListener {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::optional<AdError>&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const std::string& error)> displayFailed;
    std::function<void(const std::optional<AdReward>&, const AdInfo&)> rewarded;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> closed;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void SetListener(RewardedListener listener) = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    // May throw, as the real SDK's show does.
    virtual void Show(const std::string& placement) = 0;
    virtual void Destroy() = 0;
};

}  // namespace Platform::Ads
