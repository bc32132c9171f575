/*
 * Drives the account popup through its on-screen controls against scripted backend replies, then
 * checks the requests sent, the toast shown, the analytics recorded and the account data saved.
 * One fixture opens the popup directly and collects what AuthCompleted raises; a second goes
 * through ShowForLoginAsync and the UI manager instead. A test scripts or holds a reply before the
 * click that sends the request, and calls Settle before it checks the outcome of that request.
 */
#include "ui/screens/account/UsernamePopup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/InputField.h"
#include "shell/AppShellServices.h"
#include "ui/screens/account/AccountFormRules.h"
#include "ui/screens/account/AccountTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;

// Each test starts with the backend running and a fresh popup on its Sign up tab, with no terms
// agreed to and nothing typed.
class UsernamePopupTest : public Testing::AccountTestScene {
protected:
    void SetUp() override {
        AccountTestScene::SetUp();
        StartBackend();
        popup = OpenPopup();
        // Subscribed before the test body acts, so completions holds every raise and a test can
        // tell one completion from none or two.
        popup->AuthCompleted.Subscribe([this](const std::string& kind) { completions.push_back(kind); });
    }

    // The click on the terms row toggles it, so a second call in one test would untick it and
    // close the gate; later attempts click Next themselves. A failed ASSERT leaves only this
    // helper, and the test body goes on.
    void AgreeAndSignUp(const std::string& name) {
        Click("TosAgreeRow");
        ASSERT_TRUE(Type("UsernameBlock", name));
        Click("Next");
        Settle();
    }

    // The name field is called "UsernameBlock" on both tabs, so the tab is switched and settled
    // first; otherwise the name would be typed on the Sign up page.
    void SignIn(const std::string& name, const std::string& password) {
        Click("TabSignIn");
        Settle(0.1f);
        ASSERT_TRUE(Type("UsernameBlock", name));
        ASSERT_TRUE(Type("PasswordBlock", password));
        Click("SignIn");
        Settle();
    }

    // Answers -1 when the object or its CanvasGroup is missing. No alpha expected in these tests
    // is negative, so a missing control fails the comparison instead of crashing.
    static float AlphaOf(const std::string& name) {
        Platform::Engine::GameObject* object = UiDriver::FindCanvasObject(name);
        const auto* group = object != nullptr ? object->GetComponent<Platform::UI::Canvas::CanvasGroup>() : nullptr;
        return group != nullptr ? group->Alpha() : -1.0f;
    }

    UsernamePopup* popup = nullptr;
    // The kinds in the order they were raised; empty means that no account step has succeeded.
    std::vector<std::string> completions;
};

// Enter in the name field does not pass through the Next button, so it reaches the terms check and
// its toast, while a click on the disabled button reaches nothing.
TEST_F(UsernamePopupTest, TheTermsGateHoldsBackNextAndEnterUntilAgreed) {
    EXPECT_FALSE(popup->IsNextInteractable());
    EXPECT_FLOAT_EQ(AlphaOf("Next"), UsernamePopup::DisabledNextAlpha);
    ASSERT_TRUE(Type("UsernameBlock", "Tabby"));
    ASSERT_TRUE(UiDriver::PressEnter("UsernameBlock"));
    Settle(0.1f);
    EXPECT_EQ(LastToast(), "Please agree to the Terms of Service to continue.");
    // Emptied so that the check after the click sees only toasts caused by Next, not the one from
    // Enter.
    presenter.toasts.clear();
    Click("Next");
    Settle(0.1f);
    EXPECT_TRUE(presenter.toasts.empty()) << "a disabled Next does nothing";
    EXPECT_EQ(http.Count("createUser"), 0);

    Click("TosAgreeRow");
    EXPECT_TRUE(popup->IsNextInteractable());
    EXPECT_FLOAT_EQ(AlphaOf("Next"), 1.0f);
    Click("TosAgreeRow");
    EXPECT_FALSE(popup->IsNextInteractable()) << "unticking closes the gate again";
}

