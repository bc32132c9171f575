/*
 * Answers the map catalog's questions about ads and passes from static ad settings, runs the
 * rewarded ad for a map pass, and opens the shop popup. It keeps no state of its own, so a changed
 * setting shows at the next call.
 */
#include "app/services/CatalogPlayCommerce.h"

#include <utility>

#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"
#include "ads/rules/ServerAdsFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::App {

using Platform::Async::Task;

bool CatalogPlayCommerce::AreAdsEnabled() const {
    return Ads::AdsManager::AreAdsEnabledByServer() && Ads::AdsManager::UseAdsFeature;
}

bool CatalogPlayCommerce::IsMapAdPassEnabled() const {
    return Config::ServerAdsFlags::MapAdPassEnabled();
}

std::int32_t CatalogPlayCommerce::MapAdPassSeconds() const {
    return Config::ServerAdsFlags::MapAdPassSeconds();
}

// A coroutine: the map id and callbacks are taken by value and moved into the request, so the
// caller's own objects need not outlive the wait.
Task<CatalogPlayCommerce::AdPassWatch> CatalogPlayCommerce::WatchMapAdPassAsync(
    std::string mapId, std::function<void()> onLoadingStart, std::function<void()> onLoadingEnd) {
    Ads::WatchAdRequest request;
    request.onLoadingStart = std::move(onLoadingStart);
    request.onLoadingEnd = std::move(onLoadingEnd);
    request.placementId = Placement;
    request.mapId = std::move(mapId);
    const Ads::RewardedAdResult result = co_await Ads::WatchAdFlow::TryWatchAdWithResult(std::move(request));
    AdPassWatch watch;
    // An ad that was shown but whose claim did not succeed grants nothing. The expiry is copied
    // either way, so read Granted first.
    watch.Granted = result.Shown && result.ClaimResolution == Ads::RewardClaimResolution::Succeeded;
    watch.ExpiresAtUtc = result.MapPassExpiresAt;
    co_return watch;
}

// Returns false when there is no popup root or the popup could not be built, and true once it is
// pushed.
bool CatalogPlayCommerce::OpenShop(int tab) {
    Platform::UI::Canvas::RectTransform* root = HN::UI::UIManager::Instance().PopupRoot();
    if (root == nullptr) {
        return false;
    }
    Platform::Engine::GameObject* built = HN::UI::Screens::ShopPopup::Build(*root);
    HN::UI::Screens::ShopPopup* shop =
        built != nullptr ? built->GetComponent<HN::UI::Screens::ShopPopup>() : nullptr;
    // Covers two cases: nothing was built, or the built object lacks the popup component. Only the
    // second leaves an object to destroy.
    if (shop == nullptr) {
        if (built != nullptr) {
            Platform::Engine::Object::Destroy(built);
        }
        return false;
    }
    // The tab is chosen before the push, so the popup opens on it.
    shop->SelectTab(tab);
    HN::UI::UIManager::Instance().PushPopup(shop, 0);
    return true;
}

}  // namespace Hobnook::App
