/*
 * Starts and stops the ad SDK and carries its callbacks over to the main thread. Init passes a row
 * of gates, registers queued handlers and starts the SDK; its success callback then sets up both
 * ad formats. SDK callbacks land in a locked inbox that Update drains before it looks at reward
 * recovery. Installed services live in process-wide statics and have to be in place before the
 * step that reads them: the claim persistence before the manager is made, the SDK before Init.
 * Tear-down closes the inbox first and ends the life token last.
 */
#include "ads/manager/AdsManager.h"

#include <cstdio>
#include <exception>
#include <random>
#include <utility>

#include "ads/claims/PendingRewardClaimMonotonicTracker.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClickCloseCoordinator.h"
#include "ads/claims/SaveDataPendingRewardClaimPersistence.h"
#include "ads/consent/AdsConsentGate.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "ads/manager/InterstitialPresentationSession.h"
#include "ads/manager/RewardedPresentationSession.h"
#include "ads/measurement/AdImpressionRevenueTracker.h"
#include "ads/rules/AdsMediationConfig.h"
#include "ads/rules/AdsMediationIdPolicy.h"
#include "ads/rules/AdsPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "core/RuntimeSingleton.h"
#include "net/voice/VoiceChat.h"
#include "platform/ads/IAdMediationSdk.h"
#include "platform/async/DetachedTask.h"
#include "platform/device/IEnvironment.h"
#include "platform/engine/Application.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "profile/UserData.h"

