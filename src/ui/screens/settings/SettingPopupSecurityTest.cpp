/*
 * Drives the security tab through its on-screen controls against a scripted backend, then checks
 * the toasts, the button states, the parameters sent and the number of forced logouts. A test
 * signs a user in first, because the tab reads the account when it is built, and then opens the
 * tab, types and clicks. Requests are either answered straight away or held and released later,
 * which lets a test close the popup or change the account in between. Several tests also call the
 * press handlers directly to get past disabled buttons.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/InputField.h"
#include "save/SaveData.h"
#include "ui/screens/settings/SettingPopup.h"
#include "ui/screens/settings/SettingPopupTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::SaveData;
using Hobnook::Save::SessionGuard;
using Hobnook::Save::UserData;
using Platform::Engine::Handle;
using Platform::UI::UiDriver;

// The notice with both limits already filled in, as the user sees it.
constexpr const char* LengthToast = "Password must be between 6 and 64 characters.";

class SettingPopupSecurityTest : public Testing::SettingPopupTestScene {
protected:
    void SetUp() override {
        // The scene has to exist before the backend is started on top of it.
        SettingPopupTestScene::SetUp();
        StartBackend();
    }

    // Call it after SignIn; the wording and the visible fields follow the account signed in at
    // that moment.
    SettingPopup* OpenSecurity() {
        SettingPopup* popup = Open();
        Click("TabSecurity");
        Settle(0.1f);
        return popup;
    }

    // An empty argument leaves its field alone. That matters for the current password, whose row
    // is hidden for an account without one and could not be typed into.
    void TypePasswords(const std::string& current, const std::string& next, const std::string& confirm) {
        if (!current.empty()) {
            ASSERT_TRUE(UiDriver::Type("Current password", current));
        }
        if (!next.empty()) {
            ASSERT_TRUE(UiDriver::Type("New password", next));
        }
        if (!confirm.empty()) {
            ASSERT_TRUE(UiDriver::Type("Confirm new password", confirm));
        }
    }

    static std::string FieldText(const Handle<Platform::UI::Canvas::InputField>& field) {
        // The marker keeps a destroyed field from passing as an empty one.
        return field ? field->GetText() : "<gone>";
    }

    // The message goes into the JSON unescaped, so it must not contain quotes or backslashes.
    static std::string Reply(const std::string& message) { return R"({"message":")" + message + R"("})"; }

    // Confirms the deletion question that is open now.
    void ConfirmDeletion() {
        // Lets the detached deletion task run and its question appear before looking for the
        // button.
        Settle();
        ASSERT_TRUE(Shown("Confirm")) << "the deletion question is open";
        Click("Confirm");
        Settle();
    }
};

TEST_F(SettingPopupSecurityTest, AnAccountWithoutAPasswordCreatesOneWithTrimmedFieldsAndTurnsToChange) {
    // The argument says whether the account already has a password.
    auto user = SignIn(false);
    http.Answer("setPassword", 200, R"({"ok":true})");
    SettingPopup* popup = OpenSecurity();
    EXPECT_FALSE(Shown("Current password"));
    EXPECT_EQ(TextOf("PasswordAction"), "Create Password");
    EXPECT_EQ(TextOf("PasswordStatusLabel"), "Set a password to link and secure your account.");

    // The two entries differ as typed but both trim to "secret-1", so the form passes and only the
    // trimmed value is sent.
    TypePasswords("", "  secret-1 ", "secret-1  ");
    Click("PasswordAction");
    Settle();
    ASSERT_EQ(http.Count("setPassword"), 1);
    const auto* sent = http.Last("setPassword");
    EXPECT_EQ(sent->params.value("newPassword", ""), "secret-1");
    EXPECT_EQ(sent->params.value("uid", ""), "uid-1");
    // Creating a password has no old one to prove. These are the parameter names that changing and
    // deleting use, so neither may appear here.
    EXPECT_FALSE(sent->params.contains("oldPassword"));
    EXPECT_FALSE(sent->params.contains("currentPassword"));

    EXPECT_EQ(ToastCount("Password updated successfully."), 1);
    EXPECT_TRUE(user->HasPassword());
    // The name of the signed-in user is saved as part of a successful password update.
    EXPECT_EQ(SaveData::GetUserName(), "Cook");
    EXPECT_TRUE(Shown("Current password"));
    EXPECT_EQ(TextOf("PasswordAction"), "Change Password");
    EXPECT_EQ(TextOf("PasswordStatusLabel"), "Change password for this account.");
    EXPECT_EQ(FieldText(popup->NewPasswordInput), "");
    EXPECT_EQ(FieldText(popup->ConfirmPasswordInput), "");
    EXPECT_FALSE(popup->IsPasswordSubmitting());
    EXPECT_FALSE(log.Contains("secret-1")) << "a password never reaches the log";
}

TEST_F(SettingPopupSecurityTest, FormMistakesAreToldAndNothingIsSent) {
    const std::string sixtyFive(65, 'p');
    const std::string sixtyFour(64, 'p');
    struct Case {
        const char* why;
        bool hasPassword;
        std::string current, next, confirm;
        const char* toast;
    };
    // Limits are tested on trimmed text. 65 characters are one too many and 5 one too few, while
    // 64 with a space on each side passes the length check and fails only because the confirmation
    // has an extra x. Three spaces trim to nothing and count as unfilled.
    const Case cases[] = {
        {"65 after trimming", false, "", sixtyFive, sixtyFive, LengthToast},
        {"64 padded to 66 is fine until the mismatch", false, "", " " + sixtyFour + " ", sixtyFour + "x",
         "Confirm password does not match."},
        {"blank confirmation", false, "", "secret-1", "   ", "Please fill all password fields."},
        {"too short", false, "", "12345", "12345", LengthToast},
        {"no current", true, "", "secret-2", "secret-2", "Please enter your current password."},
        {"same as current", true, "secret-2", "secret-2", "secret-2",
         "New password must be different from current password."},
    };
    for (const Case& c : cases) {
        SignIn(c.hasPassword);
        SettingPopup* popup = OpenSecurity();
        TypePasswords(c.current, c.next, c.confirm);
        Click("PasswordAction");
        Settle(0.1f);
        EXPECT_EQ(LastToast(), c.toast) << c.why;
        EXPECT_EQ(FieldText(popup->NewPasswordInput), c.next) << "the fields stay as typed: " << c.why;
        // Removed at once, so the next case's lookups by name do not find this popup's controls.
        popup->HideImmediately();
        Settle(0.1f);
    }
    // Checked once after the loop, which covers all the cases.
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(SettingPopupSecurityTest, PasswordRefusalsAreToldByTheirCode) {
    struct Case {
        bool hasPassword;
        const char* action;
        std::string reply;
        const char* toast;
    };
    // The first reply hides its code inside a sentence and is still recognised. The last has a
    // known code in capitals, which is not matched, so the raw text is shown after the general
    // failure message.
    const Case cases[] = {
        {true, "changePassword", Reply("rejected: password_unchanged (same as before)"),
         "New password must be different from current password."},
        {false, "setPassword", Reply("password_already_set"),
         "Password already exists. Please use Change Password."},
        {true, "changePassword", Reply("invalid_credentials"), "Current password is incorrect."},
        {true, "changePassword", Reply("password_not_set"),
         "This account has no password yet. Please create one."},
        {true, "changePassword", Reply("invalid_password_format"), LengthToast},
        {false, "setPassword", Reply("PASSWORD_ALREADY_SET"),
         "Failed to update password: PASSWORD_ALREADY_SET"},
    };
    for (const Case& c : cases) {
        auto user = SignIn(c.hasPassword);
        http.Answer(c.action, 400, c.reply);
        SettingPopup* popup = OpenSecurity();
        TypePasswords(c.hasPassword ? "secret-1" : "", "secret-2", "secret-2");
        // Submits with Enter instead of the button, which covers the fields' own submit path.
        UiDriver::PressEnter("Confirm new password");
        Settle();
        EXPECT_EQ(LastToast(), c.toast) << c.reply;
        EXPECT_EQ(user->HasPassword(), c.hasPassword) << "a refusal changes nothing: " << c.reply;
        EXPECT_EQ(FieldText(popup->NewPasswordInput), "secret-2") << c.reply;
        // The submitting state has to end after a refusal too, or the user could not try again.
        EXPECT_TRUE(popup->PasswordActionButton->interactable) << c.reply;
        if (c.hasPassword) {
            EXPECT_EQ(http.Last("changePassword")->params.value("oldPassword", ""), "secret-1");
        }
        popup->HideImmediately();
        Settle(0.1f);
    }
    // Nothing clears the recorded requests between cases, so the totals add up: four changes and
    // two creations.
    EXPECT_EQ(http.Count("changePassword") + http.Count("setPassword"), 6);
}

TEST_F(SettingPopupSecurityTest,
       ARunningPasswordRequestBlocksASecondOneAndDeletionAndSurvivesTheClosedPopup) {
    auto user = SignIn(true);
    // The reply is kept back so that the test can act while the request is still running.
    http.Hold("changePassword");
    SettingPopup* popup = OpenSecurity();
    Handle<SettingPopup> handle(popup);
    TypePasswords("secret-1", "secret-2", "secret-2");
    Click("PasswordAction");
    Settle(0.1f);
    ASSERT_TRUE(popup->IsPasswordSubmitting());
    EXPECT_FALSE(popup->PasswordActionButton->interactable);
    EXPECT_FALSE(popup->DeleteAccountButton->interactable);
    // Called directly because a disabled button would swallow the click; this tests the handlers'
    // own busy checks.
    popup->OnPasswordActionPressed();
    popup->OnDeleteAccountPressed();
    Settle(0.1f);
    EXPECT_EQ(http.Count("changePassword"), 1);
    EXPECT_EQ(manager->PopupCount(), 1) << "no deletion question while a password request runs";

    // Closing is still allowed during a password request, unlike during a deletion.
    Click("CloseButton");
    Settle();
    ASSERT_FALSE(handle.IsAlive());
    http.Release("changePassword", 200, R"({"ok":true})");
    Settle();
    // The account is updated and the toast shown although the popup that sent the request no
    // longer exists.
    EXPECT_TRUE(user->HasPassword());
    EXPECT_EQ(ToastCount("Password updated successfully."), 1);
}

TEST_F(SettingPopupSecurityTest, DeletingWithoutAPasswordIsRefusedThoughTheButtonStartsEnabled) {
    SignIn(false);
    SettingPopup* popup = OpenSecurity();
    // Enabled even without a password, so the refusal has to come from the form check behind the
    // click.
    EXPECT_TRUE(popup->DeleteAccountButton->interactable);
    Click("DeleteAccount");
    Settle(0.1f);
    EXPECT_EQ(LastToast(), "Please create password first before deleting account.");
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(SettingPopupSecurityTest, TheDeletionQuestionLocksCloseAndThePasswordActionUntilCancelled) {
    SignIn(true);
    SettingPopup* popup = OpenSecurity();
    // The first press has no current password typed, so it ends in a toast and no question opens.
    Click("DeleteAccount");
    Settle(0.1f);
    EXPECT_EQ(LastToast(), "Please enter current password to delete account.");
    TypePasswords("secret-1", "", "");
    Click("DeleteAccount");
    Settle();
    ASSERT_TRUE(popup->IsDeleteConfirmShowing());
    EXPECT_EQ(TextOf("Message"), "Delete this account now? This action will log you out immediately.");
    EXPECT_FALSE(popup->CloseButton->interactable);
    EXPECT_FALSE(popup->PasswordActionButton->interactable);
    EXPECT_FALSE(popup->DeleteAccountButton->interactable);
    // Direct calls again: with the question open, neither handler may start anything.
    popup->OnPasswordActionPressed();
    popup->OnDeleteAccountPressed();
    Settle(0.1f);
    EXPECT_EQ(manager->PopupCount(), 2) << "one question";

    Click("Cancel");
    Settle();
    EXPECT_FALSE(popup->IsDeleteConfirmShowing());
    // Cancelling unlocks all three buttons, since the question's flag was the only thing holding
    // them.
    EXPECT_TRUE(popup->CloseButton->interactable);
    EXPECT_TRUE(popup->PasswordActionButton->interactable);
    EXPECT_TRUE(popup->DeleteAccountButton->interactable);
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(forcedLogouts, 0);
}

TEST_F(SettingPopupSecurityTest, DeletionRefusalsThatEndTheSessionCloseThePopupAndSignOut) {
    struct Case {
        std::string reply;
        const char* toast;
        bool signsOut;
    };
    // The first three replies mean that the session is over. A wrong password keeps it, and so
    // does the capitalised code, because it is not recognised and falls back to the general
    // failure.
    const Case cases[] = {
        {Reply("account_deleted"), "Account already deleted.", true},
        {Reply("user_not_exist"), "Account not found. Please sign in again.", true},
        {Reply("token_not_correct"), "Session expired. Please sign in again.", true},
        {Reply("invalid_credentials"), "Current password is incorrect.", false},
        {Reply("TOKEN_NOT_CORRECT"), "Failed to delete account: TOKEN_NOT_CORRECT", false},
    };
    for (const Case& c : cases) {
        // The guard and the counter are reset for each case, so a logout forced by an earlier one
        // does not affect the count expected here.
        SessionGuard::Instance().Reset();
        forcedLogouts = 0;
        SignIn(true);
        http.Answer("deleteAccount", 400, c.reply);
        SettingPopup* popup = OpenSecurity();
        Handle<SettingPopup> handle(popup);
        TypePasswords("  secret-1 ", "", "");
        Click("DeleteAccount");
        ConfirmDeletion();
        // Deletion sends the password as currentPassword, trimmed, while the field itself keeps
        // its spaces.
        EXPECT_EQ(http.Last("deleteAccount")->params.value("currentPassword", ""), "secret-1");
        EXPECT_EQ(LastToast(), c.toast) << c.reply;
        EXPECT_EQ(forcedLogouts, c.signsOut ? 1 : 0) << c.reply;
        EXPECT_EQ(handle.IsAlive(), !c.signsOut) << c.reply;
        EXPECT_EQ(UserData::CurrentUser() == nullptr, c.signsOut) << c.reply;
        // When the case signs out, the popup has been destroyed and the plain pointer must not be
        // used, so the handle is tested first.
        if (handle) {
            EXPECT_FALSE(popup->IsDeleteSubmitting());
            EXPECT_TRUE(popup->CloseButton->interactable);
            EXPECT_EQ(FieldText(popup->CurrentPasswordInput), "  secret-1 ") << "the field stays as typed";
            popup->HideImmediately();
        }
        Settle(0.1f);
    }
}

TEST_F(SettingPopupSecurityTest, ADeletedAccountSignsOutAfterTheShortPause) {
    SignIn(true);
    http.Answer("deleteAccount", 200, R"({"ok":true})");
    Handle<SettingPopup> handle(OpenSecurity());
    TypePasswords("secret-1", "", "");
    Click("DeleteAccount");
    Settle();
    Click("Confirm");
    // Steps frames by hand instead of calling ConfirmDeletion. Four frames of 0.05 s make 0.2 s of
    // frame time, enough for the reply and the toast, and the logout must still be pending.
    for (int i = 0; i < 4; ++i) {
        Frame(0.05f);
        scheduler.RunUntilIdle();
    }
    EXPECT_EQ(ToastCount("Account deleted. Returning to setup..."), 1);
    EXPECT_EQ(forcedLogouts, 0) << "the sign-out waits";
    // The two steps of 100 ms bracket the pause: no logout after the first, exactly one after the
    // second.
    scheduler.Advance(std::chrono::milliseconds(100));
    EXPECT_EQ(forcedLogouts, 0) << "still waiting after 100 ms";
    scheduler.Advance(std::chrono::milliseconds(100));
    EXPECT_EQ(forcedLogouts, 1);
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    // After the forced logout the saved token is the text "null", not an empty string.
    EXPECT_EQ(SaveData::GetUserToken(), "null");
    Settle();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(manager->PopupCount(), 0);
    EXPECT_FALSE(log.Contains("secret-1"));
}

TEST_F(SettingPopupSecurityTest, APasswordReplyChangesOnlyTheAccountThatPressedWhileItIsSignedIn) {
    // The second round signs in the same uid again. Only the sign-in generation tells it from the
    // account that pressed, so comparing uids alone would fail here.
    for (const char* nextUid : {"uid-2", "uid-1"}) {
        SCOPED_TRACE(std::string("then signed in: ") + nextUid);
        auto pressed = SignIn(false);
        http.Hold("setPassword");
        SettingPopup* popup = OpenSecurity();
        TypePasswords("", "secret-1", "secret-1");
        Click("PasswordAction");
        Settle();
        ASSERT_EQ(http.Count("setPassword"), 1);

        // Another sign-in meanwhile (a new one of the same account counts too).
        auto later = std::make_shared<UserData>(nextUid, "Later", "Male");
        // Replaces the user while the request is held, so the successful reply lands on a
        // different sign-in.
        UserData::SetCurrentUser(later);
        SaveData::SetUserName("Later");
        http.Release("setPassword", 200, R"({"ok":true})");
        Settle();
        EXPECT_FALSE(later->HasPassword()) << "the reply is not about the account signed in now";
        EXPECT_EQ(SaveData::GetUserName(), "Later");
        EXPECT_EQ(ToastCount("Password updated successfully."), 0);
        EXPECT_TRUE(log.Contains("[SettingPopup] Password reply landed after the account changed; ignored"));
        // The popup is still open, and its submitting state must end even though the reply was
        // ignored.
        EXPECT_FALSE(popup->IsPasswordSubmitting());
        popup->HideImmediately();
        Settle(0.1f);
        // Cleared so that the next round can again expect exactly one request.
        http.sent.clear();
    }
}

TEST_F(SettingPopupSecurityTest, ADeletionReplySignsOutOnlyTheAccountThatPressed) {
    SignIn(true);
    http.Hold("deleteAccount");
    OpenSecurity();
    TypePasswords("secret-1", "", "");
    Click("DeleteAccount");
    ConfirmDeletion();
    ASSERT_EQ(http.Count("deleteAccount"), 1);

    auto later = std::make_shared<UserData>("uid-2", "Later", "Male");
    // The account changes after the deletion was sent but before its reply, which is the second of
    // the two account checks.
    UserData::SetCurrentUser(later);
    http.Release("deleteAccount", 200, R"({"ok":true})");
    Settle();
    // Longer than the pause before signing out, so a logout that was wrongly scheduled would have
    // happened by now.
    scheduler.Advance(std::chrono::milliseconds(500));
    Settle();
    EXPECT_EQ(forcedLogouts, 0);
    EXPECT_EQ(UserData::CurrentUser(), later);
    EXPECT_TRUE(
        log.Contains("[SettingPopup] Delete account reply landed after the account changed; no sign-out"));
}

TEST_F(SettingPopupSecurityTest, ADeletionConfirmedAfterTheAccountChangedSendsNothing) {
    SignIn(true);
    http.Answer("deleteAccount", 200, R"({"ok":true})");
    OpenSecurity();
    TypePasswords("secret-1", "", "");
    Click("DeleteAccount");
    Settle();
    ASSERT_TRUE(Shown("Confirm"));
    // Changed while the question is still open, so the check before sending has to stop the
    // deletion. The prepared success reply would otherwise lead to a logout.
    UserData::SetCurrentUser(std::make_shared<UserData>("uid-2", "Later", "Male"));
    Click("Confirm");
    Settle();
    // Gives a late request or logout time to show up before both are expected to be zero.
    scheduler.Advance(std::chrono::milliseconds(500));
    Settle();
    EXPECT_EQ(http.Count("deleteAccount"), 0);
    EXPECT_EQ(forcedLogouts, 0);
}

TEST_F(SettingPopupSecurityTest, WithoutABackendClientTheTabSaysTheNetworkIsUnavailable) {
    // Dropping the client leaves the tab without a LambdaAPI instance, so there is neither a reply
    // nor an exception to handle.
    api.reset();
    SignIn(false);
    SettingPopup* popup = OpenSecurity();
    TypePasswords("", "secret-1", "secret-1");
    Click("PasswordAction");
    Settle();
    EXPECT_EQ(LastToast(), "Network unavailable. Please try again.");
    // The submitting state was set before the missing client was noticed, so it has to be undone
    // on this path as well.
    EXPECT_FALSE(popup->IsPasswordSubmitting());
}

}  // namespace
}  // namespace HN::UI::Screens
