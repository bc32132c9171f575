/*
 * Takes one rewarded offer from the tap to its result. The outer method admits a single watch at a
 * time and closes the loading state; the attempt inside it checks readiness, asks whether the
 * reward can be claimed and then shows the ad. Cancellation is looked at between these steps and
 * ends the attempt without a toast. Once the show has begun, a cancel no longer changes the result
 * and only silences the failure toast.
 */
#include "ads/flow/WatchAdFlow.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "ads/manager/AdsManager.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/WhenAny.h"
#include "platform/engine/Log.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Platform::Engine::Log;
using Telemetry::AnalyticsEvents;

// A missing id is passed as a null text, which keeps it distinct from an empty one.
Telemetry::AnalyticsText Optional(const std::optional<std::string>& text) {
    return text ? Telemetry::AnalyticsText(*text) : Telemetry::AnalyticsText(nullptr);
}

}  // namespace

Platform::Async::Task<bool> WatchAdFlow::TryWatchAd(WatchAdRequest request) {
    const RewardedAdResult result = co_await TryWatchAdWithResult(std::move(request));
    co_return result.Shown;
}

Platform::Async::Task<RewardedAdResult> WatchAdFlow::TryWatchAdWithResult(WatchAdRequest request) {
    if (request.cancel.IsCancellationRequested() || _inFlight) {
        co_return RewardedAdResult::NotShown();
    }
    _inFlight = true;
    // Copied out because the request is moved into the attempt on the next step.
    std::function<void()> onLoadingEnd = request.onLoadingEnd;
    bool loadingStarted = false;
    RewardedAdResult result;
    std::exception_ptr failure;
    try {
        result = co_await Attempt(std::move(request), loadingStarted);
    } catch (...) {
        // Held back so that the loading state is closed and the in-flight flag cleared before the
        // caller sees the failure. A flag left set would refuse every later watch.
        failure = std::current_exception();
    }
    // Runs with the flag still set, so a watch started from inside this callback is refused. A
    // standard exception from it is logged and does not replace the ad's result.
    if (loadingStarted && onLoadingEnd) {
        try {
            onLoadingEnd();
        } catch (const std::exception& error) {
            Log::Error(std::string("[WatchAdFlow] loading end failed: ") + error.what());
        }
    }
    _inFlight = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

Platform::Async::Task<RewardedAdResult> WatchAdFlow::Attempt(WatchAdRequest request, bool& loadingStarted) {
    const auto context = std::make_shared<Telemetry::AdPlacementContext>(Optional(request.placementId),
                                                                         Optional(request.skinId), nullptr);
    const std::function<void(const std::string&)> toast =
        request.onToast ? request.onToast
                        : [](const std::string& text) { Core::Utils::SpawnNotification(text, ToastSeconds); };
    AnalyticsEvents::TrackAdPlacementEvent("ad_offer_clicked", "rewarded", AdsManager::RewardedPlacement,
                                           *context, -1);

    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr || !ads->IsRewardedAdReady(request.bypassCooldown)) {
        // True only when there is a manager, which is what allows the toast below to ask it for
        // the remaining time.
        const bool onCooldown = !request.bypassCooldown && ads != nullptr && ads->IsRewardedAdOnCooldown();
        AnalyticsEvents::TrackWatchAdNotReady(AdsManager::RewardedPlacement, onCooldown, context.get());
        toast(onCooldown ? Core::Loc::Tr(CooldownPrefix) + ads->GetRewardedCooldownRemainingText()
                         : Core::Loc::Tr(NotReadyMessage));
        co_return RewardedAdResult::NotShown();
    }
    if (request.cancel.IsCancellationRequested()) {
        co_return RewardedAdResult::NotShown();
    }
    if (request.onLoadingStart) {
        request.onLoadingStart();
    }
    // Set even without a start callback, so a caller that gives only an end callback still gets
    // it. If the start callback throws, this stays false and no end is reported.
    loadingStarted = true;

    const bool claimable = co_await CanClaim(*ads, request);
    // Must come before the claimable check: a canceled probe also answers false, and the player
    // would otherwise be told that the reward is unavailable.
    if (request.cancel.IsCancellationRequested()) {
        co_return RewardedAdResult::NotShown();
    }
    // The manager may have gone while the probe ran.
    ads = AdsManager::Existing();
    if (ads == nullptr) {
        co_return RewardedAdResult::NotShown();
    }
    if (!claimable) {
        toast(ads->IsRewardedAdOnCooldown()
                  ? Core::Loc::Tr(CooldownPrefix) + ads->GetRewardedCooldownRemainingText()
                  : Core::Loc::Tr(RewardUnavailableMessage));
        co_return RewardedAdResult::NotShown();
    }
    if (request.onPresentationStart) {
        request.onPresentationStart();
    }
    const RewardedAdResult result = co_await ads->ShowRewardedAdWithResult(
        request.skinId, context, request.mapId, request.matchBonus, request.bypassCooldown);
    if (!result.Shown && !request.cancel.IsCancellationRequested()) {
        toast(Core::Loc::Tr(ShowFailedMessage));
    }
    co_return result;
}

Platform::Async::Task<bool> WatchAdFlow::CanClaim(AdsManager& ads, const WatchAdRequest& request) {
    const Platform::Async::Task<bool> probe =
        ads.CanClaimAdReward(request.skinId, request.mapId, request.matchBonus);
    const Platform::Async::CancellationToken cancel = request.cancel;
    // A token that can never be canceled leaves nothing to race against, so the probe is simply
    // awaited.
    if (!cancel.CanBeCanceled()) {
        co_return co_await probe;
    }
    if (cancel.IsCancellationRequested()) {
        Abandon(probe);
        co_return false;
    }
    const Platform::Async::Task<void> canceled = Platform::Async::WhenCanceled(cancel);
    const std::vector<Platform::Async::TaskHandle> race{probe, canceled};
    const std::size_t first = co_await Platform::Async::WhenAny(race);
    // Index 0 is the probe. If it finished first but the cancel came before this line ran, the
    // cancel still wins and the answer is dropped.
    if (first == 0 && !cancel.IsCancellationRequested()) {
        co_return probe.Result();
    }
    Abandon(probe);
    co_return false;
}

void WatchAdFlow::Abandon(const Platform::Async::Task<bool>& probe) {
    // Runs on to its end; its answer is never used and its failure only logged.
    probe.OnCompleted([probe] {
        if (probe.IsFaulted()) {
            Log::Warning("[WatchAdFlow] CanClaim after cancel: " +
                         Platform::Async::DetachedTask::Describe(probe.Exception()));
        }
    });
}

}  // namespace Hobnook::Ads