namespace Hobnook::Ads {

namespace {

using Platform::Engine::Log;

struct ManagerStatics {
    Platform::Engine::Handle<AdsManager> instance;
    std::shared_ptr<Platform::Ads::IAdMediationSdk> sdk;
    std::shared_ptr<const Platform::Device::IEnvironment> environment;
    std::shared_ptr<IRewardClaimFlow> claimFlow;
    std::shared_ptr<IPendingRewardClaimPersistence> claimPersistence;
    std::shared_ptr<const Config::AdsMediationConfig> config;
    // Kept apart from the pointer because a load may yield no config; that outcome is remembered
    // too, so later id lookups don't load again.
    bool configLoaded = false;
};

ManagerStatics& Statics() {
    static ManagerStatics statics;
    return statics;
}

// The reference points into the installed environment when there is one, so use it at once and
// don't keep it across InstallEnvironment or ResetStatics.
const Platform::Device::IEnvironment& Environment() {
    static const Platform::Device::ProcessEnvironment process;
    const auto& installed = Statics().environment;
    return installed ? *installed : process;
}

// Null means there is no configuration asset. The pointer holds only until Init or ResetStatics
// replaces the cached config.
const Config::AdsMediationConfig* Config() {
    ManagerStatics& statics = Statics();
    if (!statics.configLoaded) {
        statics.config = Config::AdsMediationConfig::LoadFromResources();
        statics.configLoaded = true;
    }
    return statics.config.get();
}

std::string EnvValue(const char* name) {
    return Environment().Get(name).value_or("");
}

}  // namespace

// ----- statics -----

AdsManager* AdsManager::Instance() {
    ManagerStatics& statics = Statics();
    if (AdsManager* manager = statics.instance.Get()) {
        return manager;
    }
    if (Platform::Engine::Runtime::Current() == nullptr) {
        return nullptr;
    }
    // The constructor reads the claim persistence from the statics, so a persistence installed
    // after this point has no effect on this manager.
    AdsManager* manager = Core::RuntimeSingleton::Create<AdsManager>(ObjectName);
    statics.instance = manager;
    return manager;
}

AdsManager* AdsManager::Existing() {
    return Statics().instance.Get();
}

void AdsManager::ResetStatics() {
    ManagerStatics& statics = Statics();
    statics.config.reset();
    statics.configLoaded = false;
    statics.sdk.reset();
    statics.environment.reset();
    statics.claimFlow.reset();
    statics.claimPersistence.reset();
    UseAdsFeature = true;
    ForceAds = false;
    PresentSkinUnlockOverlay = nullptr;
    // Both providers are put back to the server flags rather than left empty, since an empty
    // spacing provider would yield the built-in default.
    RewardedCooldownSecondsProvider = [] { return Config::ServerAdsFlags::RewardedCooldownSeconds(); };
    InterstitialSpacingLevelsProvider = [] { return Config::ServerAdsFlags::InterstitialSpacingLevels(); };
}

void AdsManager::InstallSdk(std::shared_ptr<Platform::Ads::IAdMediationSdk> sdk) {
    Statics().sdk = std::move(sdk);
}

bool AdsManager::HasSdk() {
    return Statics().sdk != nullptr;
}

void AdsManager::InstallEnvironment(std::shared_ptr<const Platform::Device::IEnvironment> environment) {
    Statics().environment = std::move(environment);
}

void AdsManager::InstallClaimPersistence(std::shared_ptr<IPendingRewardClaimPersistence> persistence) {
    Statics().claimPersistence = std::move(persistence);
}

void AdsManager::InstallClaimFlow(std::shared_ptr<IRewardClaimFlow> flow) {
    Statics().claimFlow = std::move(flow);
}

bool AdsManager::AreAdsEnabledByServer() {
    return Config::AdsPolicy::AreAdsEnabled(UseAdsFeature, ForceAds, Config::ServerAdsFlags::AdsEnabled());
}

std::string AdsManager::ResolveAppKey() {
    // The asset resolves the id when it is present; otherwise the id policy is given the
    // environment variable and the placeholder. Init checks the outcome and refuses to start on
    // placeholders. The two ad unit ids below follow the same path.
    if (const Config::AdsMediationConfig* config = Config()) {
        return config->ResolveAppKey(Environment(), FallbackAppKey);
    }
    return Config::AdsMediationIdPolicy::Resolve("", EnvValue(Config::AdsMediationIdPolicy::AppKeyVariable),
                                                 FallbackAppKey);
}

std::string AdsManager::RewardedAdUnitId() {
    if (const Config::AdsMediationConfig* config = Config()) {
        return config->ResolveRewardedAndroid(Environment(), FallbackRewardedAndroid);
    }
    return Config::AdsMediationIdPolicy::Resolve(
        "", EnvValue(Config::AdsMediationIdPolicy::RewardedAndroidVariable), FallbackRewardedAndroid);
}

std::string AdsManager::InterstitialAdUnitId() {
    if (const Config::AdsMediationConfig* config = Config()) {
        return config->ResolveInterstitialAndroid(Environment(), FallbackInterstitialAndroid);
    }
    return Config::AdsMediationIdPolicy::Resolve(
        "", EnvValue(Config::AdsMediationIdPolicy::InterstitialAndroidVariable), FallbackInterstitialAndroid);
}

std::int32_t AdsManager::InterstitialSpacingLevels() {
    // An empty provider is allowed and gives the default of 1.
    return InterstitialSpacingLevelsProvider ? InterstitialSpacingLevelsProvider()
                                             : DefaultInterstitialSpacingLevels;
}

// ----- lifecycle -----

AdsManager::AdsManager()
    : _impressionRevenue(std::make_unique<AdImpressionRevenueTracker>()),
      _pendingRewardMonotonic(std::make_unique<PendingRewardClaimMonotonicTracker>()),
      _processSessionId(NewGuid()) {
    std::shared_ptr<IPendingRewardClaimPersistence> persistence = Statics().claimPersistence;
    if (!persistence) {
        persistence = std::make_shared<SaveDataPendingRewardClaimPersistence>();
    }
    // The store is shared with the click-close coordinator, so both work on the same pending
    // claim.
    _pendingRewardClaims = std::make_shared<PendingRewardClaimStore>(std::move(persistence));
    _pendingClickClose = std::make_unique<PendingRewardClickCloseCoordinator>(_pendingRewardClaims);
}

AdsManager::~AdsManager() {
    // Destroyed without OnDestroy (a runtime torn down in one go): still close the inbox so a
    // late SDK callback finds nothing to touch.
    std::lock_guard lock(_inbox->mutex);
    _inbox->closed = true;
    _inbox->actions.clear();
}

void AdsManager::Init() {
    // Comes before every gate, so a reward earned earlier is still recovered when ads are switched
    // off, consent is missing or no SDK is installed.
    SchedulePendingRewardRecovery(0);
    if (!UseAdsFeature) {
        Log::Info("[AdsManager] USE_ADS_FEATURE disabled - skipping ads init");
        return;
    }
    if (!AdsConsentGate::CanInitializeAds()) {
        Log::Info("[AdsManager] Consent did not permit ad requests in this launch - skipping ads init");
        return;
    }
    if (!AreAdsEnabledByServer()) {
        Log::Info("[AdsManager] Server ads switch (\"adsv2\") is off or missing - skipping ads init");
        return;
    }
    // A repeated call while the SDK is starting or running stops here; a failed start clears the
    // flags, so a later call can try again.
    if (_isInitialized || _initStarted) {
        return;
    }
    _sdk = Statics().sdk;
    if (!_sdk) {
        Log::Warning("[AdsManager] No ad-mediation SDK installed - skipping ads init");
        return;
    }
    _initStarted = true;
    ManagerStatics& statics = Statics();
    // Loads the asset afresh instead of using Config(), because an earlier id lookup may already
    // have cached an older result. The three ids below are then resolved from this copy.
    statics.config = Config::AdsMediationConfig::LoadFromResources();
    statics.configLoaded = true;
    const std::string appKey = ResolveAppKey();
    const std::string rewardedUnit = RewardedAdUnitId();
    const std::string interstitialUnit = InterstitialAdUnitId();
    if (!Config::AdsMediationIdPolicy::HasProductionReadyIds(appKey, rewardedUnit, interstitialUnit)) {
        Log::Warning(
            "[AdsManager] Ad ids are not production-ready (placeholders); fill the AdsMediationConfig asset "
            "or "
            "the HN_ADS_* environment variables - skipping ads init");
        _initStarted = false;
        return;
    }
    // A failed start leaves its handlers registered. Without this a second try would add another
    // pair and each callback would be queued twice.
    RemoveInitHandlers();
    // The handlers hold a plain pointer to the manager. That works because they only queue: a
    // closed inbox takes no more actions, and the drain stops once the life token has expired.
    _initSucceededHandler =
        _sdk->AddInitSucceededHandler(Queued<>(std::function<void()>([this] { OnInitSucceeded(); })));
    _initFailedHandler = _sdk->AddInitFailedHandler(Queued<const std::string&>(
        std::function<void(const std::string&)>([this](const std::string& error) { OnInitFailed(error); })));
    Log::Info("[AdsManager] Starting the ad SDK with configuration-driven ids");
    try {
        const std::string uid = Save::UserData::GetCurrentUid();
        // An empty uid is passed as no user id at all. Should the SDK call back from inside Init,
        // the handler still waits in the inbox until the next drain.
        _sdk->Init(appKey, uid.empty() ? std::nullopt : std::optional<std::string>(uid));
    } catch (const std::exception& error) {
        Log::Error(std::string("[AdsManager] Ad SDK start-up failed: ") + error.what());
        // Clearing the flag also makes OnInitSucceeded ignore a success that was queued before the
        // exception.
        _initStarted = false;
    } catch (...) {
        Log::Error("[AdsManager] Ad SDK start-up failed: unknown error");
        _initStarted = false;
    }
}

void AdsManager::OnInitSucceeded() {
    // Drops a success that comes after a recorded failure and a second success for the same start;
    // either would set the ads up at the wrong time.
    if (!_initStarted || _isInitialized) {
        return;
    }
    Log::Info("[AdsManager] Ad SDK started");
    _isInitialized = true;
    // This handler isn't removed with the init handlers, so it is added only when none is
    // registered; a second one would report each impression twice.
    if (_impressionHandler == 0 && _sdk) {
        _impressionHandler = _sdk->AddImpressionHandler(Queued<const Platform::Ads::ImpressionData&>(
            std::function<void(const Platform::Ads::ImpressionData&)>(
                [this](const Platform::Ads::ImpressionData& data) { OnImpression(data); })));
    }
    SetupRewardedAd();
    SetupInterstitialAd();
    LoadInterstitialAd();
}

void AdsManager::OnInitFailed(const std::string& error) {
    Log::Error("[AdsManager] Ad SDK start-up failed: " + (error.empty() ? std::string("unknown") : error));
    // Both flags go back to false so that a later Init gets past its guard.
    _initStarted = false;
    _isInitialized = false;
}

void AdsManager::RemoveInitHandlers() {
    if (!_sdk) {
        return;
    }
    // An id of 0 means not registered. Resetting it after removal makes a repeated call harmless,
    // and both Init and OnDestroy rely on that.
    if (_initSucceededHandler != 0) {
        _sdk->RemoveHandler(_initSucceededHandler);
        _initSucceededHandler = 0;
    }
    if (_initFailedHandler != 0) {
        _sdk->RemoveHandler(_initFailedHandler);
        _initFailedHandler = 0;
    }
}

void AdsManager::RemoveImpressionHandler() {
    if (_sdk && _impressionHandler != 0) {
        _sdk->RemoveHandler(_impressionHandler);
    }
    _impressionHandler = 0;
}

void AdsManager::SetConsent(bool granted) {
    Log::Info(std::string("[AdsManager] SetConsent(") + (granted ? "True" : "False") + ")");
    // Before Init the manager has no SDK of its own, so the choice goes straight to the installed
    // one and reaches it ahead of the start.
    if (const auto& sdk = _sdk ? _sdk : Statics().sdk) {
        sdk->SetConsent(granted);
    }
}

// ----- the main-thread queue -----

void AdsManager::RunOnMainThread(std::function<void()> action) {
    if (!action) {
        return;
    }
    std::lock_guard lock(_inbox->mutex);
    // Once the manager is torn down the action is dropped silently; the caller isn't told.
    if (!_inbox->closed) {
        _inbox->actions.push_back(std::move(action));
    }
}

void AdsManager::DrainMainThreadQueue() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_inbox->mutex);
        // The whole queue is taken under the lock and run outside it. An action can then queue
        // more work without deadlocking on the mutex; that work waits for the next drain, so one
        // drain can't go on forever.
        batch.swap(_inbox->actions);
    }
    // An action may tear the manager down. The weak token notices this and the rest of the batch
    // is dropped.
    const std::weak_ptr<int> life = _life;
    for (auto& action : batch) {
        if (life.expired()) {
            return;
        }
        // Each action is guarded by itself, so one that throws doesn't take the later ones with
        // it.
        try {
            action();
        } catch (const std::exception& error) {
            Log::Error(std::string("[AdsManager] queued action failed: ") + error.what());
        } catch (...) {
            Log::Error("[AdsManager] queued action failed with an unknown exception");
        }
    }
}

