/*
 * Runs an AppConfig root against scripted services, with time and continuations driven by the
 * test. FakeGame holds the scripts and builds an AppShellServices whose closures point back at it,
 * so a test edits fields to change answers and reads counters and the calls log to see what the
 * root did. FakeBootScreens records the boot screens in the same way and lets the test answer the
 * retry popup. AppShellRig resets process-wide state around each test; in between, a test scripts
 * the game, calls MakeRoot, starts the root and steps it with Settle and Wait.
 */
#pragma once

// A fake world for the app root's tests: a runtime and a manual main thread,
// a memory save, a recording analytics service, the boot screens and every
// service slot as a scripted fake.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/voice/VoiceChat.h"
#include "platform/analytics/RecordingAnalyticsSdk.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "shell/AppConfig.h"
#include "shell/AuthSuccessHydrator.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::Core::Testing {

using Json = nlohmann::ordered_json;
using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;

// An empty error text with non-null data is the success shape; with no argument the data is an
// empty object, not null. The document is const behind a shared pointer, so copies of the reply
// share it and cannot change it.
inline BackendReply Ok(Json data = Json::object()) {
    return {"", std::make_shared<const Json>(std::move(data))};
}
inline BackendReply Refused(std::string error) {
    return {std::move(error), nullptr};
}
// The result is set before the task is handed out, so an awaiting caller finds it already there
// and no scheduler step is needed to produce it. To test a slow or hanging service, script a task
// from a source the test completes later.
inline Task<BackendReply> Ready(BackendReply reply) {
    TaskCompletionSource<BackendReply> done;
    done.TrySetResult(std::move(reply));
    return done.Task();
}
inline Task<bool> ReadyBool(bool value) {
    TaskCompletionSource<bool> done;
    done.TrySetResult(value);
    return done.Task();
}
inline Task<void> ReadyVoid() {
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

class FakeBootScreens : public IBootScreens {
public:
    // Entries pile up over the life of the fake: ShowLoading does not clear them, so after a
    // second loading run the lists hold both runs in order.
    std::vector<std::string> statuses;
    std::vector<float> progress;
    std::vector<std::string> toasts;
    int loadingShown = 0;
    int popupsCleared = 0;
    bool loading = false;
    bool finished = false;
    std::vector<std::string> failedTitles;
    // Holds a value once a boot-failed popup has been shown, and is not emptied when the popup is
    // answered, so it cannot tell whether one is still open.
    std::optional<TaskCompletionSource<bool>> bootFailed;
    struct Update {
        std::string title, message, link;
    };
    std::optional<Update> forceUpdate;

    void ShowLoading() override {
        ++loadingShown;
        loading = true;
        finished = false;
    }
    void SetStatus(const std::string& status) override { statuses.push_back(status); }
    void SetProgress(float value) override { progress.push_back(value); }
    void FinishLoading() override {
        // Finishing adds its own entries, so a test that reports 0.5 and then finishes reads
        // progress as 0.5, 1.0 and finds "Ready" as the last status.
        progress.push_back(1.0f);
        statuses.push_back("Ready");
        finished = true;
        loading = false;
    }
    bool HasLoading() const override { return loading; }
    void ClearPopups() override {
        ++popupsCleared;
        // A confirm popup answers no when it is cleared away.
        if (bootFailed) {
            bootFailed->TrySetResult(false);
        }
    }
    Task<bool> ShowBootFailed(const std::string& title, const std::string&) override {
        failedTitles.push_back(title);
        // A new popup replaces the previous source, so from here on AnswerBootFailed and
        // ClearPopups reach only the newest one. Answer the earlier popup first if its waiter has
        // to go on.
        bootFailed.emplace();
        return bootFailed->Task();
    }
    void ShowForceUpdate(const std::string& title, const std::string& message, const std::string& link) override {
        forceUpdate = Update{title, message, link};
    }
    void Toast(const std::string& text, float) override { toasts.push_back(text); }
    void AnswerBootFailed(bool retry) {
        // A fatal assertion leaves only this helper: the test is marked failed but its own body
        // carries on after the call.
        ASSERT_TRUE(bootFailed.has_value());
        bootFailed->TrySetResult(retry);
    }
};

// The game's services as the tests script them.
struct FakeGame {
    std::optional<AuthProfile> current;
    // Consumed from the front, one reply per login. With one Ok queued, the first login succeeds
    // and the second is refused as "network unreachable"; to test a retry, queue a Refused and
    // then an Ok.
    std::deque<BackendReply> loginReplies;
    std::vector<std::pair<std::string, std::string>> loginCalls;
    int pricesCalls = 0, configCalls = 0, overrideCalls = 0, eosCalls = 0;
    // The defaults for prices, config and eos succeed, so a test replaces only the one it wants to
    // fail or delay. They are looked up on each call, so a replacement made after MakeRoot still
    // takes effect.
    std::function<Task<BackendReply>()> prices = [] { return Ready(Ok(Json{{"skin", {{"duck.red", "100:c"}}}})); };
    std::function<Task<BackendReply>()> config = [] { return Ready(Ok(Json{{"adsv2", true}})); };
    std::function<Task<bool>()> eos = [] { return ReadyBool(true); };
    std::function<Task<bool>(AccountPopupRequest)> accountPopup;
    std::vector<AccountPopupRequest> popupRequests;
    // One log in call order, shared by the service slots and the rig's profile installer, which
    // adds "InstallProfile"; compare positions to check ordering. Slots with a counter, list or
    // flag of their own, such as logins, prices and Quit, do not write here.
    std::vector<std::string> calls;
    bool tutorialMode = false;
    bool sceneTutorial = true, sceneMenu = true, sceneResults = true;
    bool hasRouter = true;
    bool suppression = false, replay = false, returnEditor = false, editor = false, pendingLogout = false;
    bool quit = false;
    std::vector<std::pair<int, int>> dailyReports;

    // The closures keep a raw pointer to this object, so it must stay at the same address and
    // outlive the services built from it. The rig meets this by holding the game as a member and
    // destroying the root in TearDown, before members go.
    AppShellServices Services() {
        AppShellServices s;
        s.HasBackend = [] { return true; };
        s.TryLogin = [this](std::string uid, std::string token) {
            loginCalls.emplace_back(uid, token);
            // The refusal is the answer for an empty queue, so a test that scripts no login
            // behaves as if offline.
            BackendReply reply = Refused("network unreachable");
            if (!loginReplies.empty()) {
                reply = loginReplies.front();
                loginReplies.pop_front();
            }
            return Ready(reply);
        };
        s.GetOtherItemPrices = [this] {
            // Counted before the scripted function runs, so failed attempts count too and retries
            // can be checked by number.
            ++pricesCalls;
            return prices();
        };
        s.GetServerConfig = [this] {
            ++configCalls;
            return config();
        };
        s.GetLevelScoreOverride = [this] {
            ++overrideCalls;
            return Ready(Ok());
        };
        s.HasCurrentUser = [this] { return current.has_value(); };
        s.CurrentUid = [this] { return current ? current->uid : std::string(); };
        s.ClearCurrentUser = [this] {
            calls.push_back("ClearCurrentUser");
            current.reset();
        };
        s.ClearSkinBridge = [this] { calls.push_back("ClearSkinBridge"); };
        s.RefreshWallet = [this] {
            calls.push_back("RefreshWallet");
            return ReadyVoid();
        };
        s.FetchInventory = [this] {
            calls.push_back("FetchInventory");
            return ReadyBool(true);
        };
        s.FetchUserLevels = [this] {
            calls.push_back("FetchUserLevels");
            return ReadyBool(true);
        };
        s.FetchAchievements = [this] {
            calls.push_back("FetchAchievements");
            return ReadyBool(true);
        };
        s.FlushPendingProgression = [this] {
            calls.push_back("FlushPendingProgression");
            return ReadyVoid();
        };
        s.ResetSessionGuard = [this] { calls.push_back("ResetSessionGuard"); };
        s.CompletePendingLogout = [this] {
            calls.push_back("CompletePendingLogout");
            // The flag is read and cleared in one go: with pendingLogout set, the first call
            // returns true and the next returns false.
            const bool was = pendingLogout;
            pendingLogout = false;
            return was;
        };
        s.EnsurePushConnected = [this] { calls.push_back("EnsurePushConnected"); };
        s.DisconnectPush = [this] { calls.push_back("DisconnectPush"); };
        // Decided when Services runs, not when the popup is wanted. Without a script the slot
        // stays empty, which lets a test cover a root with no popup bound; a script set after
        // MakeRoot has no effect.
        if (accountPopup) {
            s.ShowAccountPopup = [this](AccountPopupRequest request) {
                popupRequests.push_back(request);
                return accountPopup(request);
            };
        }
        s.InitEos = [this] {
            ++eosCalls;
            return eos();
        };
        s.StartLocalHost = [this] {
            calls.push_back("StartLocalHost");
            return true;
        };
        s.StoreServerConfig = [this](const Json&) { calls.push_back("StoreServerConfig"); };
        // This text and the Create Map one below are fixed and ignore the config passed in, so
        // they show that the slot was used, not what the config held.
        s.ApplyAdsFlags = [](const Json*) { return std::string("ads flags: adsv2=true cooldown=30s spacing=2"); };
        s.ApplyCreateMapPolicy = [](const Json*) { return std::string("[AppConfig] Create Map unlock story level=5"); };
        s.ApplyCharacterPrices = [this](const auto&, const auto&) {
            calls.push_back("ApplyCharacterPrices");
            return true;
        };
        s.WarmUpParticles = [this] { calls.push_back("WarmUpParticles"); };
        s.HasRouter = [this] { return hasRouter; };
        s.CanLoadScene = [this](const std::string& scene) {
            // Each known scene follows its own flag and any other name is refused: "Boot" gives
            // false whatever the flags say.
            return (scene == "LevelTutorial" && sceneTutorial) || (scene == "MainMenu" && sceneMenu) ||
                   (scene == "Results" && sceneResults);
        };
        s.LoadTutorial = [this] { calls.push_back("LoadTutorial"); };
        s.LoadMainMenu = [this] { calls.push_back("LoadMainMenu"); };
        s.LoadResults = [this] { calls.push_back("LoadResults"); };
        s.ShowMainMenuScreen = [this] { calls.push_back("ShowMainMenuScreen"); };
        s.IsTutorialMode = [this] { return tutorialMode; };
        s.SetTutorialMode = [this](bool on) { tutorialMode = on; };
        s.ResetTutorialShell = [this] { calls.push_back("ResetTutorialShell"); };
        // Works once per setting, like the pending logout: the call that sees the suppression also
        // uses it up.
        s.ConsumeMatchOverSuppression = [this] {
            const bool was = suppression;
            suppression = false;
            return was;
        };
        s.NotifyTutorialMatchSessionStarted = [this] { calls.push_back("NotifyTutorialMatchSessionStarted"); };
        s.MarkTutorialAbandoned = [this] { calls.push_back("MarkTutorialAbandoned"); };
        s.AbandonTutorialWithoutPass = [this] { calls.push_back("AbandonTutorialWithoutPass"); };
        s.IsReplayPlayback = [this] { return replay; };
        s.HasReturnEditorSession = [this] { return returnEditor; };
        s.ReturnToEditor = [this] { calls.push_back("ReturnToEditor"); };
        s.IsEditorSession = [this] { return editor; };
        s.ReportDailyMissionMatch = [this](int blue, int stars) { dailyReports.emplace_back(blue, stars); };
        s.NotifyDailyMissionMatchSessionStarted = [this] { calls.push_back("NotifyDailyMissionMatchSessionStarted"); };
        s.Quit = [this] { quit = true; };
        return s;
    }

    bool Called(const std::string& name) const {
        // Searches the whole log, including calls made before the step under test; clear calls
        // first when only later ones matter.
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
};

class AppShellRig : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine, save, analytics and voice state is static and outlives a fixture, so it is
        // reset both here and in TearDown. Resetting here as well keeps a test independent of
        // whatever ran before it.
        Platform::Engine::Application::Reset();
        runtime.RegisterScene("Boot", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Boot");
        Save::SaveData::ResetStatics();
        Save::SaveDataEnvironment environment;
        // A new in-memory file system for each test, so nothing saved by one test reaches the
        // next. It needs the /save directory made before SaveData is pointed at it.
        auto files = std::make_shared<Save::MemorySaveFileSystem>();
        files->CreateDirectories("/save");
        environment.Files = files;
        environment.PersistentDataPath = "/save";
        environment.DeviceUniqueId = "device-1";
        Save::SaveData::Configure(std::move(environment));
        Telemetry::AnalyticsSink::ResetStatics();
        Telemetry::AnalyticsEvents::ResetStatics();
        analytics.SetCompleteChecksAtOnce(true);
        // The dispatcher runs the work inside the call itself, so events do not wait for a
        // scheduler step before a test can read them.
        Telemetry::AnalyticsSink::Bootstrap(analytics, [](std::function<void()> work) { work(); });
        // Plays the profile store for AuthSuccessHydrator: a successful TryApply lands here and
        // makes HasCurrentUser true. It captures the fixture, so TearDown must uninstall it before
        // the fixture is destroyed.
        AuthSuccessHydrator::SetProfileInstaller([this](const AuthProfile& profile) {
            game.calls.push_back("InstallProfile");
            game.current = profile;
        });
        Net::Voice::VoiceChat::NotifyUser = nullptr;
        Net::Voice::VoiceChat::HeadphoneConnectedProvider = nullptr;
        Net::Voice::VoiceChat::HeadphoneConfirmProvider = nullptr;
    }
    void TearDown() override {
        // The root goes first so that runs resumed further down find it gone and stop instead of
        // carrying on with boot. It is null when a test never called MakeRoot.
        if (root != nullptr) {
            Platform::Engine::Object::DestroyImmediate(root);
        }
        // A boot-failed popup still waiting answers, so its run unwinds (the root is gone).
        if (screens->bootFailed) {
            screens->bootFailed->TrySetResult(false);
        }
        // Runs left waiting on a retry delay wake, see the root gone and end.
        scheduler.Advance(std::chrono::seconds(30));
        // Lets the woken runs finish while the installer, analytics and save statics are still in
        // place; the resets below must stay after it.
        scheduler.RunUntilIdle();
        AuthSuccessHydrator::SetProfileInstaller({});
        Telemetry::AnalyticsSink::ResetStatics();
        Telemetry::AnalyticsEvents::ResetStatics();
        Save::SaveData::ResetStatics();
        Net::Voice::VoiceChat::NotifyUser = nullptr;
        Net::Voice::VoiceChat::HeadphoneConnectedProvider = nullptr;
        Net::Voice::VoiceChat::HeadphoneConfirmProvider = nullptr;
        Platform::Engine::Application::Reset();
    }

    // The root with the fakes bound; Start is left to the test.
    AppConfig& MakeRoot() {
        // Set game.accountPopup before calling this, because the services are built here. A second
        // call overwrites root, and TearDown then destroys only the newer object.
        root = Platform::Engine::GameObject::Create("AppConfig");
        app = root->AddComponent<AppConfig>();
        app->Use(game.Services(), screens);
        return *app;
    }
    void Settle() { scheduler.RunUntilIdle(); }
    // Whole milliseconds, with the rest cut off: 1.5 becomes 1500 ms, while 0.0005 becomes 0 and
    // moves no time.
    void Wait(double seconds) { scheduler.Advance(std::chrono::milliseconds(static_cast<int>(seconds * 1000))); }

    // Pairs of attempt and max_attempts in recorded order, so a task that failed twice out of
    // three tries gives (1, 3), (2, 3) if attempts are numbered from one. A missing number shows
    // as -1 rather than dropping the event.
    std::vector<std::pair<std::int64_t, std::int64_t>> TaskFailures(const std::string& task) const {
        std::vector<std::pair<std::int64_t, std::int64_t>> found;
        for (const auto& event : analytics.Events()) {
            if (event.name == "app_init_task_failed" && event.TextOf("task_name") == task) {
                found.emplace_back(event.IntegerOf("attempt").value_or(-1), event.IntegerOf("max_attempts").value_or(-1));
            }
        }
        return found;
    }
    // Scans to the end so the latest match wins. The event is returned as a copy, so recording
    // more events does not disturb it; there is no value when the name was never recorded.
    std::optional<Platform::Analytics::RecordingAnalyticsSdk::Event> LastEvent(const std::string& name) const {
        std::optional<Platform::Analytics::RecordingAnalyticsSdk::Event> last;
        for (const auto& event : analytics.Events()) {
            if (event.name == name) {
                last = event;
            }
        }
        return last;
    }
    // Writes the same saved uid and token that TryApply does, but no user name and no current
    // profile, as for a returning player before login.
    void SaveAccount(const std::string& uid, const std::string& token) {
        Save::SaveData::SetUserId(uid);
        Save::SaveData::SetUserToken(token);
    }

    Platform::Async::TestScheduler scheduler;
    // Must stay declared above runtime: members are initialised in declaration order and runtime
    // takes this clock in its initialiser.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Analytics::RecordingAnalyticsSdk analytics;
    Platform::Engine::LogCapture log;
    FakeGame game;
    // Shared with the root, and still held here after the root is destroyed, which TearDown relies
    // on to answer a waiting popup.
    std::shared_ptr<FakeBootScreens> screens = std::make_shared<FakeBootScreens>();
    Platform::Engine::GameObject* root = nullptr;
    AppConfig* app = nullptr;
};

}  // namespace Hobnook::Core::Testing
