/*
 * Takes a rewarded ad through loading, showing and closing, and keeps the cooldown between shows.
 * A show request creates a session; the ad callbacks, the load wait and the watchdog drive it to
 * completion, and its result is what the caller receives. After the session the ad object is
 * retired and a new one is set up, and callbacks of the old one are ignored. The showing and
 * waiting flags keep shows from overlapping and tell the watchdog whether anything is left to end.
 * The cooldown is stored as an end time on the NowMs() clock, so the remaining time is worked out
 * on demand.
 */
#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "ads/claims/PendingRewardClaimMonotonicTracker.h"
#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClickCloseCoordinator.h"
#include "ads/manager/AdLoadRetryPolicy.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "ads/manager/RewardedCooldownMath.h"
#include "ads/manager/RewardedPresentationSession.h"
#include "ads/measurement/AdImpressionRevenueTracker.h"
#include "ads/rules/AdsPolicy.h"
#include "platform/ads/IAdMediationSdk.h"
#include "platform/engine/Log.h"
#include "profile/UserData.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Platform::Ads::AdError;
using Platform::Ads::AdInfo;
using Platform::Ads::AdReward;
using Platform::Engine::Log;
using Telemetry::AnalyticsEvents;

}  // namespace

// ----- the ad object -----

void AdsManager::SetupRewardedAd() {
    // An ad object still held is kept, so replacing one requires RetireRewardedAd first.
    if (_rewardedAd || !_sdk) {
        return;
    }
    std::shared_ptr<Platform::Ads::IRewardedAd> ad = _sdk->CreateRewarded(RewardedAdUnitId());
    if (!ad) {
        return;
    }
    // Setting up and retiring both raise this number. A callback made under binding 5 stops
    // matching as soon as retiring makes it 6, even if it was already queued.
    const std::int32_t binding = ++_rewardedAdBinding;
    // The listener is handed to the ad itself, so a strong pointer in its callbacks would form a
    // cycle and keep the ad alive.
    const std::weak_ptr<Platform::Ads::IRewardedAd> weakAd = ad;
    // Each callback is queued to the main thread and then dropped when its object was retired.
    auto current = [this, weakAd, binding] { return IsCurrentRewarded(weakAd.lock(), binding); };
    Platform::Ads::RewardedListener listener;
    listener.loaded =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnRewardedLoaded(info);
            }
        }));
    listener.loadFailed =
        Queued<const std::optional<AdError>&>(std::function<void(const std::optional<AdError>&)>(
            [this, current](const std::optional<AdError>& error) {
                if (current()) {
                    OnRewardedLoadFailed(error);
                }
            }));
    listener.displayed =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnRewardedDisplayed(info);
            }
        }));
    listener.displayFailed = Queued<const std::string&>(
        std::function<void(const std::string&)>([this, current](const std::string& message) {
            if (current()) {
                HandleRewardedShowFailed(message);
            }
        }));
    listener.rewarded = Queued<const std::optional<AdReward>&, const AdInfo&>(
        std::function<void(const std::optional<AdReward>&, const AdInfo&)>(
            [this, current](const std::optional<AdReward>& reward, const AdInfo&) {
                if (current()) {
                    OnRewardedEarned(reward);
                }
            }));
    listener.clicked =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnRewardedClicked(info);
            }
        }));
    listener.closed =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo&) {
            if (current()) {
                HandleRewardedClosed();
            }
        }));
    // Attached before the ad becomes reachable through the member, so no load can start without a
    // listener.
    ad->SetListener(std::move(listener));
    _rewardedAd = std::move(ad);
}

bool AdsManager::IsCurrentRewarded(const std::shared_ptr<Platform::Ads::IRewardedAd>& ad,
                                   std::int32_t binding) const {
    // The null check is needed because an expired ad and an empty _rewardedAd would otherwise
    // compare as equal.
    return ad != nullptr && ad == _rewardedAd && binding == _rewardedAdBinding;
}

void AdsManager::RetireRewardedAd() {
    // The member is emptied and the binding raised before Destroy(), so anything the ad still
    // reports while being destroyed is already out of date.
    std::shared_ptr<Platform::Ads::IRewardedAd> ad = std::move(_rewardedAd);
    _rewardedAd.reset();
    ++_rewardedAdBinding;
    // The retired object's load result is dropped, so its load must not block the next one.
    _isRewardedLoading = false;
    if (ad) {
        ad->Destroy();
    }
}

