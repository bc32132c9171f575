/*
 * Runs the game's start-up and the duties that outlive it: routing, re-login after a forced
 * logout, match end and the voice prompts. RestartChain raises _generation and starts
 * RunChainAsync detached; that run walks the list from BuildTasks in order, each task through
 * RunTaskWithRetryAsync, and ends either in OnDoneInitApp and RouteAfterInit or in the boot-failed
 * popup. The chain's coroutines keep a copy of _alive and their own generation number, and test
 * both after waits to learn whether the root is gone or a newer run has begun. The game's services
 * are reached through slots in _services, where an empty slot has a defined meaning at its call
 * site, often "no" or "skip". Use is meant to come before Start, because Start may launch the
 * chain at once.
 */
#include "shell/AppConfig.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/Loc.h"
#include "core/Utils.h"
#include "net/voice/VoiceChat.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/RectTransform.h"
#include "save/AppDeployVersion.h"
#include "save/BootChainPolicy.h"
#include "save/SaveData.h"
#include "save/SessionAuthClassifier.h"
#include "shell/ForcedUpdateRules.h"
#include "shell/MatchOverRules.h"
#include "shell/RoutineTimerHost.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

namespace {

using Platform::Async::Task;
using Platform::Engine::AsciiText;
using Platform::Engine::Log;
using Save::BootChainPolicy;
using Save::SaveData;
using Telemetry::AnalyticsEvents;

// Method label that the saved-account login sends with its analytics events, for success and
// failure alike.
constexpr const char* SavedCredentials = "saved_credentials";
constexpr const char* HeadphoneWarningTitle = "Headphone Warning";
constexpr const char* HeadphoneWarningMessage =
    "For the best experience and to avoid echo, please use headphones when using voice chat.";

// Non-owning. Awake sets it for the first root, and OnDestroy clears it only while it still points
// at the root being destroyed.
AppConfig* s_instance = nullptr;

std::string Tag(const std::string& text) {
    return std::string(AppConfig::LogTag) + text;
}

std::string Describe(const std::exception_ptr& error) {
    return Platform::Async::DetachedTask::Describe(error);
}

// An empty predicate slot reads as false, so an unbound HasBackend or HasRouter means there is
// none.
bool Call(const std::function<bool()>& slot) {
    return slot && slot();
}

// An empty action slot is skipped. A std::function<bool()> could also convert to this parameter,
// but the exact match wins, so predicates still go to the overload above.
void Call(const std::function<void()>& slot) {
    if (slot) {
        slot();
    }
}

std::string TrimmedText(const std::string& text) {
    return std::string(AsciiText::Trim(text));
}

// Whatever is neither Android nor iOS becomes Other, so the version check still gets a defined
// value on a desktop build.
StorePlatform RunningStorePlatform() {
    if (Utils::IsAndroid()) {
        return StorePlatform::Android;
    }
    if (Utils::IsIos()) {
        return StorePlatform::Ios;
    }
    return StorePlatform::Other;
}

// The root's own voice hooks: plain functions, so the root can tell its own
// delegate from one another party installed.
void VoiceNotifyHook(const std::string& text) {
    AppConfig::NotifyVoiceUser(text);
}
bool VoiceHeadphoneHook() {
    return AppConfig::HeadphoneConnected();
}
Task<bool> VoiceConfirmHook() {
    return AppConfig::ConfirmHeadphoneForVoiceAsync();
}

// Tells whether a hook holds exactly this plain function. target() gives a pointer only when the
// stored callable has the type Signature*, so an empty hook or a lambda yields null and counts as
// somebody else's.
template <typename Signature>
bool Holds(const std::function<Signature>& hook, Signature* own) {
    // The "template" keyword is needed because the type of hook depends on Signature; without it
    // the "<" would parse as less-than.
    Signature* const* target = hook.template target<Signature*>();
    return target != nullptr && *target == own;
}

}  // namespace

AppConfig* AppConfig::Instance() {
    return s_instance;
}

void AppConfig::Use(AppShellServices services, std::shared_ptr<IBootScreens> screens) {
    _services = std::move(services);
    _screens = std::move(screens);
    FillTutorialSlots();
}

TutorialShellCoordinator& AppConfig::Tutorial() {
    if (!_tutorial) {
        // The timers come first because the coordinator is constructed on a reference to them.
        // OnDestroy takes the two down in the opposite order.
        _tutorialTimers = std::make_unique<RoutineTimerHost>(*this);
        _tutorial = std::make_unique<TutorialShellCoordinator>(
            *_tutorialTimers, [this] { GoToMainMenu(); }, _services.Tutorial);
    }
    return *_tutorial;
}