std::string AdsManager::NewGuid() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Two 64-bit draws of 16 digits each, plus the terminating zero, make 33 characters.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

std::int64_t AdsManager::UtcNowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads the dispatcher's clock, the one that also runs the timers from After, so deadlines and
// timers agree. It isn't wall-clock time; UtcNowSeconds is for that.
double AdsManager::NowMs() {
    return static_cast<double>(Platform::Async::Dispatcher::Main().Clock().Now().count());
}

AdsManager::TimerId AdsManager::After(double seconds, std::function<void()> work) {
    // Fractions of a second survive down to whole milliseconds: 1.5 s becomes 1500 ms, and
    // anything finer is cut off.
    const auto delay = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    return Platform::Async::Dispatcher::Main().PostAfter(
        delay, [life = std::weak_ptr<int>(_life), work = std::move(work)] {
            if (!life.expired()) {
                work();
            }
        });
}

void AdsManager::CancelTimer(TimerId& id) {
    if (id != 0) {
        Platform::Async::Dispatcher::Main().CancelTimer(id);
        // Zero stands for no timer, so cancelling twice does nothing.
        id = 0;
    }
}

void AdsManager::SchedulePendingRewardRecovery(double delaySeconds) {
    const double now = NowMs();
    const double target = now + std::max(0.0, delaySeconds) * 1000.0;
    const double current = _nextPendingRecoveryAtMs;
    // A time still ahead is only ever moved earlier. With now at 10000 and a recovery due at
    // 15000, a delay of 2 s gives 12000 and replaces it, while a delay of 8 s gives 18000 and is
    // ignored. A time already past, or infinity, gives way to the new one. Negative delays count
    // as zero.
    if (current == std::numeric_limits<double>::infinity() || current <= now || target < current) {
        _nextPendingRecoveryAtMs = target;
    }
}

