#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// What the catalog's play flow needs of the shop and of rewarded ads: the
// map ad pass (whether it is offered, how long it lasts, watching the ad)
// and opening the shop on a currency's tab. The app installs the real shop
// and ads behind it; without one the pass is never offered.
class ICatalogPlayCommerce {
public:
    struct AdPassWatch {
        // The ad was shown and its reward claim succeeded.
        bool Granted = false;
        // The pass end the claim named; 0 when it named none.
        std::int64_t ExpiresAtUtc = 0;
    };

    virtual ~ICatalogPlayCommerce() = default;

    // The server enables ads and the ads feature is on.
    virtual bool AreAdsEnabled() const = 0;
    // The server's map-pass switch.
    virtual bool IsMapAdPassEnabled() const = 0;
    // The server's pass length in seconds.
    virtual std::int32_t MapAdPassSeconds() const = 0;
    // Shows the rewarded ad for the map's pass; the callbacks bracket the loading step.
    virtual Platform::Async::Task<AdPassWatch> WatchMapAdPassAsync(std::string mapId,
                                                                   std::function<void()> onLoadingStart,
                                                                   std::function<void()> onLoadingEnd) = 0;
    // Builds the shop on the tab (0 coins, 1 gems) and shows it; false when no shop could be built.
    virtual bool OpenShop(int tab) = 0;
};

}  // namespace HN::UI::Screens
