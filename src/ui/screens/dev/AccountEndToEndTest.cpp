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
#include "backend/LambdaConfig.h"
#include "core/shell/AppShellServices.h"
#include "core/shell/AuthSuccessHydrator.h"
#include "devserver/testing/DevServerProcess.h"
#include "platform/http/CurlHttpClient.h"
#include "save/FastLoginStore.h"
#include "save/SaveData.h"
#include "ui/screens/account/AccountTestScene.h"
#include "ui/screens/account/UsernamePopup.h"
#include "ui/screens/dev/DevFastLoginScreen.h"

namespace HN::UI::Screens::Dev {
namespace {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;

constexpr std::chrono::milliseconds ReplyLimit(15000);

class AccountEndToEndTest : public Testing::AccountTestScene {
protected:
    void SetUp() override {
        AccountTestScene::SetUp();
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its port";
        server.PointClientsAtIt();
        StartCopy("device-A");
        DevFastLoginScreen::SetHooks({[this] { ++chainContinued; }, [] {}, [] {}});
    }

    void TearDown() override {
        live.reset();
        DevFastLoginScreen::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop()) << "the server ends cleanly";
        }
        AccountTestScene::TearDown();
    }

    // A fresh copy of the game: its own empty save and backend client.
    void StartCopy(const std::string& deviceId) {
        live.reset();
        StartDevice(deviceId);
        live = std::make_unique<LambdaAPI>(curl);
        ASSERT_TRUE(live->Start());
        live->SetSessionProvider(&session);
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        EXPECT_TRUE(WaitFor([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    // Frames and replies together until the condition holds.
    bool WaitFor(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + ReplyLimit;
        while (std::chrono::steady_clock::now() < end) {
            Frame(0.02f);
            if (scheduler.Dispatcher().PumpUntil(condition, std::chrono::milliseconds(20))) {
                return true;
            }
        }
        return condition();
    }

    void SignInInPopup(const std::string& name, const std::string& password, const std::string& expectedToast) {
        Hobnook::Core::AccountPopupRequest request;
        request.openSignInTab = true;
        auto answer = UsernamePopup::ShowForLoginAsync(request);
        Settle();
        ASSERT_TRUE(Type("UsernameBlock", name));
        ASSERT_TRUE(Type("PasswordBlock", password));
        Click("SignIn");
        ASSERT_TRUE(WaitFor([&] { return ToastCount(expectedToast) > 0; })) << LastToast();
        EXPECT_FALSE(answer.IsCompleted()) << "the popup stays open after a failure";
        manager->ClearPopups();
        Settle(0.1f);
    }

    DevServerProcess server;
    Platform::Http::CurlHttpClient curl;
    std::unique_ptr<LambdaAPI> live;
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
    ASSERT_TRUE(Wait(signedUp)) << LastToast();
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
    const ServerResponse login = Wait(live->TryLogin(SaveData::GetUserId(), SaveData::GetUserToken()));
    ASSERT_TRUE(login.IsSuccess()) << login.ErrorMessage();
    ASSERT_TRUE(Hobnook::Core::AuthSuccessHydrator::TryApply(login.GetData(), {}, "AccountEndToEndTest"));
    EXPECT_EQ(UserData::CurrentUser()->Uid(), uid) << "the same account";
    manager->ClearScreen();
    Settle(0.1f);

    // The account has no password yet.
    SignInInPopup("Tabby", "secret-1", "This account has no password yet.");

    // Once deleted, signing in to it wipes it from this device.
    ASSERT_TRUE(Wait(live->SetPassword("secret-1")).IsSuccess());
    ASSERT_TRUE(Wait(live->DeleteAccount("secret-1")).IsSuccess());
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
