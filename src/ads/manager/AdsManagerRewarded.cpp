#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/manager/AdLoadRetryPolicy.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "ads/manager/RewardedCooldownMath.h"
#include "ads/manager/RewardedPresentationSession.h"
#include "ads/rules/AdsPolicy.h"
#include "platform/ads/IAdMediationSdk.h"
#include "platform/engine/Log.h"
#include "profile/UserData.h"

namespace Hobnook::Ads {

namespace {

using Platform::Ads::AdError;
using Platform::Ads::AdInfo;
using Platform::Ads::AdReward;
using Platform::Engine::Log;

std::int64_t UtcNowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// ----- the ad object -----

void AdsManager::SetupRewardedAd() {
    if (_rewardedAd || !_sdk) {
        return;
    }
    std::shared_ptr<Platform::Ads::IRewardedAd> ad = _sdk->CreateRewarded(RewardedAdUnitId());
    if (!ad) {
        return;
    }
    const std::int32_t binding = ++_rewardedAdBinding;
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
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo&) {
            if (current()) {
                OnRewardedDisplayed();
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
            [this, current](const std::optional<AdReward>&, const AdInfo&) {
                if (current()) {
                    OnRewardedEarned();
                }
            }));
    listener.clicked = [](const AdInfo&) {};
    listener.closed =
        Queued<const AdInfo&>(std::function<void(const AdInfo&)>([this, current](const AdInfo&) {
            if (current()) {
                HandleRewardedClosed();
            }
        }));
    ad->SetListener(std::move(listener));
    _rewardedAd = std::move(ad);
}

bool AdsManager::IsCurrentRewarded(const std::shared_ptr<Platform::Ads::IRewardedAd>& ad,
                                   std::int32_t binding) const {
    return ad != nullptr && ad == _rewardedAd && binding == _rewardedAdBinding;
}

void AdsManager::RetireRewardedAd() {
    std::shared_ptr<Platform::Ads::IRewardedAd> ad = std::move(_rewardedAd);
    _rewardedAd.reset();
    ++_rewardedAdBinding;
    // The retired object's load result is dropped, so its load must not block the next one.
    _isRewardedLoading = false;
    if (ad) {
        ad->Destroy();
    }
}

void AdsManager::RetireRewardedAdAfterSession() {
    RetireRewardedAd();
    if (!_isInitialized) {
        return;
    }
    SetupRewardedAd();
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
    _isRewardedLoading = true;
    _rewardedAd->Load();
}

void AdsManager::OnRewardedLoaded(const AdInfo& info) {
    _rewardedAuction = info.auctionId;
    Log::Info("[AdsManager] Rewarded ad loaded");
    _isRewardedLoading = false;
    _rewardedRetryCount = 0;
    if (_rewardedLoadTcs) {
        _rewardedLoadTcs->TrySetResult(true);
    }
    RewardedAdLoaded.Raise();
}

void AdsManager::OnRewardedLoadFailed(const std::optional<AdError>& error) {
    _isRewardedLoading = false;
    if (_rewardedLoadTcs) {
        _rewardedLoadTcs->TrySetResult(false);
    }
    const std::optional<std::int32_t> code = error ? std::optional<std::int32_t>(error->code) : std::nullopt;
    const AdLoadRetryPolicy::Step step = AdLoadRetryPolicy::AfterFailure(_rewardedRetryCount, code);
    _rewardedRetryCount = step.retryCount;
    if (AdLoadRetryPolicy::IsNoFill(code)) {
        Log::Warning("[AdsManager] Rewarded unavailable (509 Mediation No fill). " +
                     AdLoadRetryPolicy::RetryText(step));
    } else {
        const std::string text = error && !error->message.empty() ? error->message : "unknown";
        Log::Error("[AdsManager] Rewarded ad failed to load: " + text);
    }
    if (step.willRetry) {
        After(step.delaySeconds, [this] {
            if (!_isRewardedLoading) {
                LoadRewardedAd();
            }
        });
    }
    RewardedAdFailedToLoad.Raise();
}

// ----- showing -----

bool AdsManager::IsRewardedAdReady(bool ignoreCooldown) const {
    return UseAdsFeature && AreAdsEnabledByServer() && _isInitialized && !_isShowingRewardedAd &&
           !_isWaitingToShowRewardedAd && !_activeRewardedSession &&
           (ignoreCooldown || !IsRewardedAdOnCooldown());
}

Platform::Async::Task<bool> AdsManager::ShowRewardedAd(std::optional<std::string> skinId) {
    const RewardedAdResult result = co_await ShowRewardedAdWithResult(std::move(skinId));
    co_return result.Shown;
}

Platform::Async::Task<RewardedAdResult> AdsManager::ShowRewardedAdWithResult(
    std::optional<std::string> skinId, std::optional<std::string> mapId, bool matchBonus,
    bool bypassCooldown) {
    if (!UseAdsFeature || !AreAdsEnabledByServer()) {
        co_return RewardedAdResult::NotShown();
    }
    if (const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow(); flow && flow->HasBlockingPendingClaim()) {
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
    const std::shared_ptr<RewardedPresentationSession> session =
        RewardedPresentationSession::Create(std::move(skinId), {}, std::move(mapId), matchBonus);
    _activeRewardedSession = session;
    const std::weak_ptr<int> life = _life;
    const bool presented = co_await ShowRewardedAdWithLoading(session);
    if (!presented) {
        session->FailPresentation();
    }
    const RewardedAdResult result = co_await session->Completion();
    if (!life.expired() && _activeRewardedSession == session) {
        _activeRewardedSession.reset();
        RetireRewardedAdAfterSession();
    }
    co_return result;
}

Platform::Async::Task<bool> AdsManager::ShowRewardedAdWithLoading(
    std::shared_ptr<RewardedPresentationSession> session) {
    if (!_isInitialized || !_rewardedAd || _isShowingRewardedAd || _isWaitingToShowRewardedAd) {
        co_return false;
    }
    if (_rewardedAd->IsReady()) {
        co_return PresentRewardedAd(session);
    }
    _isWaitingToShowRewardedAd = true;
    if (!_isRewardedLoading) {
        LoadRewardedAd();
    }
    const std::weak_ptr<int> life = _life;
    const bool loaded = co_await WaitForRewardedLoadResult(LoadTimeoutSeconds);
    if (life.expired()) {
        co_return false;
    }
    _isWaitingToShowRewardedAd = false;
    if (loaded && _rewardedAd && _rewardedAd->IsReady()) {
        co_return PresentRewardedAd(session);
    }
    Log::Error("[AdsManager] Failed to load rewarded ad for showing");
    co_return false;
}

Platform::Async::Task<bool> AdsManager::WaitForRewardedLoadResult(double timeoutSeconds) {
    if (_rewardedAd && _rewardedAd->IsReady()) {
        co_return true;
    }
    const Platform::Async::TaskCompletionSource<bool> load;
    _rewardedLoadTcs = load;
    TimerId timeout = Platform::Async::Dispatcher::Main().PostAfter(
        std::chrono::milliseconds(static_cast<std::int64_t>(timeoutSeconds * 1000.0)),
        [load] { load.TrySetResult(false); }, [load] { load.Abandon(); });
    const std::weak_ptr<int> life = _life;
    const bool answer = co_await load.Task();
    if (life.expired()) {
        co_return false;
    }
    CancelTimer(timeout);
    _rewardedLoadTcs.reset();
    co_return answer;
}

bool AdsManager::PresentRewardedAd(const std::shared_ptr<RewardedPresentationSession>& session) {
    if (!_rewardedAd || !_rewardedAd->IsReady() || _isShowingRewardedAd ||
        session != _activeRewardedSession) {
        return false;
    }
    _didEarnRewardThisShow = false;
    _isShowingRewardedAd = true;
    ArmRewardedWatchdog(RewardedPresentWatchdogSeconds);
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
    return true;
}

void AdsManager::OnRewardedDisplayed() {
    if (const std::shared_ptr<RewardedPresentationSession>& session = _activeRewardedSession) {
        if (!session->ClaimId()) {
            session->MarkDisplayed(NewGuid(), UtcNowSeconds());
        }
    }
    ArmRewardedWatchdog(RewardedViewWatchdogSeconds);
    SuspendVoice("rewarded");
}

void AdsManager::OnRewardedEarned() {
    _didEarnRewardThisShow = true;
    const std::shared_ptr<RewardedPresentationSession> session = _activeRewardedSession;
    if (!session || session->IsTerminal()) {
        Log::Warning("[AdsManager] Reward arrived for a finished rewarded ad; ignored");
        return;
    }
    if (!session->ClaimId()) {
        session->MarkDisplayed(NewGuid(), UtcNowSeconds());
    }
    RewardedClaimRequest request;
    request.claimId = session->ClaimId().value_or("");
    request.skinId = session->SkinId();
    request.mapId = session->MapId();
    request.matchBonus = session->MatchBonus();
    request.displayedAtUtc = session->DisplayedAtUtc();
    // Kept on disk before any request, so a crash or a kill cannot lose the reward.
    PendingRewardClaimRecord record;
    record.SchemaVersion = PendingRewardClaimPolicy::SchemaVersion;
    record.Uid = Save::UserData::GetCurrentUid();
    record.ClaimId = request.claimId;
    record.SkinId = request.skinId;
    record.MapId = request.mapId;
    record.MatchBonus = request.matchBonus;
    record.Placement = RewardedPlacement;
    record.ProcessSessionId = _processSessionId;
    record.State = std::string(PendingRewardClaimStates::Rewarded);
    record.DisplayedAtUtc = request.displayedAtUtc;
    record.RewardedAtUtc = UtcNowSeconds();
    if (!_pendingRewardClaims->EnsureRewarded(record)) {
        Log::Warning("[AdsManager] The pending reward claim was not stored; claiming it anyway");
    }
    const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow();
    const bool featureOn = UseAdsFeature;
    session->TryBeginClaim([flow, featureOn, request](const std::optional<std::string>&, const std::string&) {
        if (!featureOn) {
            return Platform::Async::FromResult(RewardedAdResult(true, RewardClaimResolution::Failed));
        }
        if (!flow) {
            return Platform::Async::FromResult(RewardedAdResult::IndeterminateShown());
        }
        return flow->ClaimRewardedAsync(request);
    });
}

void AdsManager::HandleRewardedClosed() {
    Log::Info("[AdsManager] Rewarded ad closed");
    _isShowingRewardedAd = false;
    _isWaitingToShowRewardedAd = false;
    StopRewardedWatchdog();
    ResumeVoice();
    RewardedAdClosed.Raise();
    if (_activeRewardedSession) {
        _activeRewardedSession->Close(
            std::chrono::milliseconds(static_cast<std::int64_t>(RewardedLateRewardWindowSeconds * 1000.0)));
    }
}

void AdsManager::HandleRewardedShowFailed(const std::string& message) {
    Log::Error("[AdsManager] Rewarded ad failed to show: " + message);
    ResumeVoice();
    _isShowingRewardedAd = false;
    _isWaitingToShowRewardedAd = false;
    StopRewardedWatchdog();
    RewardedAdShowFailed.Raise(message);
    if (_activeRewardedSession) {
        _activeRewardedSession->FailPresentation();
    }
}

void AdsManager::ArmRewardedWatchdog(double seconds) {
    StopRewardedWatchdog();
    _rewardedWatchdog = After(std::max(1.0, seconds), [this] {
        _rewardedWatchdog = 0;
        if (!_isShowingRewardedAd && !_isWaitingToShowRewardedAd) {
            return;
        }
        Log::Warning(std::string("[AdsManager] Rewarded watchdog fired - forcing recovery (earned=") +
                     (_didEarnRewardThisShow ? "True" : "False") + ")");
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

// ----- cooldown -----

std::int32_t AdsManager::GetRewardedCooldownRemainingSeconds() const {
    return RewardedCooldownMath::RemainingSeconds(_rewardedCooldownUntilMs, NowMs());
}

std::string AdsManager::GetRewardedCooldownRemainingText() const {
    return RewardedCooldownMath::RemainingText(GetRewardedCooldownRemainingSeconds());
}

void AdsManager::StartRewardedAdCooldown() {
    const std::int32_t seconds =
        std::max(0, RewardedCooldownSecondsProvider ? RewardedCooldownSecondsProvider()
                                                    : DefaultRewardedCooldownSeconds);
    _rewardedCooldownUntilMs = NowMs() + static_cast<double>(seconds) * 1000.0;
    ArmCooldownFinishedEmit();
}

void AdsManager::SyncRewardedAdCooldownFromServer(std::int32_t remainingSeconds) {
    const double merged =
        Config::AdsPolicy::MergeCooldownUntilMs(NowMs(), _rewardedCooldownUntilMs, remainingSeconds);
    if (merged > _rewardedCooldownUntilMs) {
        _rewardedCooldownUntilMs = merged;
        ArmCooldownFinishedEmit();
    }
}

void AdsManager::ArmCooldownFinishedEmit() {
    const std::int32_t remaining = GetRewardedCooldownRemainingSeconds();
    RewardedAdCooldownStarted.Raise(remaining);
    const std::int32_t token = ++_cooldownToken;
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
