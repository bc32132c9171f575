/*
 * Drives the app root against fakes held by a shared rig: the boot chain with its retries and
 * routing, the login step, the single root with its voice hooks, and the rules at match end. A
 * test scripts `game` and `screens`, creates a root, starts work, then advances it with Settle or
 * Wait before reading the recorded calls, statuses and log. Services reach the root through Use,
 * so a test that swaps a slot builds the root by hand or edits the slot through Services().
 * Table-driven tests reuse one rig, so each pass must renew the fakes and destroy the previous
 * root first.
 */
#include "shell/AppConfig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/AppShellTestRig.h"

namespace Hobnook::Core {
namespace {

using namespace Testing;
using Platform::Engine::Application;
using Platform::Engine::LogLevel;
using Platform::Engine::RuntimePlatform;
using Strings = std::vector<std::string>;

// Awaits a root operation on the main thread; a throw reads as false.
Task<void> Capture(Task<bool> operation, std::optional<bool>* result) {
    // The optional stays empty until the operation ends, so a test that expects false also proves
    // that the login finished. It is written after the await, so it must outlive the coroutine.
    try {
        *result = co_await operation;
    } catch (const std::exception&) {
        *result = false;
    }
}

AuthProfile Profile(const std::string& uid, const std::string& name) {
    AuthProfile profile;
    profile.uid = uid;
    profile.username = name;
    return profile;
}

// The reply's token differs from the saved "tok-1", which lets a test tell whether the new token
// replaced the old one.
Json LoginReply(const std::string& uid, const std::string& name) {
    return Json{{"userData", {{"uid", uid}, {"username", name}, {"is_pass_tutorial", true}}}, {"tempToken", "tok-new"}};
}

// Every chain test starts with a saved account, a passed tutorial and one good login reply, so
// unless the test changes something the first task succeeds and the route is the main menu.
class AppConfigChain : public AppShellRig {
protected:
    void SetUp() override {
        AppShellRig::SetUp();
        SaveAccount("u1", "tok-1");
        Save::SaveData::SetPassTutorial(true);
        game.loginReplies.push_back(Ok(LoginReply("u1", "Ann")));
    }
    // Compares whole entries: "Init EOS" does not match "Init EOS (retry 1/2)".
    bool Has(const Strings& list, const std::string& text) const {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
};

TEST_F(AppConfigChain, RunsTheSixTasksInOrderMovingTheBarAndRoutesToTheMainMenu) {
    AppConfig& root = MakeRoot();
    // Calls the chain directly rather than through Start, which on a desktop goes to the developer
    // start screen first when one is installed.
    root.RestartChain();
    Settle();
    EXPECT_EQ(screens->statuses, (Strings{"Login to Server", "Init EOS", "Get Server Config 1", "Get Server Config 2",
                                          "Get Level Score Override", "Warm Up Particles", "Ready"}));
    // Six tasks report 1/6 up to 6/6, and a seventh entry closes the run at 1.0 again. This is an
    // ASSERT because the loop below indexes the first six entries.
    ASSERT_EQ(screens->progress.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(screens->progress[i], (i + 1) / 6.0f) << "after task " << i + 1;
    }
    EXPECT_FLOAT_EQ(screens->progress.back(), 1.0f);
    EXPECT_TRUE(root.ChainFinished());
    EXPECT_TRUE(game.Called("LoadMainMenu"));
    EXPECT_FALSE(game.Called("LoadTutorial"));
    // The login must send the token that was saved before the run; the reply's token is only
    // stored afterwards.
    EXPECT_EQ(game.loginCalls, (std::vector<std::pair<std::string, std::string>>{{"u1", "tok-1"}}));
    EXPECT_EQ(Save::SaveData::GetUserToken(), "tok-new") << "the reply's session token is saved";
    EXPECT_TRUE(TaskFailures("Login to Server").empty());
    EXPECT_TRUE(log.Contains("[AppConfig] Create Map unlock story level=5"));
    EXPECT_TRUE(log.Contains("[AppConfig] ads flags: adsv2=true cooldown=30s spacing=2"));
    // The push socket connects after the login and again once the chain is done; routing comes last.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "EnsurePushConnected"), 2);
    EXPECT_EQ(game.calls.back(), "LoadMainMenu");
}

TEST_F(AppConfigChain, ACriticalTaskFailingThreeTimesRetriesThenOffersRetryWhichRestartsAtTaskOne) {
    // Fails by returning false, without a throw; the throwing kind of failure has its own test.
    game.eos = [] { return ReadyBool(false); };
    AppConfig& root = MakeRoot();
    root.RestartChain();
    Settle();
    // The label for a retry appears as soon as the attempt before it fails, ahead of the pause:
    // "retry 1/2" is already up while eosCalls is still 1.
    EXPECT_TRUE(Has(screens->statuses, "Init EOS (retry 1/2)"));
    EXPECT_FALSE(Has(screens->statuses, "Init EOS (retry 2/2)")) << "the second attempt waits 2 s of real time";
    // 1.9 s stays just short of the 2 s pause, so no second attempt has run. The next 0.1 s
    // completes the pause and the count goes to 2.
    Wait(1.9);
    EXPECT_EQ(game.eosCalls, 1);
    Wait(0.1);
    EXPECT_EQ(game.eosCalls, 2);
    EXPECT_TRUE(Has(screens->statuses, "Init EOS (retry 2/2)"));
    EXPECT_TRUE(screens->failedTitles.empty());
    Wait(2.0);
    EXPECT_EQ(game.eosCalls, 3);
    // One failure is recorded per attempt, the last one included, each as the attempt number and
    // the limit of three.
    EXPECT_EQ(TaskFailures("Init EOS"), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(screens->failedTitles, (Strings{"Connection Error"}));
    EXPECT_TRUE(log.Contains("[AppConfig] Boot failed at task 'Init EOS'. Showing retry popup.", LogLevel::Warning));
    EXPECT_EQ(screens->progress.size(), 1u) << "the failed task does not move the bar";
    EXPECT_FALSE(game.Called("LoadMainMenu"));

    // Retry: a fresh loading screen and the chain from "Login to Server" again.
    game.eos = [] { return ReadyBool(true); };
    // Kept as a baseline so that the check below counts only the loading screen that the retry
    // brings up.
    const int loadings = screens->loadingShown;
    // Cleared so that front() below is the first status of the new run and not of the failed one.
    screens->statuses.clear();
    screens->AnswerBootFailed(true);
    Settle();
    EXPECT_EQ(screens->loadingShown, loadings + 1);
    ASSERT_FALSE(screens->statuses.empty());
    EXPECT_EQ(screens->statuses.front(), "Login to Server");
    EXPECT_TRUE(game.Called("LoadMainMenu"));
    EXPECT_FALSE(game.quit);
}

TEST_F(AppConfigChain, QuitOnTheBootFailedPopupQuitsTheApp) {
    game.config = [] { return Ready(Refused("server error")); };
    MakeRoot().RestartChain();
    Settle();
    // Covers both 2 s pauses at once: attempts fall at 0, 2 and 4 s, which gives the three config
    // calls and then the popup.
    Wait(4.0);
    EXPECT_EQ(game.configCalls, 3);
    screens->AnswerBootFailed(false);
    Settle();
    EXPECT_TRUE(game.quit);
    EXPECT_FALSE(game.Called("LoadMainMenu"));
}

TEST_F(AppConfigChain, AThrowingTaskCountsAsAFailureAndTheParticleWarmUpNeverBlocks) {
    // The lambda is not a coroutine, since it has no co_ keyword, so it throws at the call itself,
    // before there is a task to await. The chain has to catch that as well as a throw out of an
    // awaited task.
    game.prices = []() -> Task<BackendReply> { throw std::runtime_error("socket closed"); };
    AppShellServices services = game.Services();
    // Set in the table before Use, so the root is built by hand here instead of through MakeRoot.
    services.WarmUpParticles = [] { throw std::runtime_error("no pool"); };
    root = Platform::Engine::GameObject::Create("AppConfig");
    app = root->AddComponent<AppConfig>();
    app->Use(services, screens);
    app->RestartChain();
    Settle();
    EXPECT_TRUE(log.Contains("[AppConfig] Task 'Get Server Config 1' threw: socket closed", LogLevel::Error));
    Wait(4.0);
    EXPECT_EQ(screens->failedTitles, (Strings{"Connection Error"}));

    game.prices = [] { return Ready(Ok()); };
    // Looks up game.prices at the time of the call, so the retried chain gets the good reply set
    // on the line above.
    app->Services().GetOtherItemPrices = [this] { return game.prices(); };
    screens->AnswerBootFailed(true);
    Settle();
    EXPECT_TRUE(log.Contains("[AppConfig] Particle warm skipped: no pool", LogLevel::Warning));
    // The one title is the popup from the failed price task. A second would mean that the throwing
    // warm-up had stopped the retried chain.
    EXPECT_EQ(screens->failedTitles.size(), 1u) << "the warm-up is not critical";
    EXPECT_TRUE(app->ChainFinished());
}

TEST_F(AppConfigChain, ARestartDuringTaskThreeDropsTheOldRunsProgressAndRoute) {
    // One source per run, so the old and the new run can be released separately. The first is
    // completed after the vector has grown, so the test relies on a source keeping its task when
    // it is moved.
    std::vector<TaskCompletionSource<BackendReply>> pending;
    game.prices = [&pending] {
        pending.emplace_back();
        return pending.back().Task();
    };
    AppConfig& root = MakeRoot();
    root.RestartChain();
    Settle();
    ASSERT_EQ(pending.size(), 1u);
    const std::size_t barBefore = screens->progress.size();
    // Login and Init EOS are done, and the run now hangs in the third task.
    EXPECT_EQ(barBefore, 2u);

    root.HandleForcedLogout();  // the session guard's handler
    EXPECT_TRUE(game.Called("DisconnectPush"));
    Settle();
    ASSERT_EQ(pending.size(), 2u) << "the new run reached task 3 again";
    // From here until pending[1] is completed the new run is parked in task three, so a new
    // progress entry could only come from the old run.
    screens->progress.clear();
    pending[0].TrySetResult(Ok());
    Settle();
    EXPECT_TRUE(screens->progress.empty()) << "the old run's late result moves nothing";
    EXPECT_FALSE(game.Called("LoadMainMenu"));

    pending[1].TrySetResult(Ok());
    Settle();
    // Counts over both runs: a 2 would mean that the old run had also gone on to routing.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "LoadMainMenu"), 1) << "only the new run routes";
}

TEST_F(AppConfigChain, AnErrorEscapingTheRunShowsConnectionError) {
    AppShellServices services = game.Services();
    // The throw comes from routing, after the tasks have passed, so no retry pause applies and the
    // popup is there after Settle alone.
    services.LoadMainMenu = [] { throw std::runtime_error("router gone"); };
    root = Platform::Engine::GameObject::Create("AppConfig");
    app = root->AddComponent<AppConfig>();
    app->Use(services, screens);
    app->RestartChain();
    Settle();
    EXPECT_TRUE(log.Contains("router gone", LogLevel::Error));
    EXPECT_EQ(screens->failedTitles, (Strings{"Connection Error"}));
}

TEST_F(AppConfigChain, AForcedUpdateParksTheChainOnlyForANewerBundleOnAPhone) {
    // `parked` says whether the update screen must hold the chain, and `link` is the address it
    // must then offer.
    struct Case {
        const char* label;
        RuntimePlatform platform;
        Json config;
        bool parked;
        std::string link;
    };
    // Read from a default-built table, so the expected fallback follows the default link if that
    // changes.
    const std::string androidStore = AppShellServices{}.AndroidStoreLink;
    // The rows treat 34 as the installed bundle: 35 parks the chain, 34 lets it through, and so
    // does a missing number. A link is trimmed of spaces, and one that does not start with https
    // gives way to the store page. Only the member of the running platform counts, so 99 under
    // "android" does not stop an iPhone.
    const Case cases[] = {
        {"android newer bundle", RuntimePlatform::Android,
         Json{{"android", {{"bundle", 35}, {"updateLink", " https://example.test/get "}}}}, true,
         "https://example.test/get"},
        {"android link not https", RuntimePlatform::Android,
         Json{{"android", {{"bundle", 40}, {"updateLink", "javascript:alert(1)"}}}}, true, androidStore},
        {"android plain http", RuntimePlatform::Android,
         Json{{"android", {{"bundle", 40}, {"updateLink", "http://example.test/get"}}}}, true, androidStore},
        {"ios newer bundle", RuntimePlatform::IPhone, Json{{"ios", {{"bundle", 36}}}}, true,
         AppShellServices{}.IosStoreLink},
        {"same bundle", RuntimePlatform::Android, Json{{"android", {{"bundle", 34}}}}, false, ""},
        {"bundle missing", RuntimePlatform::Android, Json{{"android", {{"updateLink", "https://x.test"}}}}, false,
         ""},
        {"desktop never blocks", RuntimePlatform::Linux, Json{{"android", {{"bundle", 99}}}, {"ios", {{"bundle", 99}}}},
         false, ""},
        {"other phone's member", RuntimePlatform::IPhone, Json{{"android", {{"bundle", 99}}}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Application::SetPlatform(c.platform);
        game = FakeGame{};
        // The new FakeGame has lost the reply queued in SetUp, so each pass queues its own.
        game.loginReplies.push_back(Ok(LoginReply("u1", "Ann")));
        // Answers a popup left over from an earlier pass, so that nothing still waits on it when
        // the screens are replaced below.
        if (screens->bootFailed) {
            screens->bootFailed->TrySetResult(false);
        }
        *screens = FakeBootScreens{};
        game.config = [config = c.config] { return Ready(Ok(config)); };
        if (root != nullptr) {
            // Has to come before MakeRoot: while an older root is alive, a newly added one
            // destroys itself.
            Platform::Engine::Object::DestroyImmediate(root);
        }
        MakeRoot().RestartChain();
        Settle();
        EXPECT_EQ(screens->forceUpdate.has_value(), c.parked);
        EXPECT_EQ(app->ChainFinished(), !c.parked);
        EXPECT_EQ(game.Called("LoadMainMenu"), !c.parked);
        // A failed EXPECT does not end the test, so the optional is checked again before it is
        // dereferenced.
        if (c.parked && screens->forceUpdate) {
            EXPECT_EQ(screens->forceUpdate->title, "Update Required");
            EXPECT_EQ(screens->forceUpdate->link, c.link);
            EXPECT_NE(screens->forceUpdate->message.find(c.platform == RuntimePlatform::Android ? "Android" : "iOS"),
                      std::string::npos);
            EXPECT_EQ(screens->statuses.back(), "Get Server Config 2") << "the chain stays on the step";
        }
    }
}

// RouteAfterInit runs on its own here, without the chain. The signed-in player and the saved
// tutorial flags that it decides on are therefore set by hand in each pass.
TEST_F(AppConfigChain, RoutesToTheTutorialWhenItIsDueElseToTheMenuWithTheDueLog) {
    struct Case {
        const char* label;
        bool passed, forced, sceneThere, router;
        const char* expected;
        bool dueLog;
    };
    // The tutorial is due when it was not passed or when a replay is forced. If its scene cannot
    // load, the menu opens and the log says so. Without a router the menu screen is shown
    // directly, even though the tutorial is due and its scene is there, and that line is not
    // logged.
    const Case cases[] = {
        {"not passed", false, false, true, true, "LoadTutorial", false},
        {"replay forced", true, true, true, true, "LoadTutorial", false},
        {"passed", true, false, true, true, "LoadMainMenu", false},
        {"due without the scene", false, false, false, true, "LoadMainMenu", true},
        {"no router", false, false, true, false, "ShowMainMenuScreen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game = FakeGame{};
        game.sceneTutorial = c.sceneThere;
        game.hasRouter = c.router;
        game.current = Profile("u1", "Ann");
        Save::SaveData::SetPassTutorial(c.passed);
        Save::SaveData::SetForceTutorialReplay(c.forced);
        // A capture per pass, so that the line logged for "due without the scene" is not found
        // again in the row after it.
        Platform::Engine::LogCapture routeLog;
        // Without this, LastEvent could return the routing event of an earlier pass and hide a
        // missing one.
        analytics.ClearCalls();
        if (root != nullptr) {
            Platform::Engine::Object::DestroyImmediate(root);
        }
        MakeRoot().RouteAfterInit();
        EXPECT_TRUE(game.Called(c.expected));
        // Wrapped in std::string because == between two const char* would compare addresses, not
        // text.
        const bool tutorial = std::string(c.expected) == "LoadTutorial";
        EXPECT_EQ(game.tutorialMode, tutorial);
        EXPECT_EQ(game.Called("StartLocalHost"), tutorial) << "the tutorial plays on a local host";
        EXPECT_EQ(routeLog.Contains("Tutorial due, but the tutorial level (LevelTutorial) isn't in Build Settings"),
                  c.dueLog);
        const auto decided = LastEvent("first_tutorial_route_decided");
        ASSERT_TRUE(decided.has_value());
    }
}

// ---- login ----

class AppConfigLogin : public AppShellRig {};

TEST_F(AppConfigLogin, ASavedAccountSignsInThenLoadsWalletInventoryLevelsAndAchievementsInOrder) {
    SaveAccount("  u1 ", " tok-1 ");
    game.loginReplies.push_back(Ok(LoginReply("u1", "Ann")));
    MakeRoot();
    std::optional<bool> result;
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, true);
    EXPECT_EQ(game.loginCalls.front(), (std::pair<std::string, std::string>{"u1", "tok-1"})) << "trimmed";
    // The whole list is compared, so an extra, missing or reordered call fails the test. The
    // session guard is reset before anything is fetched, pending progression is flushed only once
    // the levels are in, and the push socket comes last.
    EXPECT_EQ(game.calls, (Strings{"InstallProfile", "ResetSessionGuard", "RefreshWallet", "FetchInventory",
                                   "FetchUserLevels", "FlushPendingProgression", "FetchAchievements",
                                   "EnsurePushConnected"}));
    EXPECT_EQ(LastEvent("login")->TextOf("method"), "saved_credentials");
    EXPECT_FALSE(log.Contains("tok-1")) << "the token never reaches the log";
    EXPECT_FALSE(log.Contains("tok-new"));
}

TEST_F(AppConfigLogin, RefusedCredentialsResetTheTokenToastAndOpenTheAccountPopupOnSignIn) {
    struct Case {
        const char* label;
        std::string error;
        bool deleted;
        std::string toast;
    };
    // Each of these errors leads to the account popup instead of a failed attempt. Only the
    // deleted account loses its saved id and the sign-up-only flag.
    const Case cases[] = {
        {"refused token", "token_not_correct", false, "Session expired. Please sign in again."},
        {"deleted account", "account_deleted", true, "Account already deleted."},
        {"password format", "invalid_password_format", false, "Password must be between 6 and 64 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game = FakeGame{};
        if (screens->bootFailed) {
            screens->bootFailed->TrySetResult(false);
        }
        *screens = FakeBootScreens{};
        // Saved again in each pass, because the previous one reset the token or wiped the account.
        SaveAccount("u1", "tok-1");
        // Switched on first, so the test can see that a deleted account clears it while the other
        // refusals leave it set.
        Save::SaveData::SetForceSignUpOnly(true);
        game.loginReplies.push_back(Refused(c.error));
        // Sets a profile as well as answering true, so a player is signed in when the login
        // continues after the popup.
        game.accountPopup = [this](AccountPopupRequest) {
            game.current = Profile("u1", "Ann");
            return ReadyBool(true);
        };
        if (root != nullptr) {
            Platform::Engine::Object::DestroyImmediate(root);
        }
        MakeRoot();
        std::optional<bool> result;
        Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
        Settle();
        EXPECT_EQ(result, true) << "signed in through the popup";
        ASSERT_EQ(game.popupRequests.size(), 1u);
        EXPECT_TRUE(game.popupRequests[0].openSignInTab);
        EXPECT_EQ(game.popupRequests[0].signUpOnly, !c.deleted) << "a deleted account may sign in again";
        EXPECT_EQ(screens->toasts, (Strings{c.toast}));
        EXPECT_EQ(Save::SaveData::IsForceSignUpOnly(), !c.deleted);
        if (c.deleted) {
            // The save data reports a cleared key as the text "null", not as an empty string.
            EXPECT_EQ(Save::SaveData::GetUserId(), "null") << "the account keys are wiped";
            EXPECT_TRUE(game.Called("ClearSkinBridge"));
        } else {
            EXPECT_EQ(Save::SaveData::GetUserId(), "u1");
            EXPECT_EQ(Save::SaveData::GetUserToken(), "null");
        }
        EXPECT_EQ(LastEvent("login_failed")->TextOf("method"), "saved_credentials");
        // The flag lives in the save data, which replacing the fakes does not touch, so it is
        // switched off by hand.
        Save::SaveData::SetForceSignUpOnly(false);
    }
}

TEST_F(AppConfigLogin, ANetworkErrorFailsTheAttemptAndAnInventoryErrorFailsItToo) {
    SaveAccount("u1", "tok-1");
    // A timeout says nothing about the credentials, so unlike a refusal it must neither reset the
    // token nor open the popup.
    game.loginReplies.push_back(Refused("timeout"));
    MakeRoot();
    std::optional<bool> result;
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, false);
    EXPECT_EQ(Save::SaveData::GetUserToken(), "tok-1") << "a network error keeps the token";
    EXPECT_TRUE(game.popupRequests.empty());

    game.loginReplies.push_back(Ok(LoginReply("u1", "Ann")));
    // Replaces the slot on the live root. The login reply itself is good this time, so the false
    // result can only come from the throw in the inventory step.
    app->Services().FetchInventory = []() -> Task<bool> { throw std::runtime_error("inventory broke"); };
    // Makes sure that the second attempt logs in with the saved credentials; a matching profile in
    // memory would skip the inventory step.
    game.current.reset();
    result.reset();
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, false) << "the chain retries the whole login";
}

TEST_F(AppConfigLogin, AProfileInMemoryIsKeptForItsOwnAccountAndDroppedForAnother) {
    SaveAccount("u1", "tok-1");
    game.current = Profile("u1", "Ann");
    MakeRoot();
    std::optional<bool> result;
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, true);
    EXPECT_TRUE(game.loginCalls.empty()) << "the profile in memory is the saved account's";
    // Only the wallet is refreshed: the profile is not installed again, the session guard is not
    // reset, and inventory and levels are not fetched.
    EXPECT_EQ(game.calls, (Strings{"RefreshWallet"}));

    game.current = Profile("u-other", "Bob");
    game.calls.clear();
    game.loginReplies.push_back(Ok(LoginReply("u1", "Ann")));
    result.reset();
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, true);
    EXPECT_EQ(game.loginCalls.size(), 1u) << "a saved-credential login follows";
    // The other account's profile is dropped before any other recorded call, so the steps that
    // follow cannot run against it.
    EXPECT_EQ(game.calls.front(), "ClearCurrentUser");
    EXPECT_EQ(game.current->uid, "u1");
}

TEST_F(AppConfigLogin, WithoutASavedAccountTheSignUpTabOpensAndWithoutAPopupTheLoginFails) {
    MakeRoot();
    std::optional<bool> result;
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, false);
    // No account is saved, so the login needs the popup. With that slot empty it ends in false and
    // a warning instead of waiting.
    EXPECT_TRUE(log.Contains("no account popup is installed", LogLevel::Warning));

