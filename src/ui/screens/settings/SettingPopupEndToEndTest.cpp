// The account security tab against a fresh hobnook-devserver process,
// through the game's backend client over libcurl: a password is created and
// changed from the tab, a fresh device signs in with it, and that device
// deletes the account from the tab.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/ReplyWaiter.h"
#include "save/SaveData.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::DevServer::Testing::ReplyWaiter;
using Hobnook::Save::SaveData;
using Hobnook::Save::SessionGuard;
using Hobnook::Save::UserData;
using nlohmann::json;
using Platform::UI::UiDriver;

// Adds a live server to the popup scene, so presses in the tab travel through the real client and
// come back as toasts. The helpers use ASSERT, which leaves only the helper itself; the test body
// carries on after such a failure.
class SettingPopupEndToEndTest : public Testing::SettingPopupTestScene {
protected:
    void SetUp() override {
        SettingPopupTestScene::SetUp();
        // The address must be set before StartDevice creates a client. A fatal failure here also
        // keeps the test body from running.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        StartDevice("device-A");
    }

    void TearDown() override {
        // The server stops while the scene still exists, the reverse of the order in SetUp.
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
        SettingPopupTestScene::TearDown();
    }

    // A device with an empty save and its own backend client, as a fresh start gives.
    void StartDevice(const std::string& deviceId) {
        // The old client goes first, so it cannot carry its session over into the new device's
        // empty save.
        backend.DropClient();
        SettingPopupTestScene::StartDevice(deviceId);
        ASSERT_TRUE(backend.StartClient(&session, &SessionGuard::Instance()));
    }

    static json Data(const ServerResponse& response) { return LiveBackend::Data(response); }

    // The login hydration of the app flow, from a sign-up or sign-in reply.
    void Hydrate(const ServerResponse& reply) {
        ASSERT_TRUE(reply.IsSuccess()) << reply.ErrorMessage();
        // If userData is absent this is null, and value() on null throws, so a malformed reply
        // ends the test instead of signing in a blank user.
        const json profile = Data(reply)["userData"];
        SaveData::SetUserId(profile.value("uid", ""));
        SaveData::SetUserToken(Data(reply).value("tempToken", ""));
        auto user = std::make_shared<UserData>(profile.value("uid", ""), profile.value("username", ""),
                                               profile.value("gender", ""));
        // Decides between "Create Password" and "Change Password" in the tab; a missing field
        // counts as no password.
        user->SetHasPassword(profile.value("has_password", false));
        UserData::SetCurrentUser(user);
        SessionGuard::Instance().Reset();
    }

    // Typing adds to what a field already holds, so this expects empty fields. The second call
    // relies on the first success having cleared them.
    void SubmitPasswordForm(const std::string& current, const std::string& next) {
        if (!current.empty()) {
            ASSERT_TRUE(UiDriver::Type("Current password", current));
        }
        ASSERT_TRUE(UiDriver::Type("New password", next));
        ASSERT_TRUE(UiDriver::Type("Confirm new password", next));
        Click("PasswordAction");
    }

    LiveBackend backend;
    // The callback steps 0.02 s frames during a wait, so the popup keeps running until its reply
    // arrives.
    ReplyWaiter replies{scheduler.Dispatcher(), [this] { Frame(0.02f); }};
};

TEST_F(SettingPopupEndToEndTest,
       APasswordMadeAndChangedInTheTabSignsInElsewhereAndTheDeletionEndsTheAccount) {
    Hydrate(replies.Wait(backend.Api().CreateUser("Tabby", "Male", "", "")));
    ASSERT_FALSE(UserData::CurrentUser()->HasPassword()) << "accounts start without a password";

    SettingPopup* popup = Open();
    Click("TabSecurity");
    Settle(0.1f);
    EXPECT_EQ(TextOf("PasswordAction"), "Create Password");
    // The outer spaces are deliberate: "secret-1" is accepted later as the current password, which
    // shows they were trimmed before sending.
    SubmitPasswordForm("", " secret-1 ");
    ASSERT_TRUE(replies.WaitFor([&] { return ToastCount("Password updated successfully.") == 1; }))
        << LastToast();
    EXPECT_EQ(TextOf("PasswordAction"), "Change Password");

    SubmitPasswordForm("secret-1", "secret-1");
    Settle(0.1f);
    EXPECT_EQ(LastToast(), "New password must be different from current password.");
    // The refused form kept its text, so only the ending is typed, and the current password field
    // still holds "secret-1".
    ASSERT_TRUE(UiDriver::Type("New password", "-x"));  // "secret-1-x"
    ASSERT_TRUE(UiDriver::Type("Confirm new password", "-x"));
    Click("PasswordAction");
    // Toasts are counted over the whole test, so 2 means a second success and not the first one
    // seen again.
    ASSERT_TRUE(replies.WaitFor([&] { return ToastCount("Password updated successfully.") == 2; }))
        << LastToast();
    EXPECT_FALSE(popup->IsPasswordSubmitting());
    popup->HideImmediately();
    Settle(0.1f);

    // A fresh copy of the game on another device signs in with the changed password.
    StartDevice("device-B");
    EXPECT_EQ(replies.Wait(backend.Api().LoginWithPassword("Tabby", "secret-1")).ErrorMessage(),
              "invalid_credentials")
        << "the first password is gone";
    Hydrate(replies.Wait(backend.Api().LoginWithPassword("Tabby", "secret-1-x")));
    ASSERT_TRUE(UserData::CurrentUser()->HasPassword());
    // Copied now because the deletion replaces the saved token, and the last checks need the old
    // one.
    const std::string uid = SaveData::GetUserId();
    const std::string token = SaveData::GetUserToken();

    Open();
    Click("TabSecurity");
    Settle(0.1f);
    ASSERT_TRUE(UiDriver::Type("Current password", "secret-1-x"));
    Click("DeleteAccount");
    Settle();
    ASSERT_TRUE(Shown("Confirm"));
    // The press on DeleteAccount only opens the question; this click gives the consent.
    Click("Confirm");
    ASSERT_TRUE(replies.WaitFor([&] { return ToastCount("Account deleted. Returning to setup...") == 1; }))
        << LastToast();
    // 200 ms outlasts the 0.15 s logout delay.
    scheduler.Advance(std::chrono::milliseconds(200));
    EXPECT_EQ(forcedLogouts, 1);
    EXPECT_EQ(UserData::CurrentUser(), nullptr) << "the device is signed out";
    // A signed-out save holds the text "null", not an empty string.
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    Settle();
    EXPECT_EQ(manager->PopupCount(), 0);

    // Tests the server's side: the device has already forgotten this token, so only the server can
    // refuse it.
    const ServerResponse refused = replies.Wait(backend.Api().TryLogin(uid, token));
    EXPECT_TRUE(refused.IsError()) << "the server refuses the deleted account's token";
    EXPECT_EQ(refused.ErrorMessage(), "account_deleted");
    EXPECT_EQ(replies.Wait(backend.Api().LoginWithPassword("Tabby", "secret-1-x")).ErrorMessage(),
              "account_deleted");
    // "secret-1" is also part of "secret-1-x", so one search covers both passwords.
    EXPECT_FALSE(log.Contains("secret-1")) << "no password reaches the log";
}

}  // namespace
}  // namespace HN::UI::Screens
