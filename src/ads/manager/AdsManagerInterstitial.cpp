/*
 * Takes one interstitial ad from creation through load, show and close, and spaces the shows out
 * by completed levels. SDK events pass through listeners that drop whatever comes from an ad no
 * longer in use. Showing creates a session, which the display, failure and close handlers check
 * and WaitForInterstitialClose awaits. That wait then clears the session, retires the used ad and
 * loads a new one; until the session is cleared, ShowInterstitialAd refuses. Coroutines check
 * _life after waiting, before they touch the manager again.
 */
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "ads/manager/AdLoadRetryPolicy.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/InterstitialPresentationSession.h"
#include "ads/measurement/AdImpressionRevenueTracker.h"
#include "ads/rules/AdsPolicy.h"
#include "platform/ads/IAdMediationSdk.h"
#include "platform/async/Delay.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Platform::Ads::AdError;
using Platform::Ads::AdInfo;
using Platform::Engine::Log;
using Telemetry::AnalyticsEvents;

}  // namespace

// ----- the ad object -----

void AdsManager::SetupInterstitialAd() {
    // Keeps an existing ad, so a repeated call changes nothing; a new one needs
    // RetireInterstitialAd first.
    if (_interstitialAd || !_sdk) {
        return;
    }
    std::shared_ptr<Platform::Ads::IInterstitialAd> ad = _sdk->CreateInterstitial(InterstitialAdUnitId());
    if (!ad) {
        return;
    }
    // Weak, because these lambdas end up in the ad's own listener: a strong pointer there would
    // make the ad keep itself alive.
    const std::weak_ptr<Platform::Ads::IInterstitialAd> weakAd = ad;
    // An event can be delivered after its ad was replaced. Comparing with _interstitialAd drops
    // it, so a late close from an old ad cannot end the session of a new one.
    auto current = [this, weakAd] {
        const std::shared_ptr<Platform::Ads::IInterstitialAd> live = weakAd.lock();
        return live != nullptr && live == _interstitialAd;
    };
    Platform::Ads::InterstitialListener listener;
    listener.loaded =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnInterstitialLoaded(info);
            }
        }));
    listener.loadFailed =
        Queued<const std::optional<AdError>&>(std::function<void(const std::optional<AdError>&)>(
            [this, current](const std::optional<AdError>& error) {
                if (current()) {
                    OnInterstitialLoadFailed(error);
                }
            }));
    listener.displayed =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnInterstitialDisplayed(info);
            }
        }));
    listener.displayFailed = Queued<const std::string&>(
        std::function<void(const std::string&)>([this, current](const std::string& message) {
            if (current()) {
                OnInterstitialDisplayFailed(message);
            }
        }));
    listener.clicked =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo& info) {
            if (current()) {
                OnInterstitialClicked(info);
            }
        }));
    listener.closed =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo&) {
            if (current()) {
                OnInterstitialClosed();
            }
        }));
    // The listener goes on before the ad is published in _interstitialAd, so no load can start
    // without its handlers.
    ad->SetListener(std::move(listener));
    _interstitialAd = std::move(ad);
}

void AdsManager::RetireInterstitialAd() {
    // Taken out of the member before Destroy, so events raised by the destruction no longer match
    // the current ad.
    std::shared_ptr<Platform::Ads::IInterstitialAd> ad = std::move(_interstitialAd);
    _interstitialAd.reset();
    // Must be cleared here: the old ad's load result will be dropped, and a flag left set would
    // block every later LoadInterstitialAd.
    _isInterstitialLoading = false;
    if (ad) {
        ad->Destroy();
    }
}

// ----- loading -----

void AdsManager::LoadInterstitialAd() {
    if (_isInterstitialLoading || !_isInitialized || !_interstitialAd) {
        return;
    }
    _isInterstitialLoading = true;
    // The last argument is true for a load ahead of need and false when a show is waiting, so the
    // waiting flag has to be set before this is called.
    AnalyticsEvents::TrackAdLoadStarted("interstitial", InterstitialPlacement,
                                        !_isWaitingToShowInterstitialAd);
    _interstitialAd->Load();
}