void AdsManager::Update() {
    // Drained first, so recovery sees the state left by this frame's callbacks.
    DrainMainThreadQueue();
    TickRecovery();
}

void AdsManager::TickRecovery() {
    const double now = NowMs();
    // Without focus the due time is left as it is, so an overdue recovery starts on the first
    // update after focus returns.
    if (!Platform::Engine::Application::HasFocus() || _pendingRecoveryInFlight ||
        _nextPendingRecoveryAtMs > now) {
        return;
    }
    // Set before the task starts, so the following frames don't start another one; the next try is
    // a second away unless something schedules an earlier one.
    _nextPendingRecoveryAtMs = now + 1000.0;
    Platform::Async::DetachedTask::Start("[AdsManager] pending reward recovery",
                                         RecoverPendingRewardClaimAsync());
}

void AdsManager::OnApplicationPause(bool paused) {
    // A pause is handled as a loss of focus, so both signals end in the same two methods, which
    // may run twice for one switch of apps.
    OnApplicationFocus(!paused);
}

void AdsManager::OnApplicationFocus(bool focused) {
    if (focused) {
        OnAppResumedCheck();
    } else {
        MarkAppBackgrounded();
    }
}

void AdsManager::SuspendVoice(const char* reason) {
    if (Net::Voice::VoiceChat::IsReady()) {
        // Runs detached: the caller doesn't wait for the voice chat to go quiet.
        Platform::Async::DetachedTask::Start("[AdsManager] voice suspend",
                                             Net::Voice::VoiceChat::SuspendForOverlayAsync(reason));
    }
}