// Binds defaults only into empty slots, so whatever the composition root bound wins and a repeated
// call changes nothing. The lambdas call Tutorial() when they run, not here, so filling the slots
// does not create the coordinator.
void AppConfig::FillTutorialSlots() {
    if (!_services.IsTutorialMode) {
        _services.IsTutorialMode = [] { return TutorialShellCoordinator::IsTutorialMode(); };
    }
    if (!_services.SetTutorialMode) {
        _services.SetTutorialMode = [](bool on) { TutorialShellCoordinator::SetTutorialMode(on); };
    }
    if (!_services.ResetTutorialShell) {
        _services.ResetTutorialShell = [this] { Tutorial().ResetTutorialShellState(); };
    }
    if (!_services.ConsumeMatchOverSuppression) {
        _services.ConsumeMatchOverSuppression = [this] { return Tutorial().ConsumeMatchOverSuppression(); };
    }
    if (!_services.NotifyTutorialMatchSessionStarted) {
        _services.NotifyTutorialMatchSessionStarted = [this] { Tutorial().NotifyMatchSessionStarted(); };
    }
    if (!_services.MarkTutorialAbandoned) {
        _services.MarkTutorialAbandoned = [this] { Tutorial().MarkTutorialShellAbandoned(); };
    }
    if (!_services.AbandonTutorialWithoutPass) {
        _services.AbandonTutorialWithoutPass = [this] { Tutorial().AbandonTutorialWithoutPass(); };
    }
}

void AppConfig::CompleteTutorial(const std::string& completedVia) {
    Tutorial().CompleteTutorial(completedVia);
}

void AppConfig::ResetTutorialClient() {
    Tutorial().ResetTutorialClient();
}

void AppConfig::Awake() {
    if (s_instance != nullptr && s_instance != this) {
        // A later load of "Boot": the first root stays, with its subscriptions.
        _duplicate = true;
        // Start and OnDestroy both test _duplicate, so the extra root neither starts a second
        // chain nor clears the instance pointer and voice hooks that belong to the first one.
        Platform::Engine::Object::Destroy(&GetGameObject());
        return;
    }
    s_instance = this;
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->DontDestroyOnLoad(&GetGameObject());
    }
    // Covers a root that reaches Awake without a call to Use; after Use this finds the slots
    // filled.
    FillTutorialSlots();
    WireVoiceShellProviders();
}

void AppConfig::Start() {
    if (_duplicate || _started) {
        return;
    }
    _started = true;
    if (_services.InstallLogoutHandler) {
        // The handler may outlive this root, so it holds _alive weakly and looks at the flag
        // before touching "this". An expired pointer and a false flag both mean the root is gone,
        // and the logout is then ignored.
        _services.InstallLogoutHandler([alive = std::weak_ptr<bool>(_alive), this] {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live) {
                HandleForcedLogout();
            }
        });
    }
    s_instance = this;
    if (Utils::IsMobile()) {
        RestartChain();
    } else if (_services.ShowDevStartScreen) {
        // No chain runs yet on this path; it begins when something calls ContinueBootChain or
        // RestartChain.
        _services.ShowDevStartScreen();
    } else {
        Log::Info(Tag("no developer start screen is installed; the boot chain starts at once"));
        RestartChain();
    }
}

