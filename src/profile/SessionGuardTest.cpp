/*
 * Checks the guard together with a fake backend, a fake push clean-up and counters in place of the
 * app's hooks. Most cases log in, trigger an invalidation or a forced sign-out, and then look at
 * the wiped save, the counters and the log. The last two need no login: one loads scenes to check
 * the default probe, the other drives the arm by itself. A sign-in alone does not arm the guard,
 * so tests that expect a sign-out from a notice must go through LogIn.
 */
#include "profile/SessionGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "backend/SocialData.h"
#include "platform/engine/Runtime.h"

#include "profile/ProfileTestFixture.h"
#include "profile/SessionWipeSequence.h"

namespace Hobnook::Save {
namespace {

using Platform::Engine::LogLevel;
using Testing::FakeSessionCleanup;
using Testing::ProfileTestFixture;

// Gives each test a saved account, a cached skin and one friend, so a sign-out has something
// visible to clear in every store. The hooks only count their calls, and inMatch decides what the
// game scene probe answers.
class SessionGuardTest : public ProfileTestFixture {
protected:
    void SetUp() override {
        ProfileTestFixture::SetUp();
        // The backend client reports rejected tokens to the real guard, so the wallet tests cover
        // the whole way from a server reply to the sign-out.
        api->SetSessionGuard(&SessionGuard::Instance());
        SessionGuard::SetLogoutHandler([this] { ++handlerRuns; });
        SessionGuard::SetCleanup(cleanup);
        SessionGuard::SetClearPopups([this] { ++popupClears; });
        SessionGuard::SetGameSceneProbe([this] { return inMatch; });
        SaveData::SetUserId("u1");
        SaveData::SetUserToken("token-1");
        prefs->SetString("UserData.skin", "cat.default");
        Backend::SocialData::ResetStatics();
        Backend::SocialData::AddFriendLocal("friend-1");
        // Subscribed after the friend is added, so socialChanges counts just what the test itself
        // sets off.
        Backend::SocialData::Changed().Subscribe([this] { ++socialChanges; });
    }

    void TearDown() override {
        Backend::SocialData::ResetStatics();
        ProfileTestFixture::TearDown();
    }

    static bool SocialCleared() { return Backend::SocialData::Friends().empty(); }

    // A login as the app flow finishes it.
    std::shared_ptr<UserData> LogIn() {
        // SignIn makes the user current but leaves the guard disarmed; Reset is the step that arms
        // it.
        auto user = SignIn("u1");
        SessionGuard::Instance().Reset();
        return user;
    }

    // After a wipe the save answers with the text "null" for both values, not with an empty
    // string.
    bool Wiped() const { return SaveData::GetUserId() == "null" && SaveData::GetUserToken() == "null"; }

