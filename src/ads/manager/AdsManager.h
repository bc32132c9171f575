#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ads/manager/InterstitialCompletion.h"
#include "ads/manager/RewardedAdResult.h"
#include "ads/rules/AdsSkinRow.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ThreadSafeEngineEvent.h"

namespace Platform::Ads {
class IAdMediationSdk;
class IRewardedAd;
class IInterstitialAd;
struct AdError;
struct AdInfo;
struct AdReward;
struct ImpressionData;
}  // namespace Platform::Ads

namespace Platform::Device {
class IEnvironment;
}

namespace Hobnook::Config {
class AdsMediationConfig;
}

namespace Hobnook::Telemetry {
class AdPlacementContext;
}

namespace Hobnook::Backend {
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace Hobnook::Ads {

class AdImpressionRevenueTracker;
class IPendingRewardClaimPersistence;
class IRewardClaimFlow;
class PendingRewardClaimMonotonicTracker;
class PendingRewardClaimStore;
class PendingRewardClickCloseCoordinator;
class RewardClaimApplyContext;
struct PendingRewardClaimRecord;
class InterstitialPresentationSession;
class RewardedPresentationSession;

// The one object of the game that talks to the ad-mediation SDK, a persistent "[AdsManager]".
// It starts the SDK once consent, the server's ads switch and production-ready ids allow it;
// loads rewarded and interstitial ads on demand with bounded reloads; shows them through
// sessions guarded by watchdogs; keeps the rewarded cooldown and the per-level interstitial
// pacing; and mutes voice while an ad covers the game.
//
// The SDK calls back on threads of its own. Every callback only posts to the manager's locked
// inbox; the manager drains it once per frame, so all state changes run on the main thread, and
// a callback that arrives after the manager is gone is dropped.
//
// Lifecycle in AdsManager.cpp, rewarded ads in AdsManagerRewarded.cpp, interstitials in
// AdsManagerInterstitial.cpp.
class AdsManager : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[AdsManager]";
    static constexpr const char* RewardedPlacement = "rewarded_default";
    static constexpr const char* InterstitialPlacement = "interstitial_default";
    static constexpr double LoadTimeoutSeconds = 10.0;
    static constexpr double InterstitialCloseTimeoutSeconds = 120.0;
    static constexpr double RewardedPresentWatchdogSeconds = 45.0;
    static constexpr double RewardedViewWatchdogSeconds = 180.0;
    static constexpr double RewardedResumeGraceSeconds = 5.0;
    static constexpr double RewardedLateRewardWindowSeconds = 5.0;
    static constexpr double RewardedClickLifecycleOrderingWindowSeconds = 5.0;
    static constexpr std::int32_t DefaultRewardedCooldownSeconds = 300;
    static constexpr std::int32_t DefaultInterstitialSpacingLevels = 1;
    static constexpr const char* FallbackAppKey = "APP_KEY_PLACEHOLDER";
    static constexpr const char* FallbackRewardedAndroid = "REWARDED_AD_UNIT_ID_ANDROID_PLACEHOLDER";
    static constexpr const char* FallbackRewardedIos = "REWARDED_AD_UNIT_ID_IOS_PLACEHOLDER";
    static constexpr const char* FallbackInterstitialAndroid = "INTERSTITIAL_AD_UNIT_ID_ANDROID_PLACEHOLDER";
    static constexpr const char* FallbackInterstitialIos = "INTERSTITIAL_AD_UNIT_ID_IOS_PLACEHOLDER";

    // --- statics (ResetStatics restores them; the instance stays)
    static inline bool UseAdsFeature = true;
    static inline bool ForceAds = false;
    static inline std::function<std::int32_t()> RewardedCooldownSecondsProvider;
    static inline std::function<std::int32_t()> InterstitialSpacingLevelsProvider;

    // The manager, created on first use; null when no runtime runs.
    static AdsManager* Instance();
    static AdsManager* Existing();
    static void ResetStatics();
    // The SDK every manager uses; without one nothing starts.
    static void InstallSdk(std::shared_ptr<Platform::Ads::IAdMediationSdk> sdk);
    static bool HasSdk();
    // Where the ids not in the configuration asset come from (the process environment by default).
    static void InstallEnvironment(std::shared_ptr<const Platform::Device::IEnvironment> environment);
    // Where the pending reward claim is kept (the encrypted save by default); read when the
    // manager is made.
    static void InstallClaimPersistence(std::shared_ptr<IPendingRewardClaimPersistence> persistence);
    // The server side of earned rewards; without one a reward ends Indeterminate.
    static void InstallClaimFlow(std::shared_ptr<IRewardClaimFlow> flow);

    static bool AreAdsEnabledByServer();
    static std::string ResolveAppKey();
    static std::string RewardedAdUnitId();
    static std::string InterstitialAdUnitId();

    // --- events: raised on the main thread; screens may subscribe from any thread
    template <typename... Args>
    using Event = Platform::Engine::ThreadSafeEngineEvent<Args...>;
    Event<> RewardedAdLoaded{"[AdsManager] "};
    Event<> RewardedAdFailedToLoad{"[AdsManager] "};
    Event<> RewardedAdClosed{"[AdsManager] "};
    Event<std::string> RewardedAdShowFailed{"[AdsManager] "};
    Event<std::int32_t, std::int32_t> RewardClaimSucceeded{"[AdsManager] "};
    Event<std::string> RewardClaimFailed{"[AdsManager] "};
    Event<std::int32_t> RewardedAdCooldownStarted{"[AdsManager] "};
    Event<> RewardedAdCooldownFinished{"[AdsManager] "};
    Event<> InterstitialAdLoaded{"[AdsManager] "};
    Event<> InterstitialAdClosed{"[AdsManager] "};
    Event<> AdsSkinSnapshotUpdated{"[AdsManager] "};

    const std::vector<Config::AdsSkinRow>& LastAdsSkinSnapshot() const { return _lastAdsSkinSnapshot; }
    PendingRewardClaimStore& PendingRewardClaims() { return *_pendingRewardClaims; }
    const std::string& ProcessSessionId() const { return _processSessionId; }

    // --- lifecycle
    void Init();
    void SetConsent(bool granted);
    // Queues an action for the next frame on the main thread; callable from any thread.
    void RunOnMainThread(std::function<void()> action);
    // Runs the batch queued before this call, in order.
    void DrainMainThreadQueue();
    void SchedulePendingRewardRecovery(double delaySeconds);
    bool IsInitialized() const { return _isInitialized; }
    bool InitStarted() const { return _initStarted; }
    double NextPendingRecoveryAtMs() const { return _nextPendingRecoveryAtMs; }

    // --- rewarded
    using Attribution = std::shared_ptr<Telemetry::AdPlacementContext>;
    Platform::Async::Task<RewardedAdResult> ShowRewardedAdWithResult(std::optional<std::string> skinId = {},
                                                                     std::optional<std::string> mapId = {},
                                                                     bool matchBonus = false,
                                                                     bool bypassCooldown = false);
    // The screen's analytics context travels with the attempt; none makes an "unknown" one.
    Platform::Async::Task<RewardedAdResult> ShowRewardedAdWithResult(std::optional<std::string> skinId,
                                                                     Attribution attribution,
                                                                     std::optional<std::string> mapId,
                                                                     bool matchBonus, bool bypassCooldown);
    Platform::Async::Task<bool> ShowRewardedAd(std::optional<std::string> skinId);
    bool IsRewardedAdReady(bool ignoreCooldown = false) const;
    bool IsRewardedAdOnCooldown() const { return GetRewardedCooldownRemainingSeconds() > 0; }
    std::int32_t GetRewardedCooldownRemainingSeconds() const;
    std::string GetRewardedCooldownRemainingText() const;
    void StartRewardedAdCooldown();
    void SyncRewardedAdCooldownFromServer(std::int32_t remainingSeconds);
    bool IsShowingRewardedAd() const { return _isShowingRewardedAd; }
    bool HasActiveRewardedSession() const { return _activeRewardedSession != nullptr; }

    // --- reward claims (AdsManagerClaim.cpp) and their recovery (AdsManagerRecovery.cpp)
    // The backend claim of one earned reward; never fails: whatever goes wrong ends Indeterminate
    // with the pending record kept for recovery.
    Platform::Async::Task<RewardedAdResult> ClaimRewardedFromServerAsync(
        std::optional<std::string> watchedSkinId, std::string claimId, bool isRecovery,
        std::string claimSource, std::optional<std::string> watchedMapId, bool matchBonus);
    // The backend's check-only probe; it also refreshes the ad-skin snapshot.
    Platform::Async::Task<bool> CanClaimAdReward(std::optional<std::string> skinId,
                                                 std::optional<std::string> mapId, bool matchBonus);
    Platform::Async::Task<void> RefreshAdsSkinSnapshot();
    bool HasBlockingPendingRewardClaim();
    Platform::Async::Task<void> RecoverPendingRewardClaimAsync();
    void MarkAppBackgrounded();
    void OnAppResumedCheck();
    bool IsRewardClaimInFlight() const { return _rewardClaimInFlight; }
    static std::int32_t ReadRetryAfterSeconds(const Backend::ServerResponse& response);
    // Trimmed and lower-cased: the codes after which a pending claim can never succeed.
    static bool IsPermanentPendingClaimError(std::string_view message);
    void RememberAdsSkinSnapshot(const Backend::ServerResponse& response);
    void RememberAdsSkinSnapshot(std::vector<Config::AdsSkinRow> rows);
    // Shows the skin unlock overlay for a granted skin; false when none was shown (the claim then
    // toasts instead). Unset until the overlay exists.
    static inline std::function<bool(const std::string& skinId)> PresentSkinUnlockOverlay;

    // --- interstitial
    Platform::Async::Task<bool> ShowInterstitialAd(Attribution attribution = nullptr);
    Platform::Async::Task<InterstitialCompletion> WaitForInterstitialClose(double timeoutSeconds);
    void AcknowledgeInterstitialReturnFromUserInput();
    bool IsInterstitialAdReady() const;
    bool HasPendingInterstitial() const { return _interstitialSession != nullptr; }
    bool ShouldShowInterstitialOnLevelComplete();
    void MarkInterstitialShownOnLevelComplete();
    void ResetInterstitialLevelPacing() { _interstitialSkippedLevelsRemaining = 0; }
    bool PeekInterstitialEligible() const { return _interstitialSkippedLevelsRemaining < 1; }
    std::int32_t InterstitialSkipsRemaining() const { return _interstitialSkippedLevelsRemaining; }
    static std::int32_t InterstitialSpacingLevels();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    AdsManager();
    ~AdsManager() override;

private:
    // What the SDK's threads may touch: a locked queue that stops taking work once the manager
    // is gone.
    struct Inbox {
        std::mutex mutex;
        std::deque<std::function<void()>> actions;
        bool closed = false;
    };
    using TimerId = Platform::Async::Dispatcher::TimerId;

    static double NowMs();
    // The device's UTC time in unix seconds (the pending claim's wall-clock times).
    static std::int64_t UtcNowSeconds();
    // A GUID as 32 lower-case hexadecimal digits (claim ids, the run's session id).
    static std::string NewGuid();
    // Posts work for later on the main thread's clock; dropped when the manager is gone.
    TimerId After(double seconds, std::function<void()> work);
    void CancelTimer(TimerId& id);
    // Wraps an SDK callback so it only queues itself to the main thread.
    template <typename... Args>
    std::function<void(Args...)> Queued(std::function<void(Args...)> handler);
    static std::shared_ptr<IRewardClaimFlow> ClaimFlow();
    void OnInitSucceeded();
    void OnInitFailed(const std::string& error);
    void RemoveInitHandlers();
    void RemoveImpressionHandler();
    void CleanupAds();
    void TickRecovery();
    void SuspendVoice(const char* reason);
    void ResumeVoice();

    // rewarded (AdsManagerRewarded.cpp)
    void SetupRewardedAd();
    void RetireRewardedAd();
    void LoadRewardedAd();
    bool IsCurrentRewarded(const std::shared_ptr<Platform::Ads::IRewardedAd>& ad, std::int32_t binding) const;
    void OnRewardedLoaded(const Platform::Ads::AdInfo& info);
    void OnRewardedLoadFailed(const std::optional<Platform::Ads::AdError>& error);
    void OnRewardedDisplayed(const Platform::Ads::AdInfo& info);
    void OnRewardedEarned(const std::optional<Platform::Ads::AdReward>& reward);
    void OnRewardedClicked(const Platform::Ads::AdInfo& info);
    void OnImpression(const Platform::Ads::ImpressionData& data);
    Attribution ResolveAttribution(const char* format, const std::string& unit, const std::string& auctionId,
                                   const Attribution& fallback) const;
    std::string EnsureSessionClaimIdentity(RewardedPresentationSession& session);
    PendingRewardClaimRecord NewPendingRecord(const RewardedPresentationSession& session,
                                              const std::string& uid, const std::string& claimId,
                                              std::int64_t nowUtc, const std::string& state) const;
    void PersistRewardedClaimBeforeNetwork(const RewardedPresentationSession& session);
    Platform::Async::Task<RewardedAdResult> ClaimUnguarded(std::optional<std::string> watchedSkinId,
                                                           std::string claimId, bool isRecovery,
                                                           std::string claimSource,
                                                           std::optional<std::string> watchedMapId,
                                                           bool matchBonus);
    struct ApplyResult {
        bool applied = false;
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        bool armCooldown = false;
    };
    Platform::Async::Task<ApplyResult> TryApplyClaimResponseAsync(
        Backend::ServerResponse response, std::optional<std::string> watchedSkinId,
        std::optional<std::string> watchedMapId, std::shared_ptr<RewardClaimApplyContext> context,
        Backend::LambdaAPI* api);
    void RaiseClaimFailed(const std::string& code);
    void ToastClaimFailure(const std::string& message);
    void ToastClaimSuccess(std::int32_t coins, std::int32_t gems, const std::string& skin,
                           const std::optional<std::string>& watchedSkinId,
                           const std::optional<std::string>& watchedMapId,
                           const std::vector<Config::AdsSkinRow>& rows);
    // A pending record that did not reach the disk is written again before it is relied on.
    void RetryUnsavedPendingWrite();
    void SetNextPendingRecovery(double atMs) { _nextPendingRecoveryAtMs = atMs; }
    Platform::Async::Task<void> RecoverOnce();
    void HandleRewardedClosed();
    void HandleRewardedShowFailed(const std::string& message);
    void ArmRewardedWatchdog(double seconds);
    void StopRewardedWatchdog();
    void RetireRewardedAdAfterSession();
    void ArmCooldownFinishedEmit();
    Platform::Async::Task<bool> ShowRewardedAdWithLoading(
        std::shared_ptr<RewardedPresentationSession> session);
    Platform::Async::Task<bool> WaitForRewardedLoadResult(double timeoutSeconds);
    bool PresentRewardedAd(const std::shared_ptr<RewardedPresentationSession>& session);

    // interstitial (AdsManagerInterstitial.cpp)
    void SetupInterstitialAd();
    void RetireInterstitialAd();
    void LoadInterstitialAd();
    void OnInterstitialLoaded(const Platform::Ads::AdInfo& info);
    void OnInterstitialLoadFailed(const std::optional<Platform::Ads::AdError>& error);
    void OnInterstitialDisplayed(const Platform::Ads::AdInfo& info);
    void OnInterstitialClicked(const Platform::Ads::AdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& message);
    void OnInterstitialClosed();
    Platform::Async::Task<bool> ShowInterstitialAdWithLoading();
    bool ShowInterstitialOrFail();

    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    // Expires with the manager; timers and coroutines check it before touching the manager.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    std::shared_ptr<Platform::Ads::IAdMediationSdk> _sdk;
    std::shared_ptr<Platform::Ads::IRewardedAd> _rewardedAd;
    std::shared_ptr<Platform::Ads::IInterstitialAd> _interstitialAd;
    bool _initStarted = false;
    bool _isInitialized = false;
    bool _isRewardedLoading = false;
    bool _isInterstitialLoading = false;
    bool _isShowingRewardedAd = false;
    bool _isShowingInterstitialAd = false;
    bool _isWaitingToShowRewardedAd = false;
    bool _isWaitingToShowInterstitialAd = false;
    bool _didEarnRewardThisShow = false;
    std::int32_t _rewardedRetryCount = 0;
    std::int32_t _interstitialRetryCount = 0;
    std::int32_t _interstitialSkippedLevelsRemaining = 0;
    double _rewardedCooldownUntilMs = 0.0;
    std::int32_t _cooldownToken = 0;
    std::optional<Platform::Async::TaskCompletionSource<bool>> _rewardedLoadTcs;
    std::shared_ptr<RewardedPresentationSession> _activeRewardedSession;
    std::string _rewardedAuction;
    std::string _interstitialAuction;
    std::int32_t _rewardedAdBinding = 0;
    std::optional<Platform::Async::TaskCompletionSource<bool>> _interstitialLoadTcs;
    std::shared_ptr<InterstitialPresentationSession> _interstitialSession;
    TimerId _rewardedWatchdog = 0;
    std::uint64_t _initSucceededHandler = 0;
    std::uint64_t _initFailedHandler = 0;
    bool _pendingRecoveryInFlight = false;
    double _nextPendingRecoveryAtMs = 0.0;
    bool _lastInterstitialWasPreloaded = false;
    bool _rewardClaimInFlight = false;
    bool _appIsBackgrounded = false;
    std::int64_t _appBackgroundedAtUtc = 0;
    std::optional<double> _appBackgroundedAtMonotonicMs;
    Attribution _rewardedAttribution;
    Attribution _interstitialAttribution;
    std::uint64_t _impressionHandler = 0;
    std::unique_ptr<AdImpressionRevenueTracker> _impressionRevenue;
    std::vector<Config::AdsSkinRow> _lastAdsSkinSnapshot;
    std::shared_ptr<PendingRewardClaimStore> _pendingRewardClaims;
    std::unique_ptr<PendingRewardClaimMonotonicTracker> _pendingRewardMonotonic;
    std::unique_ptr<PendingRewardClickCloseCoordinator> _pendingClickClose;
    std::string _processSessionId;
};

template <typename... Args>
std::function<void(Args...)> AdsManager::Queued(std::function<void(Args...)> handler) {
    // Runs on the SDK's thread: copy the arguments and hand the call to the main thread.
    return [inbox = std::weak_ptr<Inbox>(_inbox), handler = std::move(handler)](Args... args) {
        const std::shared_ptr<Inbox> target = inbox.lock();
        if (!target) {
            return;
        }
        std::lock_guard lock(target->mutex);
        if (!target->closed) {
            target->actions.push_back(
                [handler, ... copies = std::decay_t<Args>(args)] { handler(copies...); });
        }
    };
}

}  // namespace Hobnook::Ads