void AppConfig::OnDestroy() {
    if (_duplicate) {
        return;
    }
    // The generation is raised and _alive set to false before the hold is released, so a run that
    // resumes from the forced-update wait already finds itself outdated and unwinds without
    // starting another task.
    ++_generation;
    *_alive = false;
    ReleaseForceUpdateHold();
    if (_tutorial) {
        _tutorial->Dispose();
        _tutorial.reset();
    }
    // Goes after the coordinator, which was built on a reference to these timers.
    _tutorialTimers.reset();
    ClearVoiceShellProviders();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// ---- boot chain ----

std::vector<AppConfig::ConfigTask> AppConfig::BuildTasks() {
    // The fields are name, action, critical, extra attempts. Tasks run strictly in this order, so
    // sign-in has succeeded before the later tasks are tried. A critical task that fails all its
    // attempts ends the run, while a failed particle warm-up is passed over. The names are also
    // the loading screen's status text and the task names in analytics.
    return {
        {"Login to Server", [this] { return TryLoginAsync(); }, true, 2},
        {BootChainPolicy::EosBootTaskName, [this] { return InitEosAsync(); }, true, 2},
        {"Get Server Config 1", [this] { return GetServerConfig1Async(); }, true, 2},
        {"Get Server Config 2", [this] { return GetServerConfig2Async(); }, true, 2},
        {"Get Level Score Override", [this] { return GetLevelScoreOverrideAsync(); }, true, 2},
        {"Warm Up Particles", [this] { return WarmUpParticlesAsync(); }, false, 0},
    };
}

void AppConfig::ReleaseForceUpdateHold() {
    if (_forceUpdateHold) {
        // The member is emptied before the result is set, so code that runs as a consequence sees
        // no hold, and a second call does nothing.
        std::unique_ptr<Platform::Async::TaskCompletionSource<void>> hold = std::move(_forceUpdateHold);
        hold->TrySetResult();
    }
}

// The one entry for a fresh run: first start, retry after a failure, forced logout and the
// developer screen. Clearing the flags lets the new run show the boot-failed popup and the
// forced-update popup again.
void AppConfig::RestartChain() {
    _forceUpdateShown = false;
    _bootFailedShown = false;
    _chainFinished = false;
    if (_services.SetTutorialMode) {
        _services.SetTutorialMode(false);
    }
    Call(_services.ResetTutorialShell);
    ReleaseForceUpdateHold();
    if (_screens) {
        _screens->ClearPopups();
        _screens->ShowLoading();
    }
    // A run compares its own number with _generation. If run 1 is waiting on a service and this
    // makes the value 2, run 1 finds 1 != 2 at its next check and stops.
    const int gen = ++_generation;
    // Detached, so the caller gets control back without waiting for the boot to end.
    Platform::Async::DetachedTask::Start("AppConfig.RunChainAsync", [this, gen] { return RunChainAsync(gen); });
}

Task<void> AppConfig::RunChainAsync(int gen) {
    const std::shared_ptr<bool> alive = _alive;
    // C++ does not allow co_await inside a catch handler, so the handler only records the error
    // and the popup is awaited after it.
    bool faulted = false;
    std::string fault;
    try {
        co_await RunChainTasksAsync(gen);
    } catch (...) {
        faulted = true;
        fault = Describe(std::current_exception());
    }
    // An error from a run that is outdated, or whose root is gone, is dropped: a popup for it
    // would cover the newer run's screens.
    if (faulted && *alive && IsCurrent(gen)) {
        // Nothing else would end the boot: the loading screen would stay for good.
        Log::Error(Tag("boot chain stopped by an error: " + fault));
        // Also comes back false at once when there are no screens or this run has already shown
        // the popup; the policy then gets the same answer as if the player had declined.
        const bool retry = co_await ShowBootFailedAsync("Boot");
        // The popup can stay open for a long time, so both checks are repeated before its answer
        // is acted on.
        if (*alive && IsCurrent(gen)) {
            if (BootChainPolicy::ShouldRestartChainOnBootFailedChoice(retry)) {
                RestartChain();
            } else {
                Call(_services.Quit);
            }
        }
    }
}

// Walks the tasks one at a time and reaches OnDoneInitApp only if the loop was not left early. An
// exception that escapes from here is handled by RunChainAsync.
Task<void> AppConfig::RunChainTasksAsync(int gen) {
    const std::shared_ptr<bool> alive = _alive;
    std::vector<ConfigTask> tasks = BuildTasks();
    const int total = static_cast<int>(tasks.size());
    bool stopped = false;
    for (int i = 0; i < total; ++i) {
        // The order matters: *alive reads a flag this coroutine co-owns, while IsCurrent reads a
        // member of the root and is valid only while the root exists.
        if (!*alive || !IsCurrent(gen)) {
            stopped = true;
            break;
        }
        if (_screens) {
            _screens->SetStatus(tasks[i].Name);
        }
        const bool ok = co_await RunTaskWithRetryAsync(tasks[i], gen);
        if (!*alive || !IsCurrent(gen)) {
            stopped = true;
            break;
        }
        // A failed task that is not critical does not come in here; the loop goes on and the
        // progress bar still advances.
        if (BootChainPolicy::ShouldShowBootFailedPopup(ok, tasks[i].Critical)) {
            const bool retry = co_await ShowBootFailedAsync(tasks[i].Name);
            if (*alive && IsCurrent(gen)) {
                if (BootChainPolicy::ShouldRestartChainOnBootFailedChoice(retry)) {
                    RestartChain();
                } else {
                    Call(_services.Quit);
                }
            }
            // Either answer ends this run. After a retry the new chain is already on its way, and
            // going on here would route the player a second time.
            stopped = true;
            break;
        }
        if (_screens) {
            // The count is one-based: after the first of the six tasks the policy receives 1 and
            // 6, after the last 6 and 6.
            _screens->SetProgress(BootChainPolicy::ProgressAfterTask(i + 1, total));
        }
    }
    if (!stopped) {
        OnDoneInitApp();
    }
}

// Returns true at the first attempt that reports success. Returning false, throwing and having no
// Run action all count as a failed attempt. It also returns false when the run was superseded, so
// callers check the generation before treating false as a real failure.
Task<bool> AppConfig::RunTaskWithRetryAsync(ConfigTask task, int gen) {
    const std::shared_ptr<bool> alive = _alive;
    // Retries counts only the extra attempts: 2 gives three calls with two pauses between them, 0
    // gives one call, and a negative value is treated as 0.
    const int retries = task.Retries < 0 ? 0 : task.Retries;
    const int attempts = retries + 1;
    bool succeeded = false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        bool ok = false;
        // The exception is turned into plain values, so one throwing attempt does not end the loop
        // and the next attempt can still run.
        bool threw = false;
        std::string thrown;
        try {
            if (task.Run) {
                ok = co_await task.Run();
            }
        } catch (...) {
            threw = true;
            thrown = Describe(std::current_exception());
        }
        if (threw) {
            Log::Error(Tag("Task '" + task.Name + "' threw: " + thrown));
        }
        if (ok) {
            succeeded = true;
            break;
        }
        // Checked before reporting, so a superseded run adds no failure event and does not
        // overwrite the status text of the newer one.
        if (!*alive || !IsCurrent(gen)) {
            break;
        }
        if (attempt < attempts - 1) {
            // attempt is zero-based. With three attempts the first failure is reported as 1 of 3
            // and shown as "(retry 1/2)", the second as 2 of 3 and "(retry 2/2)".
            AnalyticsEvents::TrackAppInitTaskFailed(task.Name, attempt + 1, attempts);
            if (_screens) {
                _screens->SetStatus(task.Name + " (retry " + std::to_string(attempt + 1) + "/" +
                                    std::to_string(retries) + ")");
            }
            co_await Utils::DelayRealtimeAsync(this, RetryDelaySeconds);
            // A superseded run stops at its next step rather than calling the service again.
            if (!*alive || !IsCurrent(gen)) {
                break;
            }
        } else {
            // The last failure, for example 3 of 3, is only reported; there is no pause, since no
            // attempt follows.
            AnalyticsEvents::TrackAppInitTaskFailed(task.Name, attempts, attempts);
        }
    }
    co_return succeeded;
}