void AdsManager::OnInterstitialLoaded(const AdInfo& info) {
    // Kept so ShowInterstitialOrFail can register the revenue context before the display event
    // supplies its own auction id.
    _interstitialAuction = info.auctionId;
    Log::Info("[AdsManager] Interstitial ad loaded");
    _isInterstitialLoading = false;
    _interstitialRetryCount = 0;
    AnalyticsEvents::TrackAdLoaded("interstitial", InterstitialPlacement);
    // Present when a show waited for this load. The timeout may have settled it already, hence the
    // Try form.
    if (_interstitialLoadTcs) {
        _interstitialLoadTcs->TrySetResult(true);
    }
    InterstitialAdLoaded.Raise();
}

void AdsManager::OnInterstitialLoadFailed(const std::optional<AdError>& error) {
    _isInterstitialLoading = false;
    // A waiting show ends with the first failure and does not sit through the retries; a later
    // retry then serves the next show.
    if (_interstitialLoadTcs) {
        _interstitialLoadTcs->TrySetResult(false);
    }
    const std::optional<std::int32_t> code = error ? std::optional<std::int32_t>(error->code) : std::nullopt;
    // The policy takes the failures so far and returns the new count, whether to retry and after
    // how long. A missing error reaches it as an empty code.
    const AdLoadRetryPolicy::Step step = AdLoadRetryPolicy::AfterFailure(_interstitialRetryCount, code);
    _interstitialRetryCount = step.retryCount;
    const std::string text = error && !error->message.empty() ? error->message : "unknown";
    if (AdLoadRetryPolicy::IsNoFill(code)) {
        Log::Warning("[AdsManager] Interstitial unavailable (509 Mediation No fill). " +
                     AdLoadRetryPolicy::RetryText(step));
    } else {
        Log::Error("[AdsManager] Interstitial ad failed to load: " + text);
    }
    AnalyticsEvents::TrackAdNoFill("interstitial", InterstitialPlacement, text, step.willRetry);
    if (step.willRetry) {
        // Goes through LoadInterstitialAd instead of holding on to an ad, so it loads whichever
        // one is current when the timer fires, and does nothing if another load began meanwhile.
        After(step.delaySeconds, [this] {
            if (!_isInterstitialLoading) {
                LoadInterstitialAd();
            }
        });
    }
}

// ----- showing -----

bool AdsManager::IsInterstitialAdReady() const {
    return UseAdsFeature && AreAdsEnabledByServer() && _isInitialized && _interstitialAd &&
           _interstitialAd->IsReady() && !_isShowingInterstitialAd;
}

Platform::Async::Task<bool> AdsManager::ShowInterstitialAd(Attribution attribution) {
    // Refused before the attribution is touched, so a rejected call cannot change the placement of
    // an ad that is already waiting or on screen. A true result means the show was started, not
    // that the ad was closed.
    if (!UseAdsFeature || !AreAdsEnabledByServer() || _interstitialSession || _isShowingInterstitialAd ||
        _isWaitingToShowInterstitialAd) {
        co_return false;
    }
    // A caller without a placement gets "unknown", so the later events still have a context to
    // report.
    _interstitialAttribution =
        attribution ? std::move(attribution)
                    : std::make_shared<Telemetry::AdPlacementContext>("unknown", nullptr, nullptr);
    co_return co_await ShowInterstitialAdWithLoading();
}