// Each finished session gets a fresh ad object. When the manager is not initialized, the old one
// is retired without a successor.
void AdsManager::RetireRewardedAdAfterSession() {
    RetireRewardedAd();
    if (!_isInitialized) {
        return;
    }
    SetupRewardedAd();
    // The new ad loads a second later. A show request may have started a load in the meantime,
    // hence the check inside the timer.
    After(1.0, [this] {
        if (!_isRewardedLoading) {
            LoadRewardedAd();
        }
    });
}

// ----- loading -----

void AdsManager::LoadRewardedAd() {
    if (_isRewardedLoading || !_isInitialized || !_rewardedAd) {
        return;
    }
    // Set before Load() so that a second request cannot start another load. A load result or the
    // retiring of the ad clears it.
    _isRewardedLoading = true;
    AnalyticsEvents::TrackAdLoadStarted("rewarded", RewardedPlacement, true);
    _rewardedAd->Load();
}

void AdsManager::OnRewardedLoaded(const AdInfo& info) {
    // Kept for PresentRewardedAd, which registers the attribution under this auction before the ad
    // is shown.
    _rewardedAuction = info.auctionId;
    Log::Info("[AdsManager] Rewarded ad loaded");
    _isRewardedLoading = false;
    _rewardedRetryCount = 0;
    AnalyticsEvents::TrackAdLoaded("rewarded", RewardedPlacement);
    // Wakes a show request suspended in WaitForRewardedLoadResult. If its timeout has already
    // answered, this attempt changes nothing.
    if (_rewardedLoadTcs) {
        _rewardedLoadTcs->TrySetResult(true);
    }
    RewardedAdLoaded.Raise();
}

void AdsManager::OnRewardedLoadFailed(const std::optional<AdError>& error) {
    _isRewardedLoading = false;
    // A waiting show request is told at the first failure and does not sit through the retries,
    // which go on in the background.
    if (_rewardedLoadTcs) {
        _rewardedLoadTcs->TrySetResult(false);
    }
    const std::optional<std::int32_t> code = error ? std::optional<std::int32_t>(error->code) : std::nullopt;
    // The policy turns the failures so far into a new count and a delay. From zero, code 509 gives
    // a count of 1 and 15 seconds, another code 1 second; once three are spent there is no further
    // retry.
    const AdLoadRetryPolicy::Step step = AdLoadRetryPolicy::AfterFailure(_rewardedRetryCount, code);
    // Stays at the limit after the policy gives up, so a later failed load is not retried either
    // until a successful load resets the count.
    _rewardedRetryCount = step.retryCount;
    const std::string text = error && !error->message.empty() ? error->message : "unknown";
    if (AdLoadRetryPolicy::IsNoFill(code)) {
        Log::Warning("[AdsManager] Rewarded unavailable (509 Mediation No fill). " +
                     AdLoadRetryPolicy::RetryText(step));
    } else {
        Log::Error("[AdsManager] Rewarded ad failed to load: " + text);
    }
    AnalyticsEvents::TrackAdNoFill("rewarded", RewardedPlacement, text, step.willRetry);
    if (step.willRetry) {
        After(step.delaySeconds, [this] {
            // A show request may have begun its own load while this timer was running.
            if (!_isRewardedLoading) {
                LoadRewardedAd();
            }
        });
    }
    RewardedAdFailedToLoad.Raise();
}

// ----- showing -----

bool AdsManager::IsRewardedAdReady(bool ignoreCooldown) const {
    // Does not ask whether an ad is loaded, since ShowRewardedAdWithLoading can load one on
    // demand. It tells whether a new show may start: none is showing, waiting or in session, and
    // no claim is running.
    return UseAdsFeature && AreAdsEnabledByServer() && _isInitialized && !_isShowingRewardedAd &&
           !_isWaitingToShowRewardedAd && !_activeRewardedSession && !_rewardClaimInFlight &&
           (ignoreCooldown || !IsRewardedAdOnCooldown());
}