// Asks at most once per run. False means that the player declined, that the popup was already used
// in this run or that there are no screens to ask on.
Task<bool> AppConfig::ShowBootFailedAsync(std::string taskName) {
    if (_bootFailedShown || !_screens) {
        co_return false;
    }
    // Set before the wait, so a second call made while the popup is open returns at once instead
    // of stacking another one.
    _bootFailedShown = true;
    Log::Warning(Tag("Boot failed at task '" + taskName + "'. Showing retry popup."));
    const bool retry = co_await _screens->ShowBootFailed(BootFailedTitle, BootFailedMessage);
    co_return retry;
}

// ---- tasks ----

Task<bool> AppConfig::InitEosAsync() {
    if (!_services.InitEos) {
        Log::Error(Tag("InitEosAsync: no session in the Boot scene"));
        co_return false;
    }
    // An exception from the slot passes through here and counts as a failed attempt in
    // RunTaskWithRetryAsync.
    const bool ok = co_await _services.InitEos();
    co_return ok;
}

// Only an absent backend or price slot, an error reply or a destroyed root gives false and so a
// retry. A missing catalog, 'skin' map or shop is logged and the boot goes on, since asking the
// server again would not change what is installed.
Task<bool> AppConfig::GetServerConfig1Async() {
    if (!Call(_services.HasBackend) || !_services.GetOtherItemPrices) {
        co_return false;
    }
    const std::shared_ptr<bool> alive = _alive;
    const BackendReply reply = co_await _services.GetOtherItemPrices();
    // The root may have been destroyed during the request, so this comes before _services is used
    // again.
    if (reply.IsError() || !*alive) {
        co_return false;
    }
    const nlohmann::ordered_json* data = reply.Data();
    const std::optional<BootPriceRules::PriceEntries> accessories = BootPriceRules::FindPriceMap(data, "accessory");
    const std::optional<BootPriceRules::PriceEntries> skins = BootPriceRules::FindPriceMap(data, "skin");
    if (!_services.ApplyCharacterPrices || !_services.ApplyCharacterPrices(accessories, skins)) {
        Log::Error(Tag("CharacterCatalog is missing from the packaged resources; skin prices are not applied"));
    } else if (!skins) {
        Log::Warning(Tag("getOtherItemPrices response has no 'skin' map."));
    }
    // The character prices are already applied here. A malformed shop payload that throws a
    // std::exception costs only the shop prices, not the whole task.
    try {
        if (_services.PopulateShopCatalog) {
            _services.PopulateShopCatalog(BootPriceRules::ShopCatalogPayload(data));
            Log::Info(Tag("ShopCatalog populated from getOtherItemPrices"));
        } else {
            Log::Info(Tag("no shop catalog is installed; shop prices wait for it"));
        }
    } catch (const std::exception& error) {
        Log::Warning(Tag(std::string("ShopCatalog populate skipped: ") + error.what()));
    }
    co_return true;
}

// The order is deliberate: the configuration, ad flags and map policy are applied first, because
// the version check at the end may hold the chain.
Task<bool> AppConfig::GetServerConfig2Async() {
    if (!Call(_services.HasBackend) || !_services.GetServerConfig) {
        co_return false;
    }
    const std::shared_ptr<bool> alive = _alive;
    const BackendReply reply = co_await _services.GetServerConfig();
    if (reply.IsError() || !*alive) {
        co_return false;
    }
    const nlohmann::ordered_json* data = reply.Data();
    // StoreServerConfig takes a reference and therefore needs a non-null payload. The two slots
    // after it take the pointer and are called even when it is null.
    if (data != nullptr && _services.StoreServerConfig) {
        _services.StoreServerConfig(*data);
    }
    if (_services.ApplyAdsFlags) {
        Log::Info(Tag(_services.ApplyAdsFlags(data)));
    }
    if (_services.ApplyCreateMapPolicy) {
        Log::Info(_services.ApplyCreateMapPolicy(data));
    }
    // While the forced-update popup holds the run, this task neither succeeds nor fails, so no
    // retry starts and the chain does not move on.
    co_await HandleAppVersionCheckAsync(reply);
    co_return true;
}

// The reply is taken by value, so the payload that Data() points into stays owned by this
// coroutine's own frame.
Task<void> AppConfig::HandleAppVersionCheckAsync(BackendReply reply) {
    if (_forceUpdateShown || reply.Data() == nullptr) {
        co_return;
    }
    const StorePlatform platform = RunningStorePlatform();
    // Everything that is not Android falls back to the iOS link, including Other. The slot's link
    // is passed on as the fallback; the decision carries the link that is shown.
    const std::string& fallback =
        platform == StorePlatform::Android ? _services.AndroidStoreLink : _services.IosStoreLink;
    const std::optional<ForcedUpdateRules::Decision> decision = ForcedUpdateRules::Evaluate(
        reply.Data(), platform, Save::AppDeployVersion::ResolveLocalBundle(), fallback);
    // No decision means that nothing forces an update, and the chain continues.
    if (!decision) {
        co_return;
    }
    // Remembered for the rest of the run, so another check returns early; RestartChain clears it.
    _forceUpdateShown = true;
    Log::Warning(Tag("Outdated " + decision->platformName + " build. local=" + std::to_string(decision->localBundle) +
                     " (marketing=" + Platform::Engine::Application::Version() +
                     ") server=" + std::to_string(decision->serverBundle)));
    AnalyticsEvents::TrackAppVersionOutdated(decision->platformName, decision->localBundle, decision->serverBundle);
    co_await ShowForceUpdateAsync(decision->platformName, decision->updateLink);
}

