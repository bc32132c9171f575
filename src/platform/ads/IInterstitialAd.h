/*
 * Declares an ad object that is loaded, checked for readiness, shown and destroyed, and that
 * reports its progress through one listener of separate callbacks.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace Platform::Ads {

struct InterstitialListener {
    std::function<void(const AdInfo&)> loaded;
    // The error may be absent, so a handler must cope with a failure that carries no details.
    std::function<void(const std::optional<AdError>&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const std::string& error)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> closed;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void SetListener(InterstitialListener listener) = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    // May throw.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

}  // namespace Platform::Ads