TEST_F(UsernamePopupTest, ANameOfSpacesIsRefusedAndAPaddedNameIsSentTrimmed) {
    // The terms are agreed to here, so it is the name alone that stops the request: three spaces
    // trim to nothing.
    AgreeAndSignUp("   ");
    EXPECT_EQ(LastToast(), "Please enter a username.");
    EXPECT_EQ(http.Count("createUser"), 0);

    // Set beforehand, so that finding it false at the end proves that a successful sign-up clears
    // it.
    SaveData::SetForceSignUpOnly(true);
    http.Answer("createUser", 200, AuthReply("uid-7", "Tabby"));
    // Type adds to the text already in the field, so the three spaces of the first attempt are
    // removed first.
    popup->UserNameInput->SetText("");
    ASSERT_TRUE(Type("UsernameBlock", "  Tabby  "));
    Click("Next");
    Settle();

    ASSERT_EQ(http.Count("createUser"), 1);
    const auto* sent = http.Last("createUser");
    EXPECT_EQ(sent->params.value("username", ""), "Tabby");
    // An unchosen style is still sent, as the text "Null", whereas a blank invite code is left out
    // of the request altogether.
    EXPECT_EQ(sent->params.value("gender", ""), "Null") << "no style chosen";
    EXPECT_FALSE(sent->params.contains("referralCode")) << "a blank code is left out";
    EXPECT_FALSE(sent->params.contains("password"));
    EXPECT_EQ(popup->UserNameInput->GetText(), "Tabby") << "the trimmed name is written back";

    ASSERT_EQ(completions, std::vector<std::string>{"sign_up"});
    ASSERT_NE(UserData::CurrentUser(), nullptr);
    EXPECT_EQ(UserData::CurrentUser()->Uid(), "uid-7");
    // The id and token of the reply must reach the saved data as well as the profile in memory.
    EXPECT_EQ(SaveData::GetUserId(), "uid-7");
    EXPECT_EQ(SaveData::GetUserToken(), "temp-uid-7");
    EXPECT_FALSE(SaveData::IsForceSignUpOnly());
    EXPECT_EQ(analytics.Count("sign_up"), 1);
    EXPECT_FALSE(popup->IsSubmitting());
}

TEST_F(UsernamePopupTest, TheChosenStyleAndInviteCodeAreSentAndItsFailureIsReported) {
    // The style buttons and the code field lie in the folded section, so it is opened before they
    // are used.
    Click("OptionalToggle");
    ASSERT_TRUE(popup->IsOptionalExpanded());
    Click("Female");
    EXPECT_EQ(popup->ChosenGender(), UsernamePopup::GenderType::Female);
    EXPECT_FLOAT_EQ(AlphaOf("Female"), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf("Male"), UsernamePopup::UnchosenGenderAlpha);
    ASSERT_TRUE(Type("ReferralEditBox", " CODE42 "));
    // Folded again, so the agreement row and Next are back in view.
    Click("OptionalToggle");
    http.Answer("createUser", 400, ErrorReply("invalid_referral_code"));
    AgreeAndSignUp("Tabby");

    const auto* sent = http.Last("createUser");
    ASSERT_NE(sent, nullptr);
    // Folding the section hides its controls but keeps their values: the style and the code,
    // trimmed from " CODE42 ", are still sent.
    EXPECT_EQ(sent->params.value("gender", ""), "Female");
    EXPECT_EQ(sent->params.value("referralCode", ""), "CODE42");
    EXPECT_EQ(LastToast(), "Invalid invite code. Please check and re-enter.");
    const auto failed = analytics.Last("sign_up_failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->TextOf("reason"), "invalid_referral_code");
    EXPECT_EQ(failed->IntegerOf("used_referral_code"), 1);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(popup->IsNextInteractable()) << "back to editing";
}

// A known code is matched whatever its capitals and is reported under its own reason, here
// "username_exit". Unknown text is shown after "Error: " and reported unchanged. Status 200 alone
// is not a success: a body with a token but no user data is refused as "invalid_response".
TEST_F(UsernamePopupTest, SignUpFailuresAreToldApart) {
    struct Case {
        int status;
        std::string body;
        std::string toast;
        std::string reason;
    };
    const Case cases[] = {
        {400, ErrorReply("Username_Taken"), "This username is already taken. Please choose another.", "username_exit"},
        {400, ErrorReply("kitchen closed"), "Error: kitchen closed", "kitchen closed"},
        {200, AuthReply("uid-8", "Tabby", false), "Error: Invalid response data", "invalid_response"},
        {200, R"({"tempToken":"t"})", "Error: Invalid response data", "invalid_response"},
    };
    // Ticked and typed once for all cases, because a failure leaves the form as it was and only
    // Next has to be pressed again.
    Click("TosAgreeRow");
    ASSERT_TRUE(Type("UsernameBlock", "Tabby"));
    for (const Case& one : cases) {
        http.Answer("createUser", one.status, one.body);
        Click("Next");
        Settle();
        EXPECT_EQ(LastToast(), one.toast) << one.body;
        const auto failed = analytics.Last("sign_up_failed");
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->TextOf("reason"), one.reason) << one.body;
        EXPECT_EQ(failed->IntegerOf("used_referral_code"), 0);
    }
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
}