Task<void> AppConfig::ShowForceUpdateAsync(std::string platformName, std::string updateLink) {
    if (_screens) {
        _screens->ShowForceUpdate(ForceUpdateTitle, Loc::Tr(ForceUpdateMessage, {FormatArg(platformName)}),
                                  updateLink);
    }
    // Created even without screens: the run is held whether or not a popup could be shown.
    _forceUpdateHold = std::make_unique<Platform::Async::TaskCompletionSource<void>>();
    // The task is kept in a local because ReleaseForceUpdateHold moves the source out of the
    // member and destroys it right after completing it.
    Task<void> hold = _forceUpdateHold->Task();
    // Never completes while this run is current: the chain stays on the popup.
    co_await hold;
}

Task<bool> AppConfig::GetLevelScoreOverrideAsync() {
    if (!Call(_services.HasBackend) || !_services.GetLevelScoreOverride) {
        co_return false;
    }
    const BackendReply reply = co_await _services.GetLevelScoreOverride();
    // Only the success of the request matters to the chain; the content of the reply is not read
    // here.
    co_return !reply.IsError();
}

Task<bool> AppConfig::WarmUpParticlesAsync() {
    // Warm-up is optional, so a std::exception is logged and the task still succeeds. Anything
    // else thrown reaches RunTaskWithRetryAsync, where it is a single failed attempt of a task
    // that is not critical.
    try {
        Call(_services.WarmUpParticles);
    } catch (const std::exception& error) {
        Log::Warning(Tag(std::string("Particle warm skipped: ") + error.what()));
    }
    co_return true;
}

// ---- login ----

bool AppConfig::SignedIn() const {
    return Call(_services.HasCurrentUser);
}

std::string AppConfig::SignedInUid() const {
    // Without a signed-in user the result is empty even if CurrentUid would still return
    // something.
    if (!SignedIn() || !_services.CurrentUid) {
        return {};
    }
    return TrimmedText(_services.CurrentUid());
}

bool AppConfig::IsAuthFailure(const std::string& error) {
    return Save::SessionAuthClassifier::IsLoginAuthFailure(error);
}

bool AppConfig::ApplyLoginSuccess(const BackendReply& reply) {
    return AuthSuccessHydrator::TryApply(reply, AuthHydrationOptions(), "AppConfig");
}

// Tries three ways in order: keep the user already in memory, log in with the saved account, or
// ask through the account popup. The first one that applies decides the result.
Task<bool> AppConfig::TryLoginAsync() {
    if (!Call(_services.HasBackend)) {
        Log::Error(Tag("TryLoginAsync: LambdaAPI.Instance is null"));
        co_return false;
    }
    bool signedInAlready = false;
    if (SignedIn()) {
        const std::string saved = TrimmedText(SaveData::GetUserId());
        const std::string current = TrimmedText(_services.CurrentUid ? _services.CurrentUid() : std::string());
        // An empty or DefaultNull saved id gives nothing to compare with, so the user in memory is
        // kept. With saved "u1" and current "u2" the user in memory is dropped and the login below
        // uses the saved account.
        if (saved.empty() || saved == SaveData::DefaultNull || saved == current) {
            signedInAlready = true;
        } else {
            // The profile in memory belongs to another account than the saved one.
            Call(_services.ClearCurrentUser);
        }
    }
    if (signedInAlready) {
        co_await ApplyWalletAsync();
        co_return true;
    }
    if (SaveData::IsInited()) {
        const bool ok = co_await LoginWithSavedAccountAsync();
        co_return ok;
    }
    co_await ShowLoginPopupAsync(false);
    // Success is judged by whether a user is present, not by the popup's answer. Closing the popup
    // without signing in fails the attempt, and the retry loop then brings it up again after its
    // pause.
    co_return SignedIn();
}