Platform::Async::Task<bool> AdsManager::ShowRewardedAd(std::optional<std::string> skinId) {
    const RewardedAdResult result = co_await ShowRewardedAdWithResult(std::move(skinId));
    // Reports that the ad was shown, which says nothing about whether the reward was granted.
    co_return result.Shown;
}

Platform::Async::Task<RewardedAdResult> AdsManager::ShowRewardedAdWithResult(
    std::optional<std::string> skinId, std::optional<std::string> mapId, bool matchBonus,
    bool bypassCooldown) {
    // The null attribution is replaced by an "unknown" placement context in the overload below.
    return ShowRewardedAdWithResult(std::move(skinId), nullptr, std::move(mapId), matchBonus, bypassCooldown);
}

// Runs a whole show and returns the session's result. The refusals come first and leave session
// and attribution untouched. From the check for an active session to the point where the new one
// is stored there is no await, so another request on the main thread cannot slip in between.
Platform::Async::Task<RewardedAdResult> AdsManager::ShowRewardedAdWithResult(
    std::optional<std::string> skinId, Attribution attribution, std::optional<std::string> mapId,
    bool matchBonus, bool bypassCooldown) {
    if (!UseAdsFeature || !AreAdsEnabledByServer()) {
        co_return RewardedAdResult::NotShown();
    }
    // A show is refused while an earlier reward claim is open. Recovery of that claim is requested
    // at once, so that a later attempt can get through.
    if (HasBlockingPendingRewardClaim()) {
        SchedulePendingRewardRecovery(0);
        co_return RewardedAdResult::NotShown();
    }
    if (!bypassCooldown && IsRewardedAdOnCooldown()) {
        Log::Warning("[AdsManager] Rewarded on cooldown, remaining: " + GetRewardedCooldownRemainingText());
        co_return RewardedAdResult::NotShown();
    }
    if (_activeRewardedSession) {
        co_return RewardedAdResult::NotShown();
    }
    // Built before the session is created, because skinId is moved into the session and could not
    // be read afterwards.
    _rewardedAttribution =
        attribution ? std::move(attribution)
                    : std::make_shared<Telemetry::AdPlacementContext>("unknown", skinId.value_or(""), "");
    const std::shared_ptr<RewardedPresentationSession> session =
        RewardedPresentationSession::Create(std::move(skinId), {}, std::move(mapId), matchBonus);
    _activeRewardedSession = session;
    const std::weak_ptr<int> life = _life;
    const bool presented = co_await ShowRewardedAdWithLoading(session);
    // Without this, a show that was not presented would leave the session open and the await below
    // without an end. The session is held by this coroutine, so the call works even if the manager
    // is gone.
    if (!presented) {
        session->FailPresentation();
    }
    const RewardedAdResult result = co_await session->Completion();
    // Cleans up only if the manager lives and this session is still the current one; otherwise a
    // newer session would lose its ad.
    if (!life.expired() && _activeRewardedSession == session) {
        _activeRewardedSession.reset();
        RetireRewardedAdAfterSession();
    }
    co_return result;
}

// Presents at once when an ad is ready; otherwise waits for one load result, up to the timeout.
// False means the ad was not presented, and the caller then fails the session.
Platform::Async::Task<bool> AdsManager::ShowRewardedAdWithLoading(
    std::shared_ptr<RewardedPresentationSession> session) {
    if (!_isInitialized || !_rewardedAd || _isShowingRewardedAd || _isWaitingToShowRewardedAd) {
        co_return false;
    }
    if (_rewardedAd->IsReady()) {
        co_return PresentRewardedAd(session);
    }
    // Holds off other show requests during the wait, and is lowered again before presenting.
    _isWaitingToShowRewardedAd = true;
    // A load already in progress is joined, as its result also reaches the wait below.
    if (!_isRewardedLoading) {
        LoadRewardedAd();
    }
    const std::weak_ptr<int> life = _life;
    const bool loaded = co_await WaitForRewardedLoadResult(LoadTimeoutSeconds);
    if (life.expired()) {
        co_return false;
    }
    _isWaitingToShowRewardedAd = false;
    // Readiness is checked again because the ad object may have been retired or replaced during
    // the wait.
    if (loaded && _rewardedAd && _rewardedAd->IsReady()) {
        co_return PresentRewardedAd(session);
    }
    Log::Error("[AdsManager] Failed to load rewarded ad for showing");
    co_return false;
}