    std::shared_ptr<FakeSessionCleanup> cleanup = std::make_shared<FakeSessionCleanup>();
    int handlerRuns = 0;
    int popupClears = 0;
    int socialChanges = 0;
    bool inMatch = false;
};

TEST_F(SessionGuardTest, BeforeAnyLoginInvalidationsChangeNothing) {
    http.Answer("getWallet", 400, R"({"message":"token_not_correct"})");
    // Uses SignIn without the Reset that LogIn adds, so the guard is still disarmed when the
    // rejected token arrives.
    SignIn("u1");
    EXPECT_FALSE(SessionGuard::Instance().IsArmed());
    EXPECT_TRUE(Run(api->GetWallet(false)).IsError());
    SessionGuard::Instance().NotifySessionInvalidated("session_replaced");
    EXPECT_EQ(handlerRuns, 0);
    EXPECT_FALSE(Wiped());
    EXPECT_NE(UserData::CurrentUser(), nullptr);
}

TEST_F(SessionGuardTest, TwoRejectedTokensInTheMenuSignOutOnce) {
    LogIn();
    http.Answer("getWallet", 400, R"({"message":"TOKEN_NOT_CORRECT"})");
    // Both requests start before the scheduler runs, so both are answered with the rejected token.
    // The first reply disarms the guard and the second finds it already handled, yet each caller
    // still gets its error.
    auto first = api->GetWallet(false);
    auto second = api->GetWallet(false);
    scheduler.RunUntilIdle();
    EXPECT_TRUE(first.Result().IsError());
    EXPECT_TRUE(second.Result().IsError());
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_TRUE(Wiped());
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    EXPECT_FALSE(prefs->HasKey("UserData.skin"));
    EXPECT_TRUE(SocialCleared());
    EXPECT_EQ(socialChanges, 1) << "the social cache was cleared once";
    EXPECT_EQ(cleanup->disconnects, 1);
    EXPECT_EQ(popupClears, 1);
    EXPECT_FALSE(SessionGuard::Instance().IsArmed());
    // The logged reason keeps the upper case of the server's message.
    EXPECT_TRUE(log.Contains("[SessionGuard] session invalidated (reason=TOKEN_NOT_CORRECT)"));
}

TEST_F(SessionGuardTest, InAMatchTheSignOutWaitsForTheMatchEnd) {
    LogIn();
    inMatch = true;
    SessionGuard& guard = SessionGuard::Instance();
    guard.NotifySessionInvalidated("session_replaced");
    // The second notice has another reason but belongs to the same session, so it must add no
    // toast.
    guard.NotifySessionInvalidated("token_not_correct");
    ASSERT_EQ(toasts.size(), 1u) << "one toast for the whole match";
    EXPECT_EQ(toasts[0].text, "Logged in on another device. You'll be signed out after this match.");
    EXPECT_FLOAT_EQ(toasts[0].seconds, 4.0f);
    EXPECT_TRUE(guard.HasPendingLogout());
    EXPECT_FALSE(Wiped());
    EXPECT_EQ(handlerRuns, 0);

    // Leaving the match does not sign out by itself; the call to CompletePendingLogout does.
    inMatch = false;
    EXPECT_TRUE(guard.CompletePendingLogout());
    EXPECT_TRUE(Wiped());
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_FALSE(guard.CompletePendingLogout()) << "nothing waits any more";
    EXPECT_EQ(handlerRuns, 1);
}

TEST_F(SessionGuardTest, ForceLogoutTwiceWipesTwiceAndRunsTheHandlerOnce) {
    LogIn();
    SessionGuard& guard = SessionGuard::Instance();
    guard.ForceLogout();
    // Writes a new id after the first wipe; without it the check below could not tell a second
    // wipe from the first.
    SaveData::SetUserId("u9");
    guard.ForceLogout();
    EXPECT_TRUE(Wiped()) << "the second call wiped again";
    EXPECT_EQ(socialChanges, 2) << "and cleared the social cache again";
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_TRUE(log.Contains("[SessionGuard] ForceLogout LogoutHandler already consumed this cycle"));
    // Reset clears the consumed flag, so the third ForceLogout takes the handler count from 1 to
    // 2.
    guard.Reset();
    guard.ForceLogout();
    EXPECT_EQ(handlerRuns, 2) << "a new login allows the handler again";
}

TEST_F(SessionGuardTest, AFailingCleanUpStepNeverSkipsTheRest) {
    LogIn();
    // Three hooks throw here: the social listener, the popup clean-up and the logout handler. The
    // listener's fault is logged by SocialData itself and the popup fault by the guard's own step,
    // which is why the two expected lines differ in prefix and level.
    Backend::SocialData::Changed().Subscribe([] { throw std::runtime_error("friend list redraw failed"); });
    SessionGuard::SetClearPopups([] { throw std::runtime_error("popup stack busy"); });
    SessionGuard::SetLogoutHandler([this] {
        ++handlerRuns;
        throw std::runtime_error("boot chain refused");
    });
    EXPECT_NO_THROW(SessionGuard::Instance().NotifySessionInvalidated("invalid_token"));
    EXPECT_TRUE(SocialCleared());
    EXPECT_TRUE(
        log.Contains("[SocialData] Changed handler threw: friend list redraw failed", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[SessionGuard] ClearPopups on logout: popup stack busy", LogLevel::Error));
    EXPECT_EQ(cleanup->disconnects, 1);
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_TRUE(Wiped());
}

TEST_F(SessionGuardTest, WithoutAHandlerTheSessionIsStillCleared) {
    LogIn();
    // A null handler and a null clean-up owner are the same as never having set them: the push
    // step is skipped and the missing handler gives a warning.
    SessionGuard::SetLogoutHandler(nullptr);
    SessionGuard::SetCleanup(nullptr);
    SessionGuard::Instance().ForceLogout();
    EXPECT_TRUE(Wiped());
    EXPECT_TRUE(SocialCleared()) << "the social cache needs no clean-up owner";
    EXPECT_TRUE(
        log.Contains("[SessionGuard] no LogoutHandler set; session cleared but login flow not restarted.",
                     LogLevel::Warning));
}

TEST_F(SessionGuardTest, TheWipeDisarmsFirstAndRefusesAMissingArm) {
    // A separate arm shows that the sequence works on the one it is given and not on the
    // process-wide guard.
    SessionGuardArm arm;
    arm.Reset();
    SessionWipeSequence::ApplyLocalWipe(&arm);
    EXPECT_FALSE(arm.IsArmed());
    EXPECT_TRUE(Wiped());
    try {
        SessionWipeSequence::ApplyLocalWipe(nullptr);
        FAIL() << "a missing arm is refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "arm");
    }
}

TEST(SessionGuardScene, TheDefaultProbeReadsTheActiveSceneName) {
    // Without a runtime there is no active scene, and the probe answers false instead of failing.
    EXPECT_FALSE(SessionGuard::IsActiveSceneGameScene()) << "no runtime";
    Platform::Engine::Runtime runtime;
    runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("Level_1_1_1", [](Platform::Engine::Scene&) {});
    ASSERT_TRUE(runtime.LoadScene("MainMenu"));
    EXPECT_FALSE(SessionGuard::IsActiveSceneGameScene());
    ASSERT_TRUE(runtime.LoadScene("Level_1_1_1"));
    EXPECT_TRUE(SessionGuard::IsActiveSceneGameScene());
}

// Walks the arm through a whole cycle: disarmed at first, armed by Reset, won by the first
// invalidation, refused to the second, then one deferred sign-out that can be collected once.
TEST(SessionGuardArm, OnlyTheFirstInvalidationOfAnArmedSessionWins) {
    SessionGuardArm arm;
    EXPECT_FALSE(arm.IsArmed());
    EXPECT_FALSE(arm.BeginInvalidation());
    arm.Reset();
    EXPECT_TRUE(arm.BeginInvalidation());
    EXPECT_FALSE(arm.BeginInvalidation());
    arm.DeferLogout();
    EXPECT_TRUE(arm.HasPendingLogout());
    EXPECT_TRUE(arm.CompletePending());
    EXPECT_FALSE(arm.CompletePending());
}

}  // namespace
}  // namespace Hobnook::Save