// Exchanges the stored uid and token for a session. A rejected login moves on to the popup;
// another error returns false with the stored credentials untouched, so the chain can try them
// again.
Task<bool> AppConfig::LoginWithSavedAccountAsync() {
    if (!_services.TryLogin) {
        co_return false;
    }
    const std::shared_ptr<bool> alive = _alive;
    const std::string uid = TrimmedText(SaveData::GetUserId());
    const std::string token = TrimmedText(SaveData::GetUserToken());
    const BackendReply reply = co_await _services.TryLogin(uid, token);
    if (!*alive) {
        co_return false;
    }
    if (reply.IsError()) {
        const std::string error = reply.error;
        Log::Warning(Tag("Fast login failed: " + error));
        AnalyticsEvents::TrackLoginFailed(error, SavedCredentials);
        // Errors that do not concern the credentials, such as a failed connection, must not cost
        // the player the saved account.
        if (!IsAuthFailure(error)) {
            co_return false;
        }
        // A deleted account loses all its local user data. With any other rejection only the token
        // is reset and the uid stays.
        const bool deleted = Save::SessionAuthClassifier::IsAccountDeletedError(error);
        if (deleted) {
            SaveData::ClearUserData();
            Call(_services.ClearCurrentUser);
            Call(_services.ClearSkinBridge);
        } else {
            SaveData::SetUserToken(SaveData::DefaultNull);
        }
        PresentLoginErrorToast(error);
        if (deleted) {
            // Must come before the popup, which reads this flag into signUpOnly; left set, it
            // would restrict the popup that is about to open on its sign-in tab.
            SaveData::SetForceSignUpOnly(false);
        }
        co_await ShowLoginPopupAsync(true);
        co_return *alive && SignedIn();
    }
    if (!ApplyLoginSuccess(reply)) {
        AnalyticsEvents::TrackLoginFailed("apply_login_failed", SavedCredentials);
        co_return false;
    }
    AnalyticsEvents::TrackLogin(SavedCredentials);
    Call(_services.ResetSessionGuard);
    // Wallet, levels and achievements log their own errors and let the login go on. Inventory does
    // not catch, so its exception fails this attempt.
    co_await ApplyWalletAsync();
    co_await ApplyInventoryAsync();
    co_await ApplyUserLevelsAsync();
    co_await ApplyAchievementsAsync();
    if (!*alive) {
        co_return false;
    }
    Call(_services.EnsurePushConnected);
    co_return SignedIn();
}

Task<void> AppConfig::ApplyWalletAsync() {
    if (!_services.RefreshWallet) {
        co_return;
    }
    // A failed refresh is logged and dropped; being unable to update the balance must not undo a
    // valid sign-in.
    try {
        co_await _services.RefreshWallet();
    } catch (...) {
        Log::Warning(Tag("wallet refresh skipped: " + Describe(std::current_exception())));
    }
}

Task<void> AppConfig::ApplyInventoryAsync() {
    if (SignedIn() && _services.FetchInventory) {
        // A throw fails the login attempt (the chain retries it); false is passed over.
        co_await _services.FetchInventory();
    }
}

Task<void> AppConfig::ApplyUserLevelsAsync() {
    try {
        if (SignedIn() && _services.FetchUserLevels) {
            co_await _services.FetchUserLevels();
        }
    } catch (...) {
        Log::Warning(Tag("FetchUserLevels skipped: " + Describe(std::current_exception())));
    }
    // A separate try block, so pending progression is still sent when fetching the levels has
    // failed.
    try {
        if (_services.FlushPendingProgression) {
            co_await _services.FlushPendingProgression();
        }
    } catch (...) {
        Log::Warning(Tag("pending progression flush skipped: " + Describe(std::current_exception())));
    }
}

Task<void> AppConfig::ApplyAchievementsAsync() {
    try {
        if (SignedIn() && _services.FetchAchievements) {
            co_await _services.FetchAchievements();
        }
    } catch (...) {
        Log::Warning(Tag("FetchAchievements skipped: " + Describe(std::current_exception())));
    }
}

// True means the player authenticated while the run that opened the popup was still current. The
// login paths ignore this result and ask SignedIn() afterwards.
Task<bool> AppConfig::ShowLoginPopupAsync(bool openSignInTab) {
    // Taken before the wait: if a forced logout restarts the chain while the popup is open, a late
    // answer no longer matches and triggers none of the follow-up work below.
    const int gen = _generation;
    if (!_services.ShowAccountPopup) {
        Log::Warning(Tag("no account popup is installed; the login goes on without asking the player"));
        co_return false;
    }
    const std::shared_ptr<bool> alive = _alive;
    AnalyticsEvents::TrackUserSetupPopupShown("app_init");
    AccountPopupRequest request;
    request.openSignInTab = openSignInTab;
    request.signUpOnly = SaveData::IsForceSignUpOnly();
    const bool authenticated = co_await _services.ShowAccountPopup(request);
    if (!authenticated || !*alive || !IsCurrent(gen)) {
        co_return false;
    }
    Call(_services.ResetSessionGuard);
    // Levels and wallet load in the background, so the boot does not wait for them. Both handle
    // their own exceptions.
    Platform::Async::DetachedTask::Start("AppConfig.ApplyUserLevelsAsync", [this] { return ApplyUserLevelsAsync(); });
    Platform::Async::DetachedTask::Start("AppConfig.ApplyWalletAsync", [this] { return ApplyWalletAsync(); });
    Call(_services.EnsurePushConnected);
    co_return true;
}

void AppConfig::PresentLoginErrorToast(const std::string& error) {
    const std::string message = Save::SessionAuthClassifier::LoginErrorToastMessage(error);
    // The classifier returns an empty message for errors that should bring no toast.
    if (message.empty() || !_screens) {
        return;
    }
    // A message with "%d" speaks of the password length and needs its limits: the first
    // placeholder becomes 6 and the second 64. Other messages are translated as they are.
    const std::string text = message.find("%d") != std::string::npos
                                 ? Loc::Tr(message, {FormatArg(PasswordMinLength), FormatArg(PasswordMaxLength)})
                                 : Loc::Tr(message);
    _screens->Toast(text, LoginErrorToastSeconds);
}

// ---- end of the chain ----