// Resolves with whichever comes first: the loaded callback, the failed callback or the timeout.
// Later answers are ignored because each one uses TrySetResult.
Platform::Async::Task<bool> AdsManager::WaitForRewardedLoadResult(double timeoutSeconds) {
    if (_rewardedAd && _rewardedAd->IsReady()) {
        co_return true;
    }
    const Platform::Async::TaskCompletionSource<bool> load;
    // There is room for one waiter: a second call would replace this source and cut the first off
    // from the load callbacks. The waiting flag set by the caller prevents that.
    _rewardedLoadTcs = load;
    // The lambdas hold copies that share one result with the source awaited below, so the timer
    // does not depend on the manager. A timeout of 2.5 seconds becomes 2500 ms.
    TimerId timeout = Platform::Async::Dispatcher::Main().PostAfter(
        std::chrono::milliseconds(static_cast<std::int64_t>(timeoutSeconds * 1000.0)),
        [load] { load.TrySetResult(false); }, [load] { load.Abandon(); });
    const std::weak_ptr<int> life = _life;
    const bool answer = co_await load.Task();
    if (life.expired()) {
        co_return false;
    }
    // Runs only while the manager lives, and removes the timer when a load result came first.
    CancelTimer(timeout);
    _rewardedLoadTcs.reset();
    co_return answer;
}

bool AdsManager::PresentRewardedAd(const std::shared_ptr<RewardedPresentationSession>& session) {
    // Refuses a session that is no longer the active one, so a request that resumes late cannot
    // start an ad for a newer one.
    if (!_rewardedAd || !_rewardedAd->IsReady() || _isShowingRewardedAd ||
        session != _activeRewardedSession) {
        return false;
    }
    // Cleared for each show, since the close report and the watchdog read it to decide whether a
    // reward was earned.
    _didEarnRewardThisShow = false;
    _isShowingRewardedAd = true;
    // Armed before Show() to cover an ad that neither appears nor reports a failure.
    ArmRewardedWatchdog(RewardedPresentWatchdogSeconds);
    // Registered ahead of the show so that impression data arriving early can already be matched
    // to this placement.
    _impressionRevenue->RegisterContext("rewarded", RewardedAdUnitId(), _rewardedAuction,
                                        _rewardedAttribution);
    if (_rewardedAttribution) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_show_attempt", "rewarded", RewardedPlacement,
                                               *_rewardedAttribution, -1);
    }
    try {
        _rewardedAd->Show(RewardedPlacement);
    } catch (const std::exception& error) {
        // Ended here rather than left to the watchdog: the game is free at once and the next
        // attempt starts clean.
        Log::Error(std::string("[AdsManager] Rewarded ad show threw: ") + error.what());
        _isShowingRewardedAd = false;
        _isWaitingToShowRewardedAd = false;
        StopRewardedWatchdog();
        session->FailPresentation();
        return false;
    } catch (...) {
        Log::Error("[AdsManager] Rewarded ad show threw an unknown exception");
        _isShowingRewardedAd = false;
        _isWaitingToShowRewardedAd = false;
        StopRewardedWatchdog();
        session->FailPresentation();
        return false;
    }
    // True means that Show() returned without throwing. The ad is known to be on screen once
    // OnRewardedDisplayed runs.
    return true;
}

void AdsManager::OnRewardedDisplayed(const AdInfo& info) {
    const std::string unit = RewardedAdUnitId();
    // Registered a second time, now under the auction of the ad that is really displayed, which
    // may differ from the one remembered at load.
    _impressionRevenue->RegisterContext("rewarded", unit, info.auctionId, _rewardedAttribution);
    // TryMarkEvent lets the event through once per context, so a repeated callback is not counted
    // twice.
    if (const Attribution context =
            ResolveAttribution("rewarded", unit, info.auctionId, _rewardedAttribution);
        context && context->TryMarkEvent("ad_presented")) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_presented", "rewarded", RewardedPlacement, *context, -1);
    }
    if (const std::shared_ptr<RewardedPresentationSession> session = _activeRewardedSession) {
        // The claim id is created at display. A repeated callback finds one already set and keeps
        // both the id and the original display time.
        if (!session->ClaimId()) {
            session->MarkDisplayed(NewGuid(), UtcNowSeconds());
        }
        if (const std::optional<std::string> claimId = session->ClaimId()) {
            // Starts the monotonic timing of the claim, which recovery later reads as the claim's
            // age.
            _pendingRewardMonotonic->BeginPresentation(*claimId, NowMs());
        }
    }
    // Replaces the watchdog that covered the start of the show with the limit for viewing.
    ArmRewardedWatchdog(RewardedViewWatchdogSeconds);
    SuspendVoice("rewarded");
}

