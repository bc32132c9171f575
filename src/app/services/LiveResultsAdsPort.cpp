/*
 * Adapter between the results screens' ads interface and the ads code. It keeps no state: each
 * call goes straight to the ads manager, the result flow or the watch-ad flow, and the rewarded
 * result is copied into the screens' own type.
 */
#include "app/services/LiveResultsAdsPort.h"

#include <utility>

#include "ads/flow/ResultFlowService.h"
#include "ads/flow/WatchAdFlow.h"
#include "ads/manager/AdsManager.h"

namespace Hobnook::App {

namespace Screens = HN::UI::Screens;

bool LiveResultsAdsPort::HasManager() const {
    return Ads::AdsManager::Existing() != nullptr;
}

void LiveResultsAdsPort::AcknowledgeInterstitialReturnFromUserInput() {
    // Without a manager there is nothing to acknowledge and the call does nothing.
    if (Ads::AdsManager* ads = Ads::AdsManager::Existing()) {
        ads->AcknowledgeInterstitialReturnFromUserInput();
    }
}

Platform::Async::Task<bool> LiveResultsAdsPort::TryShowLevelCompleteInterstitial(const std::string& surface) {
    // An empty surface name is reported as the team surface.
    return Ads::ResultFlowService::TryShowLevelCompleteInterstitial(
        surface.empty() ? std::string(Ads::ResultFlowService::SurfaceTeam) : surface);
}

void LiveResultsAdsPort::SkipInterstitialOnce() {
    // Sets the flow service's static flag, which shares this method's name.
    Ads::ResultFlowService::SkipInterstitialOnce = true;
}

bool LiveResultsAdsPort::AreAdsEnabledByServer() const {
    return Ads::AdsManager::AreAdsEnabledByServer();
}

Platform::Async::Task<Screens::MatchBonusAdResult> LiveResultsAdsPort::WatchMatchBonusAd(
    const std::string& placement, bool cooldownBypass, std::function<void()> loadingStart,
    std::function<void()> loadingEnd) {
    // The request holds all the flow needs before the co_await, so the placement reference is not
    // read after resuming.
    Ads::WatchAdRequest request;
    request.onLoadingStart = std::move(loadingStart);
    request.onLoadingEnd = std::move(loadingEnd);
    request.placementId = placement;
    request.matchBonus = true;
    request.bypassCooldown = cooldownBypass;
    const Ads::RewardedAdResult result = co_await Ads::WatchAdFlow::TryWatchAdWithResult(std::move(request));
    Screens::MatchBonusAdResult bonus;
    bonus.shown = result.Shown;
    // The resolution crosses by number, so both enums must keep matching values.
    bonus.claimResolution =
        static_cast<Screens::RewardClaimResolution>(static_cast<std::int32_t>(result.ClaimResolution));
    bonus.matchBonusCoins = result.MatchBonusCoins;
    bonus.matchBonusGems = result.MatchBonusGems;
    co_return bonus;
}

}  // namespace Hobnook::App