void AppConfig::OnDoneInitApp() {
    if (_screens && _screens->HasLoading()) {
        _screens->FinishLoading();
    }
    // Needed for a user who was already in memory, since that login path refreshes the wallet but
    // does not connect push.
    Call(_services.EnsurePushConnected);
    _chainFinished = true;
    RouteAfterInit();
}

void AppConfig::RouteAfterInit() {
    const bool player = SignedIn();
    const bool forced = SaveData::IsForceTutorialReplay();
    const bool passed = SaveData::IsPassTutorial();
    const bool loadable = _services.CanLoadScene && _services.CanLoadScene(TutorialScene);
    // A bound rule replaces the built-in one. The built-in rule needs a signed-in player and a
    // loadable scene: passed with a forced replay gives the tutorial, passed without one gives the
    // main menu.
    const bool due = _services.ShouldLoadTutorial ? _services.ShouldLoadTutorial(player, loadable, passed, forced)
                                                  : player && loadable && (!passed || forced);
    if (due && Call(_services.HasRouter)) {
        // Shell state is reset first, then the mode switched on and the local host started, so all
        // of it is in place when the scene loads.
        Call(_services.ResetTutorialShell);
        if (_services.SetTutorialMode) {
            _services.SetTutorialMode(true);
        }
        if (_services.StartLocalHost) {
            _services.StartLocalHost();
        }
        AnalyticsEvents::TrackFirstTutorialRouteDecided(true, forced, passed);
        AnalyticsEvents::TrackTutorialBegin("main_tutorial");
        Call(_services.LoadTutorial);
        return;
    }
    AnalyticsEvents::TrackFirstTutorialRouteDecided(false, forced, passed);
    // Logs only when the missing scene is the reason: the player was due for the tutorial in every
    // other respect.
    if (player && (!passed || forced) && !loadable) {
        Log::Info(Tag("Tutorial due, but the tutorial level (LevelTutorial) isn't in Build Settings yet — "
                      "routing to Main Menu until then."));
    }
    GoToMainMenu();
}

// Prefers the scene, then the plain menu screen, and otherwise stays put with a warning. It is
// also the callback the tutorial coordinator is given for leaving to the menu.
void AppConfig::GoToMainMenu() {
    if (Call(_services.HasRouter) && _services.CanLoadScene && _services.CanLoadScene(MainMenuScene) &&
        _services.LoadMainMenu) {
        _services.LoadMainMenu();
    } else if (_services.ShowMainMenuScreen) {
        _services.ShowMainMenuScreen();
    } else {
        Log::Warning(Tag("no scene router and no main menu screen; staying where we are"));
    }
}

// ---- session and notifications ----

void AppConfig::HandleForcedLogout() {
    // Push is cut before the restart, so the old connection is not carried into the new login; a
    // successful chain asks for it again.
    Call(_services.DisconnectPush);
    RestartChain();
}

void AppConfig::OnLambdaNotification(const std::string& message, bool) {
    if (_screens) {
        _screens->Toast(message, NotificationToastSeconds);
    }
}

// ---- match end and in-match hooks ----

void AppConfig::OnMatchOverLocal(int blueScore, int stars, const std::function<void()>& recordResult) {
    MatchOverFacts facts;
    // Asked first and once per match end, because the call consumes the suppression. When it
    // answers true the other facts keep their defaults and their slots are not called.
    facts.suppressionConsumed = Call(_services.ConsumeMatchOverSuppression);
    if (!facts.suppressionConsumed) {
        facts.replayPlayback = Call(_services.IsReplayPlayback);
        facts.hasReturnEditorSession = Call(_services.HasReturnEditorSession);
        facts.isEditorSession = Call(_services.IsEditorSession);
        facts.tutorialMode = Call(_services.IsTutorialMode);
    }
    switch (MatchOverRules::Decide(facts)) {
        case MatchOverAction::SwallowedAfterTutorial:
            return;
        case MatchOverAction::IgnoredDuringReplay:
            Log::Info(Tag("Ignore MatchOver during relay last-match playback"));
            return;
        case MatchOverAction::ReturnToEditor:
            Log::Info(Tag("MatchOver during map test play — returning to editor"));
            Call(_services.ReturnToEditor);
            return;
        case MatchOverAction::SuppressedInEditor:
            Log::Info(Tag("MatchOver after test-play stop — editor active, suppressed"));
            return;
        case MatchOverAction::EndTutorial:
            // A logout waiting for the match to end takes precedence: the tutorial is only marked
            // abandoned, and this method does not open the main menu.
            if (Call(_services.CompletePendingLogout)) {
                Call(_services.MarkTutorialAbandoned);
            } else if (_services.AbandonTutorialWithoutPass) {
                _services.AbandonTutorialWithoutPass();
            } else {
                // Use and Awake both fill AbandonTutorialWithoutPass, so this branch runs only if
                // the slot was emptied later through Services().
                if (_services.SetTutorialMode) {
                    _services.SetTutorialMode(false);
                }
                Log::Info(Tag("Tutorial abandoned (match over without task complete) — pass flag unchanged."));
                GoToMainMenu();
            }
            return;
        case MatchOverAction::ShowResults:
            break;
    }
    // Reported before the scene check, so the match counts towards daily missions even when no
    // results screen can be loaded. Replays, editor play and tutorials have returned before this
    // point.
    if (_services.ReportDailyMissionMatch) {
        _services.ReportDailyMissionMatch(blueScore, stars);
    }
    if (!Call(_services.HasRouter) || !_services.CanLoadScene || !_services.CanLoadScene(ResultsScene)) {
        // A session invalidated during the match still ends.
        Call(_services.CompletePendingLogout);
        return;
    }
    // The record is filled before the results scene loads, so the scene can read it from the
    // start.
    if (recordResult) {
        recordResult();
    }
    Call(_services.LoadResults);
}