// Runs for a real close and also when the watchdog fires after an earned reward. Flags and
// watchdog are settled before RewardedAdClosed is raised, so handlers do not find the ad still
// showing, and the session is closed last.
void AdsManager::HandleRewardedClosed() {
    Log::Info("[AdsManager] Rewarded ad closed");
    _isShowingRewardedAd = false;
    _isWaitingToShowRewardedAd = false;
    StopRewardedWatchdog();
    AnalyticsEvents::TrackAdDismissed("rewarded", RewardedPlacement, _didEarnRewardThisShow);
    ResumeVoice();
    RewardedAdClosed.Raise();
    if (_activeRewardedSession) {
        if (const std::optional<std::string> claimId = _activeRewardedSession->ClaimId()) {
            // A click counts only when the app loses focus soon after the close.
            _pendingClickClose->OnAdClosed(*claimId);
            // The id is copied into the timer because the session may be gone when the window
            // ends.
            After(RewardedClickLifecycleOrderingWindowSeconds,
                  [this, id = *claimId] { _pendingClickClose->OnCloseOrderingWindowElapsed(id); });
        }
        // The session stays open for a short window, since the reward callback can arrive after
        // the close callback.
        _activeRewardedSession->Close(
            std::chrono::milliseconds(static_cast<std::int64_t>(RewardedLateRewardWindowSeconds * 1000.0)));
    }
}

// Runs for a failure reported by the ad and also for a watchdog that fires without an earned
// reward. Failing the session at the end lets the waiting show request finish and retire the ad.
void AdsManager::HandleRewardedShowFailed(const std::string& message) {
    Log::Error("[AdsManager] Rewarded ad failed to show: " + message);
    ResumeVoice();
    _isShowingRewardedAd = false;
    _isWaitingToShowRewardedAd = false;
    StopRewardedWatchdog();
    AnalyticsEvents::TrackAdShowFailed("rewarded", RewardedPlacement, message);
    RewardedAdShowFailed.Raise(message);
    if (_activeRewardedSession) {
        if (const std::optional<std::string> claimId = _activeRewardedSession->ClaimId()) {
            // A click on an ad that never properly showed earns nothing.
            _pendingRewardClaims->ClearUnqualifiedClick(*claimId);
        }
        _activeRewardedSession->FailPresentation();
    }
}

void AdsManager::ArmRewardedWatchdog(double seconds) {
    // One watchdog runs at a time, so arming again moves the deadline. Delays under a second are
    // raised: 0.2 becomes 1, while 30 stays 30.
    StopRewardedWatchdog();
    _rewardedWatchdog = After(std::max(1.0, seconds), [this] {
        // This timer has fired, so its id is dropped before the handlers below call
        // StopRewardedWatchdog.
        _rewardedWatchdog = 0;
        if (!_isShowingRewardedAd && !_isWaitingToShowRewardedAd) {
            return;
        }
        Log::Warning(std::string("[AdsManager] Rewarded watchdog fired - forcing recovery (earned=") +
                     (_didEarnRewardThisShow ? "True" : "False") + ")");
        // An earned reward is treated as a close so that its claim can go on; without one the show
        // counts as failed.
        if (_didEarnRewardThisShow) {
            HandleRewardedClosed();
        } else {
            HandleRewardedShowFailed("watchdog_timeout");
        }
    });
}

void AdsManager::StopRewardedWatchdog() {
    CancelTimer(_rewardedWatchdog);
}

// ----- impressions -----

