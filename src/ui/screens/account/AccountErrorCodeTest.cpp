/*
 * Feeds raw backend errors through the sign-in and sign-up reductions and compares the resulting
 * code and toast, then checks the password length rule of the account form. The error tables mix
 * bare codes, codes inside longer text, JSON bodies, blank input and unknown messages, since all
 * of these must end in a usable code.
 */
#include "ui/screens/account/AccountErrorCode.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/screens/account/AccountFormRules.h"

namespace HN::UI::Screens {
namespace {

struct SignInCase {
    std::string raw;
    std::string code;
    std::string toast;
    bool deleted;
};

TEST(AccountErrorCodeTest, SignInErrorsReduceToTheirStableCodeAndToast) {
    // Case is ignored and a code is found inside other text. Blank input becomes request_failed,
    // and an unknown message is trimmed and kept as its own code; both leave the toast empty. The
    // password toast is compared with its %d places still unfilled.
    const SignInCase cases[] = {
        {"ACCOUNT_DELETED", "account_deleted", "Account already deleted.", true},
        {R"({"message":"Account_Deleted: gone"})", "account_deleted", "Account already deleted.", true},
        {"error: invalid_credentials (401)", "invalid_credentials", "Incorrect username or password.", false},
        {"password_not_set", "password_not_set", "This account has no password yet.", false},
        {"user_not_exist", "user_not_exist", "User does not exist.", false},
        {"invalid_password", "invalid_password_format", "Password must be between %d and %d characters.", false},
        {"invalid_token", "token_not_correct", "Session expired. Please sign in again.", false},
        {"  ", "request_failed", "", false},
        {"  Teapot exploded  ", "Teapot exploded", "", false},
    };
    for (const SignInCase& one : cases) {
        const AccountErrorCode::Reduced reduced = AccountErrorCode::ReduceSignInError(one.raw);
        EXPECT_EQ(reduced.code, one.code) << one.raw;
        EXPECT_EQ(reduced.toast, one.toast) << one.raw;
        // The deleted check is given the extracted text, not the code, as its parameter expects.
        EXPECT_EQ(AccountErrorCode::IsAccountDeleted(reduced.extracted), one.deleted) << one.raw;
    }
}

TEST(AccountErrorCodeTest, SignUpErrorsKeepTheBackendsSpellingOfTheTakenName) {
    struct Case {
        std::string raw;
        std::string code;
        std::string toast;
    };
    // Three different wordings of a taken name must all end in username_exit.
    const Case cases[] = {
        {"username_exit", "username_exit", "This username is already taken. Please choose another."},
        {"Username_Taken", "username_exit", "This username is already taken. Please choose another."},
        {R"({"message":"username already exists"})", "username_exit",
         "This username is already taken. Please choose another."},
        {"bad invalid_referral_code", "invalid_referral_code", "Invalid invite code. Please check and re-enter."},
        {"", "request_failed", ""},
        {"server on fire", "server on fire", ""},
    };
    for (const Case& one : cases) {
        const AccountErrorCode::Reduced reduced = AccountErrorCode::ReduceSignUpError(one.raw);
        EXPECT_EQ(reduced.code, one.code) << one.raw;
        EXPECT_EQ(reduced.toast, one.toast) << one.raw;
    }
}

TEST(AccountErrorCodeTest, PasswordsAreCountedAfterTrimming) {
    struct Case {
        std::string typed;
        bool accepted;
    };
    // The limits are 6 and 64 characters, both accepted, and apply to the trimmed text. " 12345 "
    // is seven characters as typed but counts as five and is refused, while 64 letters between two
    // spaces are accepted. Six spaces trim to nothing.
    const Case cases[] = {
        {"12345", false},
        {" 12345 ", false},
        {"123456", true},
        {"  123456\t", true},
        {std::string(64, 'p'), true},
        {" " + std::string(64, 'p') + " ", true},
        {std::string(65, 'p'), false},
        {"      ", false},
    };
    for (const Case& one : cases) {
        // Trimming comes first because the acceptance rule is applied to the text it is handed;
        // the brackets in the message make outer spaces visible when a case fails.
        EXPECT_EQ(AccountFormRules::IsPasswordAccepted(AccountFormRules::TrimPassword(one.typed)), one.accepted)
            << "[" << one.typed << "]";
    }
}

}  // namespace
}  // namespace HN::UI::Screens