void AppConfig::NotifyMatchSessionStarted() {
    Call(_services.NotifyDailyMissionMatchSessionStarted);
    Call(_services.NotifyTutorialMatchSessionStarted);
}

// Catches std::exception at the boundary, so a settings popup that fails to open is logged and
// does not disturb the match.
void AppConfig::OnHudSettingsOpenRequested() {
    try {
        if (HN::UI::UIManager::Existing() == nullptr) {
            Log::Warning(Tag("Settings open — no UIManager"));
            return;
        }
        if (!_services.ShowInMatchSettings) {
            Log::Warning(Tag("Settings open — no settings popup is installed"));
            return;
        }
        if (_services.ShowInMatchSettings()) {
            Log::Info(Tag("in-game Settings opened from HudController"));
        }
    } catch (const std::exception& error) {
        Log::Warning(Tag(std::string("Open settings failed: ") + error.what()));
    }
}

// ---- voice hooks ----

void AppConfig::WireVoiceShellProviders() {
    using Net::Voice::VoiceChat;
    // Only empty hooks are taken, so a provider installed earlier by another party stays. Plain
    // function pointers are stored because Holds recognises nothing else when the hooks are
    // cleared.
    if (!VoiceChat::NotifyUser) {
        VoiceChat::NotifyUser = &VoiceNotifyHook;
    }
    if (!VoiceChat::HeadphoneConnectedProvider) {
        VoiceChat::HeadphoneConnectedProvider = &VoiceHeadphoneHook;
    }
    if (!VoiceChat::HeadphoneConfirmProvider) {
        VoiceChat::HeadphoneConfirmProvider = &VoiceConfirmHook;
    }
}

void AppConfig::ClearVoiceShellProviders() {
    using Net::Voice::VoiceChat;
    // Each hook is tested on its own: one that was replaced since wiring stays installed while the
    // others are removed.
    if (Holds<void(const std::string&)>(VoiceChat::NotifyUser, &VoiceNotifyHook)) {
        VoiceChat::NotifyUser = nullptr;
    }
    if (Holds<bool()>(VoiceChat::HeadphoneConnectedProvider, &VoiceHeadphoneHook)) {
        VoiceChat::HeadphoneConnectedProvider = nullptr;
    }
    if (Holds<Task<bool>()>(VoiceChat::HeadphoneConfirmProvider, &VoiceConfirmHook)) {
        VoiceChat::HeadphoneConfirmProvider = nullptr;
    }
}

void AppConfig::NotifyVoiceUser(const std::string& text) {
    if (!text.empty()) {
        Utils::SpawnNotification(text, VoiceNoticeSeconds);
    }
}

bool AppConfig::HeadphoneConnected() {
    return Utils::IsHeadphoneConnected();
}

Task<bool> AppConfig::ConfirmHeadphoneForVoiceAsync() {
    using HN::UI::Screens::ConfirmPopup;
    using HN::UI::Screens::HeadphoneWarningPopup;
    // Shared by value with the callbacks below, which run after this function has returned.
    // Several of them may fire for one popup, and the first TrySetResult decides: after a choice
    // of true, the false from Closed has no effect.
    Platform::Async::TaskCompletionSource<bool> answer;
    try {
        HeadphoneWarningPopup* popup = nullptr;
        if (HN::UI::UIManager* manager = HN::UI::UIManager::Existing()) {
            Platform::UI::Canvas::RectTransform& parent =
                Platform::UI::Canvas::RectTransform::Of(manager->GetGameObject());
            if (Platform::Engine::GameObject* built = HeadphoneWarningPopup::Build(parent)) {
                popup = built->GetComponent<HeadphoneWarningPopup>();
                if (popup == nullptr) {
                    // An object without the expected component is of no use as a prompt; it is
                    // removed and the generic ConfirmPopup asks instead, as it does when there is
                    // no UIManager.
                    Platform::Engine::Object::Destroy(built);
                }
            }
        }
        if (popup != nullptr) {
            // Both subscriptions are made before ShowWarning, so an answer or a close raised while
            // the popup opens is not lost.
            popup->ChoiceMade().Resolved.Subscribe([answer](bool turnOn) { answer.TrySetResult(turnOn); });
            // Gone without a choice (Escape, the stack cleared, a scene change): voice stays off.
            popup->Closed.Subscribe([answer] { answer.TrySetResult(false); });
            popup->ShowWarning();
        } else {
            ConfirmPopup::Show(
                HeadphoneWarningTitle, HeadphoneWarningMessage, [answer] { answer.TrySetResult(true); },
                [answer] { answer.TrySetResult(false); });
        }
    } catch (const std::exception& error) {
        Log::Warning(Tag(std::string("headphone confirm failed: ") + error.what()));
        // Completes the task on failure too; otherwise the caller would wait for an answer that no
        // popup can give.
        answer.TrySetResult(false);
    }
    return answer.Task();
}

}  // namespace Hobnook::Core