    game.accountPopup = [this](AccountPopupRequest) {
        game.current = Profile("u9", "Cy");
        return ReadyBool(true);
    };
    // Hands over a newly built table, because the one from MakeRoot was made before the popup
    // existed.
    app->Use(game.Services(), screens);
    result.reset();
    Platform::Async::DetachedTask::Start("login", Capture(app->TryLoginAsync(), &result));
    Settle();
    EXPECT_EQ(result, true);
    ASSERT_EQ(game.popupRequests.size(), 1u);
    EXPECT_FALSE(game.popupRequests[0].openSignInTab);
    EXPECT_EQ(LastEvent("user_setup_popup_shown")->TextOf("source"), "app_init");
    EXPECT_TRUE(game.Called("ResetSessionGuard"));
    EXPECT_TRUE(game.Called("FetchUserLevels")) << "levels and wallet load after the popup";
    EXPECT_TRUE(game.Called("RefreshWallet"));
}

TEST_F(AppConfigLogin, ASignInCompletedAfterAChainRestartNoLongerCompletesTheOldRun) {
    TaskCompletionSource<bool> popup;
    game.accountPopup = [&popup, this](AccountPopupRequest) {
        game.current = Profile("u9", "Cy");
        return popup.Task();
    };
    MakeRoot();
    std::optional<bool> result;
    Platform::Async::DetachedTask::Start("popup", Capture(app->ShowLoginPopupAsync(false), &result));
    Settle();
    // Starts a newer run while the popup is still open. The answer of true then reaches a caller
    // whose run is no longer current, which must end with false even though the player did sign
    // in.
    app->RestartChain();
    popup.TrySetResult(true);
    Settle();
    EXPECT_EQ(result, false);
}

// ---- root lifecycle and match end ----

class AppConfigRoot : public AppShellRig {};

TEST_F(AppConfigRoot, ASecondRootDestroysItselfAndTheFirstKeepsItsHooks) {
    AppConfig& first = MakeRoot();
    EXPECT_EQ(AppConfig::Instance(), &first);
    // The copy goes at once (its object with it): nothing of it may be touched afterwards.
    Platform::Engine::GameObject::Create("AppConfig")->AddComponent<AppConfig>();
    runtime.RunFrame();
    int roots = 0;
    std::vector<Platform::Engine::Scene*> scenes = runtime.LoadedScenes();
    // The persistent scene may be absent from the loaded ones, so it is added for the search, but
    // only once: listing it twice would count the same root twice and give 2.
    if (std::find(scenes.begin(), scenes.end(), runtime.PersistentScene()) == scenes.end()) {
        scenes.push_back(runtime.PersistentScene());
    }
    for (Platform::Engine::Scene* scene : scenes) {
        // A null scene counts as having no objects.
        for (Platform::Engine::GameObject* object : scene != nullptr ? scene->RootObjects()
                                                                     : std::vector<Platform::Engine::GameObject*>{}) {
            // Objects are found by name, so the test needs no pointer to the destroyed copy.
            roots += object->Name() == "AppConfig" ? 1 : 0;
        }
    }
    EXPECT_EQ(roots, 1) << "one root object is left";
    EXPECT_EQ(AppConfig::Instance(), &first);
    // The hook must survive the copy's destruction; clearing it there would cut off the first
    // root.
    EXPECT_TRUE(static_cast<bool>(Net::Voice::VoiceChat::NotifyUser));
}

TEST_F(AppConfigRoot, VoiceHooksOfAnotherPartyStayAndOnlyTheRootsOwnAreCleared) {
    bool theirs = false;
    // Installed before the root exists. The flag shows that this very function runs later, not a
    // replacement from the root.
    Net::Voice::VoiceChat::HeadphoneConnectedProvider = [&theirs] {
        theirs = true;
        return true;
    };
    Net::Voice::VoiceChat::NotifyUser = [](const std::string&) {};
    MakeRoot();
    EXPECT_TRUE(Net::Voice::VoiceChat::HeadphoneConnectedProvider());
    EXPECT_TRUE(theirs) << "the installed headphone check stays";
    EXPECT_TRUE(static_cast<bool>(Net::Voice::VoiceChat::HeadphoneConfirmProvider)) << "the empty slot is filled";
    Platform::Engine::Object::DestroyImmediate(root);
    // The rig's pointer would otherwise still refer to the destroyed object.
    root = nullptr;
    EXPECT_TRUE(static_cast<bool>(Net::Voice::VoiceChat::HeadphoneConnectedProvider));
    EXPECT_TRUE(static_cast<bool>(Net::Voice::VoiceChat::NotifyUser));
    EXPECT_FALSE(static_cast<bool>(Net::Voice::VoiceChat::HeadphoneConfirmProvider)) << "the root's own is cleared";
    EXPECT_EQ(AppConfig::Instance(), nullptr);
}

TEST_F(AppConfigRoot, OnADesktopTheChainWaitsForTheDevStartScreenElseStartsAtOnce) {
    Application::SetPlatform(RuntimePlatform::Linux);
    bool screenShown = false;
    AppShellServices services = game.Services();
    services.ShowDevStartScreen = [&screenShown] { screenShown = true; };
    root = Platform::Engine::GameObject::Create("AppConfig");
    app = root->AddComponent<AppConfig>();
    app->Use(services, screens);
    app->Start();
    EXPECT_TRUE(screenShown);
    // The generation counts the chain runs of one root, so 0 means that Start alone has not begun
    // one.
    EXPECT_EQ(app->Generation(), 0) << "no chain run before ContinueBootChain";
    app->ContinueBootChain();
    EXPECT_EQ(app->Generation(), 1);

    Platform::Engine::Object::DestroyImmediate(root);
    MakeRoot().Start();
    // The count belongs to the root: this new one begins at 0 again, and its first run makes it 1.
    EXPECT_EQ(app->Generation(), 1) << "no start screen installed: the chain starts directly";
    EXPECT_TRUE(log.Contains("no developer start screen is installed"));

    Platform::Engine::Object::DestroyImmediate(root);
    Application::SetPlatform(RuntimePlatform::Android);
    bool handlerInstalled = false;
    services = game.Services();
    // The start screen is installed here as well, so it is the platform and not an empty slot that
    // keeps it from showing.
    services.ShowDevStartScreen = [&screenShown] { screenShown = true; };
    services.InstallLogoutHandler = [&handlerInstalled](std::function<void()> handler) {
        handlerInstalled = static_cast<bool>(handler);
    };
    // The desktop part left this true, which would make the check below fail.
    screenShown = false;
    root = Platform::Engine::GameObject::Create("AppConfig");
    app = root->AddComponent<AppConfig>();
    app->Use(services, screens);
    app->Start();
    EXPECT_FALSE(screenShown) << "a phone runs the chain at start";
    EXPECT_EQ(app->Generation(), 1);
    EXPECT_TRUE(handlerInstalled);
}

TEST_F(AppConfigRoot, MatchEndTakesTheFirstRuleThatApplies) {
    struct Case {
        const char* label;
        bool suppression, replay, returnEditor, editor, tutorial, pendingLogout, resultsThere;
        Strings calls;
        bool recorded;
        const char* logLine;
    };
    // Most rows also switch on the conditions of later rules, so order alone decides: the first
    // row has replay, editor and tutorial set too and still makes no call. In the tutorial rows
    // CompletePendingLogout runs first, and its result picks the next call: MarkTutorialAbandoned
    // if a logout was pending, else AbandonTutorialWithoutPass. The match is recorded only where
    // the results scene can load.
    const Case cases[] = {
        {"swallowed after the tutorial", true, true, true, true, true, false, true, {}, false, nullptr},
        {"replay playback", false, true, true, true, true, false, true, {}, false,
         "[AppConfig] Ignore MatchOver during relay last-match playback"},
        {"test play returns to the editor", false, false, true, true, true, false, true, {"ReturnToEditor"}, false,
         "[AppConfig] MatchOver during map test play — returning to editor"},
        {"editor active", false, false, false, true, true, false, true, {}, false,
         "[AppConfig] MatchOver after test-play stop — editor active, suppressed"},
        {"tutorial without logout", false, false, false, false, true, false, true,
         {"CompletePendingLogout", "AbandonTutorialWithoutPass"}, false, nullptr},
        {"tutorial with a deferred logout", false, false, false, false, true, true, true,
         {"CompletePendingLogout", "MarkTutorialAbandoned"}, false, nullptr},
        {"real end", false, false, false, false, false, false, true, {"LoadResults"}, true, nullptr},
        {"real end without results", false, false, false, false, false, true, false, {"CompletePendingLogout"},
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game = FakeGame{};
        game.suppression = c.suppression;
        game.replay = c.replay;
        game.returnEditor = c.returnEditor;
        game.editor = c.editor;
        game.tutorialMode = c.tutorial;
        game.pendingLogout = c.pendingLogout;
        game.sceneResults = c.resultsThere;
        if (root != nullptr) {
            Platform::Engine::Object::DestroyImmediate(root);
        }
        // Captured per pass, so a line logged for an earlier row cannot satisfy a later one.
        Platform::Engine::LogCapture endLog;
        bool recorded = false;
        MakeRoot().OnMatchOverLocal(120, 2, [&recorded] { recorded = true; });
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(recorded, c.recorded);
        // Both real-end rows send the daily mission report, whether or not the results scene is
        // there; any of the five flags holds it back.
        const bool realEnd = !c.suppression && !c.replay && !c.returnEditor && !c.editor && !c.tutorial;
        EXPECT_EQ(game.dailyReports.size(), realEnd ? 1u : 0u);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(endLog.Contains(c.logLine));
        }
    }
    game = FakeGame{};
    // The last pass left its root alive, and a second one beside it would destroy itself.
    Platform::Engine::Object::DestroyImmediate(root);
    MakeRoot().NotifyMatchSessionStarted();
    EXPECT_EQ(game.calls, (Strings{"NotifyDailyMissionMatchSessionStarted", "NotifyTutorialMatchSessionStarted"}));
}

TEST_F(AppConfigRoot, BackendNotificationsAndVoiceNoticesBecomeToasts) {
    MakeRoot().OnLambdaNotification("Friend request from Bob", true);
    EXPECT_EQ(screens->toasts, (Strings{"Friend request from Bob"}));
    // With nothing there to open the settings on, the request ends in a logged warning.
    app->OnHudSettingsOpenRequested();
    EXPECT_TRUE(log.Contains("[AppConfig] Settings open — no UIManager", LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::Core