AdsManager::Attribution AdsManager::ResolveAttribution(const char* format, const std::string& unit,
                                                       const std::string& auctionId,
                                                       const Attribution& fallback) const {
    // An exact match for the auction wins. The fallback is used only when the auction id is empty;
    // a known auction without a context gives null, so the event is not credited to another
    // placement.
    if (Attribution found = _impressionRevenue->ResolveContext(format, unit, auctionId)) {
        return found;
    }
    return auctionId.empty() ? fallback : nullptr;
}

void AdsManager::OnImpression(const Platform::Ads::ImpressionData& data) {
    const std::string interstitialUnit = InterstitialAdUnitId();
    // Any impression whose unit is not the interstitial one counts as rewarded, including one with
    // no unit id, which is then given the rewarded unit below.
    const bool interstitial = !data.mediationAdUnitId.empty() && data.mediationAdUnitId == interstitialUnit;
    const char* format = interstitial ? "interstitial" : "rewarded";
    const std::string unit = !data.mediationAdUnitId.empty()
                                 ? data.mediationAdUnitId
                                 : (interstitial ? interstitialUnit : RewardedAdUnitId());
    const std::string name = !data.adUnitName.empty() ? data.adUnitName : unit;
    const std::string placement = !data.placement.empty() ? data.placement
                                  : interstitial          ? std::string(InterstitialPlacement)
                                                          : std::string(RewardedPlacement);
    // Tells the tracker whether an ad object of this format is still held when the impression
    // arrives.
    const bool current = interstitial ? _interstitialAd != nullptr : _rewardedAd != nullptr;
    _impressionRevenue->TryTrack(current, format, unit, name, data.auctionId, data.adNetwork, data.revenue,
                                 data.precision, placement);
}

// ----- cooldown -----

std::int32_t AdsManager::GetRewardedCooldownRemainingSeconds() const {
    // A part of a second counts as a whole one: 58200 ms left gives 59, so the display does not
    // reach zero early.
    return RewardedCooldownMath::RemainingSeconds(_rewardedCooldownUntilMs, NowMs());
}

std::string AdsManager::GetRewardedCooldownRemainingText() const {
    return RewardedCooldownMath::RemainingText(GetRewardedCooldownRemainingSeconds());
}

void AdsManager::StartRewardedAdCooldown() {
    // A negative length from the provider becomes 0, which ends the cooldown at once.
    const std::int32_t seconds =
        std::max(0, RewardedCooldownSecondsProvider ? RewardedCooldownSecondsProvider()
                                                    : DefaultRewardedCooldownSeconds);
    // Sets the end time outright, even when that is earlier than the previous one, unlike the
    // server sync below.
    _rewardedCooldownUntilMs = NowMs() + static_cast<double>(seconds) * 1000.0;
    ArmCooldownFinishedEmit();
}

void AdsManager::SyncRewardedAdCooldownFromServer(std::int32_t remainingSeconds) {
    const double merged =
        Config::AdsPolicy::MergeCooldownUntilMs(NowMs(), _rewardedCooldownUntilMs, remainingSeconds);
    // The server can lengthen the cooldown but not shorten it: a merged end of 45000 leaves a
    // current end of 60000 in place and raises no event.
    if (merged > _rewardedCooldownUntilMs) {
        _rewardedCooldownUntilMs = merged;
        ArmCooldownFinishedEmit();
    }
}

void AdsManager::ArmCooldownFinishedEmit() {
    const std::int32_t remaining = GetRewardedCooldownRemainingSeconds();
    RewardedAdCooldownStarted.Raise(remaining);
    // Each arming makes earlier timers stale. If a 60-second timer holds token 1 and a new
    // cooldown takes token 2, the first one fires without effect.
    const std::int32_t token = ++_cooldownToken;
    // With nothing left, finished follows started directly and no timer is set. The token has
    // already moved on, so older timers stay silent too.
    if (remaining <= 0) {
        RewardedAdCooldownFinished.Raise();
        return;
    }
    After(static_cast<double>(remaining), [this, token] {
        if (token == _cooldownToken && GetRewardedCooldownRemainingSeconds() <= 0) {
            RewardedAdCooldownFinished.Raise();
        }
    });
}

}  // namespace Hobnook::Ads