Platform::Async::Task<bool> AdsManager::ShowInterstitialAdWithLoading() {
    if (!_isInitialized || !_interstitialAd || _isShowingInterstitialAd || _isWaitingToShowInterstitialAd) {
        AnalyticsEvents::TrackAdShowFailed("interstitial", InterstitialPlacement, "not_ready");
        co_return false;
    }
    const bool ready = _interstitialAd->IsReady();
    _lastInterstitialWasPreloaded = ready;
    if (ready) {
        co_return ShowInterstitialOrFail();
    }
    // Set before the load so that it is tracked as one a show waits for, and so a second
    // ShowInterstitialAd is turned away during the wait.
    _isWaitingToShowInterstitialAd = true;
    if (!_isInterstitialLoading) {
        LoadInterstitialAd();
    }
    // Copies share one result: the member lets the load handlers settle it and the lambda lets the
    // timer do so. Whichever comes first decides.
    const Platform::Async::TaskCompletionSource<bool> load;
    _interstitialLoadTcs = load;
    TimerId timeout = Platform::Async::Dispatcher::Main().PostAfter(
        std::chrono::milliseconds(static_cast<std::int64_t>(LoadTimeoutSeconds * 1000.0)),
        [load] { load.TrySetResult(false); }, [load] { load.Abandon(); });
    const std::weak_ptr<int> life = _life;
    const bool loaded = co_await load.Task();
    // The manager may be gone after the wait, so this check comes before any member is used,
    // including the timer's cancellation.
    if (life.expired()) {
        co_return false;
    }
    CancelTimer(timeout);
    _interstitialLoadTcs.reset();
    _isWaitingToShowInterstitialAd = false;
    // Readiness is asked again because the ad may have been retired or replaced during the wait.
    if (loaded && _interstitialAd && _interstitialAd->IsReady()) {
        co_return ShowInterstitialOrFail();
    }
    Log::Error("[AdsManager] Failed to load interstitial ad for showing");
    AnalyticsEvents::TrackAdShowFailed("interstitial", InterstitialPlacement,
                                       loaded ? "not_ready" : "load_timeout");
    co_return false;
}

bool AdsManager::ShowInterstitialOrFail() {
    if (!_isInitialized || _isShowingInterstitialAd || !_interstitialAd || !_interstitialAd->IsReady()) {
        AnalyticsEvents::TrackAdShowFailed("interstitial", InterstitialPlacement, "not_ready");
        return false;
    }
    // Session and flag are in place before Show, since the display, failure and close handlers
    // ignore events without an open session.
    _interstitialSession = std::make_shared<InterstitialPresentationSession>();
    _isShowingInterstitialAd = true;
    // Registered ahead of the display so that revenue reported early can still be matched to this
    // placement.
    _impressionRevenue->RegisterContext("interstitial", InterstitialAdUnitId(), _interstitialAuction,
                                        _interstitialAttribution);
    if (_interstitialAttribution) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_show_attempt", "interstitial", InterstitialPlacement,
                                               *_interstitialAttribution, -1);
    }
    try {
        _interstitialAd->Show();
    } catch (...) {
        // No close event can be expected after a throw. Clearing the flag and completing the
        // session keeps WaitForInterstitialClose from waiting for one; the caller still gets the
        // exception.
        _isShowingInterstitialAd = false;
        _interstitialSession->Complete(InterstitialCompletion::Failed);
        throw;
    }
    return true;
}

void AdsManager::OnInterstitialDisplayed(const AdInfo& info) {
    // A display event after the session ended would suspend the voice with no close left to resume
    // it.
    if (!_interstitialSession || _interstitialSession->IsComplete()) {
        return;
    }
    const std::string unit = InterstitialAdUnitId();
    // Registered again under the auction id of the ad actually displayed, which need not be the
    // one noted at load.
    _impressionRevenue->RegisterContext("interstitial", unit, info.auctionId, _interstitialAttribution);
    if (const Attribution context =
            ResolveAttribution("interstitial", unit, info.auctionId, _interstitialAttribution);
        context && context->TryMarkEvent("ad_presented")) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_presented", "interstitial", InterstitialPlacement,
                                               *context, _lastInterstitialWasPreloaded ? 1 : 0);
    }
    SuspendVoice("interstitial");
}

void AdsManager::OnInterstitialClicked(const AdInfo& info) {
    // Unlike its neighbours this does not ask for an open session, so a click delivered after the
    // close is still counted.
    if (const Attribution context = ResolveAttribution("interstitial", InterstitialAdUnitId(), info.auctionId,
                                                       _interstitialAttribution);
        context && context->TryMarkEvent("ad_clicked")) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_clicked", "interstitial", InterstitialPlacement, *context,
                                               _lastInterstitialWasPreloaded ? 1 : 0);
    }
}

void AdsManager::OnInterstitialDisplayFailed(const std::string& message) {
    // The first of failure and close completes the session and any later one stops here, so each
    // show is reported and ends once.
    if (!_interstitialSession || _interstitialSession->IsComplete()) {
        return;
    }
    Log::Error("[AdsManager] Interstitial ad failed to show: " + message);
    // Cleared before Complete, because completing can let the waiting coroutine go on, and it
    // should find the ad no longer showing.
    _isShowingInterstitialAd = false;
    AnalyticsEvents::TrackAdShowFailed("interstitial", InterstitialPlacement,
                                       message.empty() ? std::string("display_failed") : message);
    _interstitialSession->Complete(InterstitialCompletion::Failed);
    ResumeVoice();
}

