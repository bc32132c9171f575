#pragma once

#include "ui/screens/maps/catalog/ICatalogPlayCommerce.h"

namespace Hobnook::App {

// The catalog's shop and map ad pass over the game's own: the ads manager's
// server switch and feature flag, the server's map-pass settings, the
// watch-ad flow with the map-pass placement, and the store popup.
class CatalogPlayCommerce : public HN::UI::Screens::ICatalogPlayCommerce {
public:
    static constexpr const char* Placement = "ugc_map_ad_pass";

    bool AreAdsEnabled() const override;
    bool IsMapAdPassEnabled() const override;
    std::int32_t MapAdPassSeconds() const override;
    Platform::Async::Task<AdPassWatch> WatchMapAdPassAsync(std::string mapId,
                                                           std::function<void()> onLoadingStart,
                                                           std::function<void()> onLoadingEnd) override;
    bool OpenShop(int tab) override;
};

}  // namespace Hobnook::App