TEST_F(UsernamePopupTest, FailingPostAuthFetchesStillCompleteTheSignUpOnce) {
    // Inventory, levels, achievements and wallet are unscripted: every one fails.
    http.Answer("createUser", 200, AuthReply("uid-9", "Tabby"));
    AgreeAndSignUp("Tabby");
    EXPECT_EQ(completions, std::vector<std::string>{"sign_up"});
    // Gives a late second completion the time to arrive before the count is checked again.
    Settle();
    EXPECT_EQ(completions.size(), 1u);
    // The createUser request is one of these, so two or more means that at least one load followed
    // it.
    EXPECT_GE(http.sent.size(), 2u) << "the post-auth loads were asked for";
}

// The length is counted after trimming. "  12345 " is eight characters as typed but five when
// trimmed, so it is refused; 64 letters and a space are 65 as typed but 64 when trimmed, so they
// are sent.
TEST_F(UsernamePopupTest, SignInPasswordsAreTrimmedAndCountedSixToSixtyFour) {
    struct Case {
        std::string typed;
        std::string sent;  // empty: refused before sending
    };
    const Case cases[] = {
        {"12345", ""},
        {"  12345 ", ""},
        {" 123456 ", "123456"},
        {std::string(64, 'k') + " ", std::string(64, 'k')},
        {std::string(65, 'k'), ""},
    };
    // The scripted refusal keeps the popup open and signed out, so one popup can serve all the
    // cases.
    http.Answer("loginWithPassword", 400, ErrorReply("invalid_credentials"));
    Click("TabSignIn");
    Settle(0.1f);
    ASSERT_TRUE(Type("UsernameBlock", " Tabby "));
    int expectedRequests = 0;
    for (const Case& one : cases) {
        presenter.toasts.clear();
        popup->SignInPasswordInput->SetText("");
        ASSERT_TRUE(Type("PasswordBlock", one.typed));
        Click("SignIn");
        Settle();
        // Runs 0, 0, 1, 2, 2 over the five cases; a refused password must not raise the count.
        expectedRequests += one.sent.empty() ? 0 : 1;
        ASSERT_EQ(http.Count("loginWithPassword"), expectedRequests) << "[" << one.typed << "]";
        if (!one.sent.empty()) {
            const auto* sent = http.Last("loginWithPassword");
            EXPECT_EQ(sent->params.value("password", ""), one.sent);
            EXPECT_EQ(sent->params.value("username", ""), "Tabby");
            EXPECT_EQ(LastToast(), "Incorrect username or password.");
        } else {
            EXPECT_EQ(LastToast(), "Password must be between 6 and 64 characters.");
        }
        // Looks for the trimmed form, since that is the text sent; a search for the padded one
        // could miss it.
        EXPECT_FALSE(Leaked(AccountFormRules::TrimPassword(one.typed)));
    }
}