void AdsManager::OnInterstitialClosed() {
    if (!_interstitialSession || _interstitialSession->IsComplete()) {
        return;
    }
    Log::Info("[AdsManager] Interstitial ad closed");
    _isShowingInterstitialAd = false;
    AnalyticsEvents::TrackAdDismissed("interstitial", InterstitialPlacement, false);
    _interstitialSession->Complete(InterstitialCompletion::Closed);
    ResumeVoice();
    // Raised last, when the session is complete and the voice is back, so subscribers see the
    // finished state.
    InterstitialAdClosed.Raise();
}

Platform::Async::Task<InterstitialCompletion> AdsManager::WaitForInterstitialClose(double timeoutSeconds) {
    // A copy of its own keeps the session alive across the wait and lets the code below see
    // whether it is still the current one.
    const std::shared_ptr<InterstitialPresentationSession> session = _interstitialSession;
    if (!session) {
        co_return InterstitialCompletion::Failed;
    }
    const std::weak_ptr<int> life = _life;
    // Fractions of a second count down to the millisecond: 1.5 becomes 1500 ms.
    const InterstitialCompletion result = co_await session->WaitAsync(Platform::Async::Delay(
        std::chrono::milliseconds(static_cast<std::int64_t>(timeoutSeconds * 1000.0))));
    if (life.expired()) {
        co_return result;
    }
    // The time ran out with no close. Session and ad stay as they are, so a late close event or
    // the player's own input can still end them, and a caller may wait again.
    if (result == InterstitialCompletion::Pending) {
        AnalyticsEvents::TrackAdShowFailed("interstitial", InterstitialPlacement, "close_timeout");
        Log::Warning(
            "[AdsManager] Interstitial close unconfirmed; staying on Results until close or a fresh Next "
            "press.");
        co_return result;
    }
    // With two waiters on one session, the first to get here replaces the ad and the second finds
    // the session gone, so the fresh ad is not thrown away.
    if (_interstitialSession == session) {
        _interstitialSession.reset();
        RetireInterstitialAd();
        // A used ad is replaced after a failure as well as after a close, and its successor starts
        // loading at once for the next show.
        if (_isInitialized) {
            SetupInterstitialAd();
            LoadInterstitialAd();
        }
    }
    co_return result;
}

void AdsManager::AcknowledgeInterstitialReturnFromUserInput() {
    // For a close event that never came: the session decides, given whether the game has focus, if
    // the player's input proves the return. If not, nothing changes.
    if (!_interstitialSession ||
        !_interstitialSession->AcknowledgeReturnFromUserInput(Platform::Engine::Application::HasFocus())) {
        return;
    }
    Log::Warning("[AdsManager] Player returned to Results after missing close callback; retiring old ad.");
    _isShowingInterstitialAd = false;
    // Once retired, the old ad's late close is dropped, so it cannot resume the voice or raise the
    // closed event afterwards. The session stays in place; WaitForInterstitialClose clears it and
    // prepares the next ad.
    RetireInterstitialAd();
    ResumeVoice();
}

// ----- level pacing -----

bool AdsManager::ShouldShowInterstitialOnLevelComplete() {
    // Levels finished while ads are off leave the skip count untouched.
    if (!UseAdsFeature || !AreAdsEnabledByServer()) {
        return false;
    }
    // Asking uses up a skip, so call this once per completed level; a second call for the same
    // level would shorten the spacing.
    const Config::AdsPolicy::InterstitialSkipStep step =
        Config::AdsPolicy::TryConsumeInterstitialSkip(_interstitialSkippedLevelsRemaining);
    _interstitialSkippedLevelsRemaining = step.nextRemaining;
    return step.showNow;
}

void AdsManager::MarkInterstitialShownOnLevelComplete() {
    // Call once an ad was really shown: it starts the spacing again, and a failed show that skips
    // this call does not cost the next levels their turn.
    _interstitialSkippedLevelsRemaining = Config::AdsPolicy::ArmInterstitialSkip(InterstitialSpacingLevels());
}

}  // namespace Hobnook::Ads