void AdsManager::ResumeVoice() {
    if (Net::Voice::VoiceChat::IsReady()) {
        Platform::Async::DetachedTask::Start("[AdsManager] voice resume",
                                             Net::Voice::VoiceChat::ResumeAfterOverlayAsync());
    }
}

// ----- tear-down -----

void AdsManager::OnDestroy() {
    {
        std::lock_guard lock(_inbox->mutex);
        // Closed before anything else, so a callback set off by the clean-up below can't queue
        // work for a manager that is going away.
        _inbox->closed = true;
        _inbox->actions.clear();
    }
    RemoveInitHandlers();
    RemoveImpressionHandler();
    _isInitialized = false;
    CleanupAds();
    // From here on timers made by After do nothing, and a drain that is under way stops before its
    // next action.
    _life.reset();
    // Only the registered manager clears the handle; if another one has taken its place, that one
    // stays reachable.
    if (Statics().instance.Get() == this) {
        Statics().instance = nullptr;
    }
}

void AdsManager::CleanupAds() {
    StopRewardedWatchdog();
    // The session is taken out of the field before its clean-up, so code that runs during the
    // clean-up finds no active session.
    if (std::shared_ptr<RewardedPresentationSession> session = std::move(_activeRewardedSession)) {
        _activeRewardedSession.reset();
        session->Cleanup();
    }
    // Anyone waiting for a load gets false here; dropping the sources without an answer would
    // leave those waiters hanging.
    if (_rewardedLoadTcs) {
        _rewardedLoadTcs->TrySetResult(false);
    }
    if (_interstitialLoadTcs) {
        _interstitialLoadTcs->TrySetResult(false);
    }
    if (_interstitialSession) {
        // Ends the interstitial as failed, so that whoever waits for it to close gets an outcome.
        _interstitialSession->Complete(InterstitialCompletion::Failed);
    }
    _rewardedLoadTcs.reset();
    _interstitialLoadTcs.reset();
    RetireRewardedAd();
    RetireInterstitialAd();
    // The flags are cleared after the sessions and ads are dealt with, so nothing done above
    // leaves one of them set.
    _didEarnRewardThisShow = false;
    _isRewardedLoading = false;
    _isInterstitialLoading = false;
    _isShowingRewardedAd = false;
    _isShowingInterstitialAd = false;
    _isWaitingToShowRewardedAd = false;
    _isWaitingToShowInterstitialAd = false;
}

std::shared_ptr<IRewardClaimFlow> AdsManager::ClaimFlow() {
    // Read from the statics on each call, so a flow installed later is picked up by the next
    // claim; null when none is installed.
    return Statics().claimFlow;
}

}  // namespace Hobnook::Ads