TEST_F(UsernamePopupTest, EnterInTheSignInNameMovesToAnEmptyPasswordElseSignsIn) {
    http.Answer("loginWithPassword", 400, ErrorReply("invalid_credentials"));
    Click("TabSignIn");
    Settle(0.1f);
    ASSERT_TRUE(Type("UsernameBlock", "Tabby"));
    // With no password yet, Enter only moves the focus, and no request goes out.
    ASSERT_TRUE(UiDriver::PressEnter("UsernameBlock"));
    EXPECT_TRUE(popup->SignInPasswordInput->IsFocused());
    EXPECT_EQ(http.Count("loginWithPassword"), 0);
    ASSERT_TRUE(Type("PasswordBlock", "secret-1"));
    // Added to the "Tabby" already there, which gives the "Tabbys" expected in the request.
    ASSERT_TRUE(Type("UsernameBlock", "s"));
    ASSERT_TRUE(UiDriver::PressEnter("UsernameBlock"));
    Settle();
    EXPECT_EQ(http.Count("loginWithPassword"), 1);
    EXPECT_EQ(http.Last("loginWithPassword")->params.value("username", ""), "Tabbys");
}

TEST_F(UsernamePopupTest, ASecondPressWhileSigningInIsIgnored) {
    // The reply is held back, so the popup stays in its submitting state until Release.
    http.Hold("loginWithPassword");
    SignIn("Tabby", "secret-1");
    ASSERT_TRUE(popup->IsSubmitting());
    Click("SignIn");
    // Calls the handler directly, so its own check for a running request is tested even if the
    // button ignores the click.
    popup->OnSignInButtonPressed();
    Click("TabSignUp");
    Settle(0.1f);
    EXPECT_EQ(http.Count("loginWithPassword"), 1);
    EXPECT_TRUE(Shown("SignInPanel")) << "the tabs are locked while a request runs";

    http.Release("loginWithPassword", 200, AuthReply("uid-3", "Tabby"));
    Settle();
    EXPECT_EQ(completions, std::vector<std::string>{"sign_in"});
    EXPECT_EQ(analytics.Count("login"), 1);
    EXPECT_FALSE(Leaked("secret-1"));
    EXPECT_NE(SaveData::GetString(SaveData::KeyUserPassword, ""), "secret-1") << "the password is never stored";
}

TEST_F(UsernamePopupTest, ADeletedAccountInCapitalsWipesTheLocalAccount) {
    // An older account is put in place first, so that the wipe can be seen. The checks below ask
    // only that its id and token are gone, not what replaces them.
    SaveData::SetUserId("uid-old");
    SaveData::SetUserToken("token-old");
    UserData::SetCurrentUser(std::make_shared<UserData>("uid-old", "Old", "Male"));
    http.Answer("loginWithPassword", 400, ErrorReply("ACCOUNT_DELETED"));
    SignIn("Old", "secret-1");
    EXPECT_EQ(LastToast(), "Account already deleted.");
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    EXPECT_NE(SaveData::GetUserId(), "uid-old");
    EXPECT_NE(SaveData::GetUserToken(), "token-old");
    const auto failed = analytics.Last("login_failed");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->TextOf("reason"), "account_deleted");
    EXPECT_TRUE(completions.empty());
}

