#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/IInterstitialAd.h"
#include "platform/ads/IRewardedAd.h"

namespace Platform::Ads {

// The ad-mediation SDK as the game uses it: start-up with success and
// failure events, the consent flag, ad objects per unit id and impression
// revenue. Handler ids are never 0.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    virtual void Init(const std::string& appKey, const std::optional<std::string>& userId) = 0;
    virtual std::uint64_t AddInitSucceededHandler(std::function<void()> handler) = 0;
    virtual std::uint64_t AddInitFailedHandler(std::function<void(const std::string& error)> handler) = 0;
    virtual void RemoveHandler(std::uint64_t id) = 0;

    // Personalised-ads consent.
    virtual void SetConsent(bool personalised) = 0;

    virtual std::shared_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

    virtual std::uint64_t AddImpressionHandler(std::function<void(const ImpressionData&)> handler) = 0;
};

}  // namespace Platform::Ads
