// The account popup and the developer fast-login screen against a fresh
// hobnook-devserver process, through the game's backend client over
// libcurl: a player signs up in the popup; a fresh copy of the game logs in
// to the same account from a fast-login row holding its id and token; a
// password sign-in there is told the account has no password yet; and once
// the account is deleted, signing in to it wipes it from the device.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/ReplyWaiter.h"
#include "save/FastLoginStore.h"
#include "save/SaveData.h"
#include "shell/AppShellServices.h"
#include "shell/AuthSuccessHydrator.h"
#include "ui/screens/account/AccountTestScene.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/screens/dev/DevFastLoginScreen.h"

namespace HN::UI::Screens::Dev {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::DevServer::Testing::ReplyWaiter;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;

class AccountEndToEndTest : public Testing::AccountTestScene {
protected:
    void SetUp() override {
        AccountTestScene::SetUp();
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        StartCopy("device-A");
        DevFastLoginScreen::SetHooks({[this] { ++chainContinued; }, [] {}, [] {}});
    }

    void TearDown() override {
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
        DevFastLoginScreen::ResetStatics();
        AccountTestScene::TearDown();
    }

    // A fresh copy of the game: its own empty save and backend client.
    void StartCopy(const std::string& deviceId) {
        backend.DropClient();
        StartDevice(deviceId);
        ASSERT_TRUE(backend.StartClient(&session));
    }

    void SignInInPopup(const std::string& name, const std::string& password, const std::string& expectedToast) {
        Hobnook::Core::AccountPopupRequest request;
        request.openSignInTab = true;
        auto answer = UsernamePopup::ShowForLoginAsync(request);
        Settle();
        ASSERT_TRUE(Type("UsernameBlock", name));
        ASSERT_TRUE(Type("PasswordBlock", password));
        Click("SignIn");
        ASSERT_TRUE(replies.WaitFor([&] { return ToastCount(expectedToast) > 0; })) << LastToast();
        EXPECT_FALSE(answer.IsCompleted()) << "the popup stays open after a failure";
        manager->ClearPopups();
        Settle(0.1f);
    }

    LiveBackend backend;
    ReplyWaiter replies{scheduler.Dispatcher(), [this] { Frame(0.02f); }};
    int chainContinued = 0;
};

TEST_F(AccountEndToEndTest, SignUpThenFastLoginOnAFreshCopyThenDeletionWipesTheDevice) {
    // A fresh headless copy passes its start screen...
    DevFastLoginScreen::ShowAsStartScreen();
    Settle(0.1f);
    Click("Start As Normal");
    ASSERT_EQ(chainContinued, 1);
    manager->ClearScreen();
    chainContinued = 0;
    // ...and signs up through the login step's popup.
    auto signedUp = UsernamePopup::ShowForLoginAsync(Hobnook::Core::AccountPopupRequest{});
    Settle();
    Click("TosAgreeRow");
    ASSERT_TRUE(Type("UsernameBlock", "  Tabby  "));
    Click("Next");
    ASSERT_TRUE(replies.WaitWithFrames(signedUp)) << LastToast();
    Settle();
    ASSERT_NE(UserData::CurrentUser(), nullptr);
    const std::string uid = SaveData::GetUserId();
    const std::string token = SaveData::GetUserToken();
    EXPECT_EQ(UserData::CurrentUser()->Uid(), uid);
    EXPECT_EQ(UserData::CurrentUser()->Username(), "Tabby");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(manager->PopupCount(), 0);

    // A fresh copy logs in from a fast-login row with that id and token.
    StartCopy("device-B");
    ASSERT_EQ(SaveData::GetUserId(), std::string(SaveData::DefaultNull)) << "a fresh save";
    Hobnook::Save::FastLoginStore::Save({{uid, token, "", "Tabby", ""}});
    DevFastLoginScreen::ShowAsStartScreen();
    Settle(0.1f);
    Click("Login");
    Click("Login");
    EXPECT_EQ(chainContinued, 1);
    // What the chain's login then does with the saved account.
    const ServerResponse login =
        replies.WaitWithFrames(backend.Api().TryLogin(SaveData::GetUserId(), SaveData::GetUserToken()));
    ASSERT_TRUE(login.IsSuccess()) << login.ErrorMessage();
    ASSERT_TRUE(Hobnook::Core::AuthSuccessHydrator::TryApply(login.GetData(), {}, "AccountEndToEndTest"));
    EXPECT_EQ(UserData::CurrentUser()->Uid(), uid) << "the same account";
    manager->ClearScreen();
    Settle(0.1f);

    // The account has no password yet.
    SignInInPopup("Tabby", "secret-1", "This account has no password yet.");

    // Once deleted, signing in to it wipes it from this device.
    ASSERT_TRUE(replies.WaitWithFrames(backend.Api().SetPassword("secret-1")).IsSuccess());
    ASSERT_TRUE(replies.WaitWithFrames(backend.Api().DeleteAccount("secret-1")).IsSuccess());
    ASSERT_EQ(SaveData::GetUserId(), uid);
    SignInInPopup("Tabby", " secret-1 ", "Account already deleted.");
    EXPECT_NE(SaveData::GetUserId(), uid);
    EXPECT_NE(SaveData::GetUserToken(), token);
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    EXPECT_FALSE(Leaked("secret-1"));
    EXPECT_FALSE(Leaked(token));
}

}  // namespace
}  // namespace HN::UI::Screens::Dev