TEST_F(UsernamePopupTest, SignInErrorsWithoutACodeAreShownAfterTheirPrefix) {
    http.Answer("loginWithPassword", 400, ErrorReply("oven offline"));
    SignIn("Tabby", "secret-1");
    EXPECT_EQ(LastToast(), "Sign in failed: oven offline");
    // This reply has a user id but no token, so it is refused despite its status of 200.
    http.Answer("loginWithPassword", 200, R"({"userData":{"uid":"u"}})");
    // The name and password are still in their fields after the failure, so one click repeats the
    // request.
    Click("SignIn");
    Settle();
    EXPECT_EQ(LastToast(), "Error: Invalid response data");
}

TEST_F(UsernamePopupTest, ForcedSignUpLocksTheSignInTab) {
    popup->SetForceSignUpOnly(true);
    // Asks for the Sign in tab after sign-up has been forced; the forced mode wins.
    popup->SetInitialSignInMode(true);
    EXPECT_TRUE(Shown("SignUpPanel"));
    EXPECT_FALSE(Shown("SignInPanel"));
    EXPECT_FALSE(popup->TabSignInButton->interactable);
    EXPECT_FLOAT_EQ(AlphaOf("TabSignIn"), UsernamePopup::InactiveTabAlpha);
    EXPECT_FLOAT_EQ(AlphaOf("TabSignUp"), 1.0f);
}

TEST_F(UsernamePopupTest, TheLegalLinksOpenOnlyHttpsPages) {
    Click("TermsOfServiceButton");
    Click("TermsOfUseButton");
    ASSERT_EQ(urls.Opened().size(), 2u);
    EXPECT_EQ(urls.Opened()[0], UsernamePopup::GetLegalLinks().TosUrl);
    EXPECT_EQ(urls.Opened()[1], UsernamePopup::GetLegalLinks().TouUrl);

    // The links are read when a button is pressed, so the change reaches the popup already open.
    // The empty link and the file link both leave the count at two.
    UsernamePopup::SetLegalLinks({"", "file:///etc/passwd"});
    Click("TermsOfServiceButton");
    Click("TermsOfUseButton");
    EXPECT_EQ(urls.Opened().size(), 2u);
    EXPECT_TRUE(log.Contains("[UsernamePopup] Missing legal link URL for Terms of Service"));
}

// Opens no popup of its own, because ShowForLoginAsync has to build and push it.
class UsernamePopupLoginStepTest : public Testing::AccountTestScene {};

TEST_F(UsernamePopupLoginStepTest, TheLoginStepAnswersTrueOnSuccessAndFalseOnClose) {
    StartBackend();
    http.Answer("createUser", 200, AuthReply("uid-1", "Tabby"));
    Hobnook::Core::AccountPopupRequest request;
    request.openSignInTab = true;
    auto first = UsernamePopup::ShowForLoginAsync(request);
    Settle();
    EXPECT_TRUE(Shown("SignInPanel")) << "the flow's first tab";
    EXPECT_EQ(manager->PopupCount(), 1);
    // Found by name, since ShowForLoginAsync returns only the task with the answer.
    auto* shown = UiDriver::FindCanvasObject("UsernamePopup")->GetComponent<UsernamePopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->CloseButton->GetGameObject().ActiveInHierarchy()) << "an account must be made";
    shown->SetIsCreateUserMode(false);
    EXPECT_TRUE(shown->CloseButton->GetGameObject().ActiveInHierarchy());
    shown->SetIsCreateUserMode(true);
    Click("TabSignUp");
    Click("TosAgreeRow");
    ASSERT_TRUE(Type("UsernameBlock", "Tabby"));
    Click("Next");
    Settle();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(manager->PopupCount(), 0) << "popped on success";

    // openSignInTab is still true from the first half, so this request asks for both, and
    // signUpOnly must win.
    request.signUpOnly = true;
    auto second = UsernamePopup::ShowForLoginAsync(request);
    Settle();
    EXPECT_TRUE(Shown("SignUpPanel")) << "a forced sign-up ignores the first tab";
    // Closes the popup without an account step, which must end the task with false instead of
    // leaving it waiting.
    manager->PopPopup();
    Settle();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
}

}  // namespace
}  // namespace HN::UI::Screens
