/*
 * Decides whether an interstitial is shown when a player leaves the results screen, and waits for
 * it to close. The public call wraps Decide, which either resumes an ad that is still pending or
 * opens a new funnel session, works out a skip reason and perhaps shows an ad. The resulting bool
 * says whether the player may leave, not whether an ad was shown. The ads manager can disappear
 * during a wait, so it is looked up again before it is used afterwards.
 */
#include "ads/flow/ResultFlowService.h"

#include <exception>
#include <memory>
#include <utility>

#include "ads/manager/AdsManager.h"
#include "ads/manager/InterstitialCompletion.h"
#include "ads/rules/AdsInterstitialFunnelPolicy.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Config::AdsInterstitialFunnelPolicy;
using Platform::Engine::Log;
using Telemetry::AdsFunnelContext;

constexpr const char* PacingSkipLog = "[ResultFlowService] Interstitial pacing skip for this passed level";

}  // namespace

bool ResultFlowService::AreAdsEnabled() {
    return AdsManager::AreAdsEnabledByServer();
}

void ResultFlowService::TrackEligibility(const std::string& sessionId, const std::string& surface,
                                         const std::string& skipReason, int spacingN, int skipsRemaining,
                                         bool wasPreloaded) {
    Telemetry::AnalyticsEvents::TrackInterstitialEligibilityChecked(
        AdsInterstitialFunnelPolicy::IsEligible(skipReason), skipReason, surface, sessionId, spacingN,
        skipsRemaining, wasPreloaded, Telemetry::AnalyticsEvents::PlayerCount(),
        Net::Session::LobbySessionIntent::LastMatchWasSolo);
}

Platform::Async::Task<bool> ResultFlowService::TryShowLevelCompleteInterstitial(std::string surface) {
    bool mayLeave = true;
    std::exception_ptr failure;
    try {
        mayLeave = co_await Decide(std::move(surface));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failure never holds the player on the results screen, unless an ad still covers it.
        Log::Warning("[ResultFlowService] Interstitial flow recovered: " +
                     Platform::Async::DetachedTask::Describe(failure));
        // Without a manager no ad can be pending, so the player may leave. With one pending the
        // answer is false, and the next attempt resumes that ad in Decide.
        const AdsManager* ads = AdsManager::Existing();
        mayLeave = ads == nullptr || !ads->HasPendingInterstitial();
    }
    co_return mayLeave;
}

Platform::Async::Task<bool> ResultFlowService::Decide(std::string surface) {
    // An ad left pending by an earlier attempt is waited for again, without a second funnel
    // session or eligibility event for the same ad.
    if (AdsManager* existing = AdsManager::Existing();
        existing != nullptr && existing->HasPendingInterstitial()) {
        co_return co_await FinishInterstitialAsync(*existing);
    }
    const std::string sessionId = AdsFunnelContext::BeginResultsLeave(surface);
    if (IsTestingMode()) {
        TrackEligibility(sessionId, surface, std::string(AdsInterstitialFunnelPolicy::SkipTestingMode), 0, 0,
                         false);
        AdsFunnelContext::MarkSkipped(AdsInterstitialFunnelPolicy::SkipTestingMode);
        Log::Info("[ResultFlowService] Testing mode active - skip interstitial");
        co_return true;
    }
    AdsManager* ads = AdsManager::Instance();
    // Read and cleared before the null check, so the flag is used up even without a manager.
    // Testing mode returns earlier and leaves it set for a later call.
    const bool rewardedShown = SkipInterstitialOnce;
    SkipInterstitialOnce = false;
    if (ads == nullptr) {
        AdsFunnelContext::MarkSkipped(AdsInterstitialFunnelPolicy::SkipAdsDisabled);
        co_return true;
    }
    const std::string reason(AdsInterstitialFunnelPolicy::ResolveSkipReason(
        false, AreAdsEnabled(), ads->PeekInterstitialEligible(), rewardedShown));
    // Tracked before the pacing call below, so the reported numbers are those the decision was
    // based on.
    TrackEligibility(sessionId, surface, reason, AdsManager::InterstitialSpacingLevels(),
                     ads->InterstitialSkipsRemaining(), ads->IsInterstitialAdReady());
    if (AdsInterstitialFunnelPolicy::IsEligible(reason)) {
        // This call also counts the level completion for the pacing, so it is no mere check. A
        // completion is counted here or in the pacing branch below, never in both; skips for
        // disabled ads or a shown rewarded ad don't count it.
        if (!ads->ShouldShowInterstitialOnLevelComplete()) {
            AdsFunnelContext::MarkSkipped(AdsInterstitialFunnelPolicy::SkipPacing);
            Log::Info(PacingSkipLog);
            co_return true;
        }
        // Every surface other than SurfacePvp is reported as "results_team".
        const char* placement = surface == SurfacePvp ? "results_pvp" : "results_team";
        auto context = std::make_shared<Telemetry::AdPlacementContext>(placement, nullptr, sessionId);
        const bool shown = co_await ads->ShowInterstitialAd(std::move(context));
        // The pointer taken before the wait may be stale by now. If the manager is gone or nothing
        // was shown, the player may leave.
        AdsManager* after = AdsManager::Existing();
        if (shown && after != nullptr) {
            co_return co_await FinishInterstitialAsync(*after);
        }
        Log::Info("[ResultFlowService] Interstitial not available for this level");
        co_return true;
    }
    AdsFunnelContext::MarkSkipped(reason);
    if (reason == AdsInterstitialFunnelPolicy::SkipAdsDisabled) {
        Log::Info("[ResultFlowService] Ads disabled by server config - skip interstitial");
    } else if (reason == AdsInterstitialFunnelPolicy::SkipRewardedShown) {
        Log::Info("[ResultFlowService] Match-bonus rewarded shown - skip interstitial");
    } else if (reason == AdsInterstitialFunnelPolicy::SkipPacing) {
        Log::Info(PacingSkipLog);
        // The level completion still counts for the pacing.
        ads->ShouldShowInterstitialOnLevelComplete();
    }
    co_return true;
}

Platform::Async::Task<bool> ResultFlowService::FinishInterstitialAsync(AdsManager& ads) {
    const InterstitialCompletion completion =
        co_await ads.WaitForInterstitialClose(AdsManager::InterstitialCloseTimeoutSeconds);
    // Only a closed ad counts as shown, for the pacing and in the funnel. Pending returns false
    // and keeps the player here; any other outcome lets the player leave without these marks.
    if (completion == InterstitialCompletion::Closed) {
        // The reference passed in may not have survived the wait, so it is not used again.
        if (AdsManager* live = AdsManager::Existing()) {
            live->MarkInterstitialShownOnLevelComplete();
        }
        AdsFunnelContext::MarkShown();
    }
    co_return completion != InterstitialCompletion::Pending;
}

}  // namespace Hobnook::Ads
