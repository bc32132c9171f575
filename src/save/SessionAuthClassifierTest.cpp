/*
 * Feeds sample backend texts to the classifier and checks two things: the code and toast chosen
 * for a sign-in error, and the answers of the three yes-or-no checks. Both tables mix bare codes
 * with codes inside longer texts, different letter case and texts that hold no code.
 */
#include "save/SessionAuthClassifier.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(SessionAuthClassifier, LoginErrorsTakeTheFirstMatchingCodeAndItsToast) {
    struct Case {
        const char* text;
        const char* code;
        const char* toast;
    };
    // The rows with two codes fix the precedence: account_deleted wins from either position, and
    // user_not_exist wins over invalid_token. The short "invalid_password" is reported under the
    // longer code invalid_password_format.
    const Case cases[] = {
        {"  Invalid_Password  ", "invalid_password_format", "Password must be between %d and %d characters."},
        {"invalid_password_format", "invalid_password_format",
         "Password must be between %d and %d characters."},
        {"account_deleted; invalid_credentials", "account_deleted", "Account already deleted."},
        {"invalid_credentials then account_deleted", "account_deleted", "Account already deleted."},
        {"Error: INVALID_CREDENTIALS", "invalid_credentials", "Incorrect username or password."},
        {"password_not_set", "password_not_set", "This account has no password yet."},
        {"user_not_exist", "user_not_exist", "User does not exist."},
        {"invalid_token", "token_not_correct", "Session expired. Please sign in again."},
        {"TOKEN_NOT_CORRECT", "token_not_correct", "Session expired. Please sign in again."},
        {"user_not_exist invalid_token", "user_not_exist", "User does not exist."},
        {"Connection error: 6", "", ""},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The quotes around the text keep the blank and empty cases visible in a failure message.
        EXPECT_EQ(SessionAuthClassifier::ClassifyLoginErrorCode(c.text), c.code) << "'" << c.text << "'";
        EXPECT_EQ(SessionAuthClassifier::LoginErrorToastMessage(c.text), c.toast) << "'" << c.text << "'";
    }
}

TEST(SessionAuthClassifier, AuthFailureFamilies) {
    struct Case {
        const char* text;
        bool authInvalid;
        bool accountDeleted;
        bool loginFailure;
    };
    // Wherever one of the first two flags is true the third is true as well, since a login failure
    // includes both. "token not correct" matches nothing because the codes are spelled with
    // underscores, while the JSON body matches through the code inside it.
    const Case cases[] = {
        {"Token_Not_Correct", true, false, true},
        {" {\"message\":\"invalid_token\"} ", true, false, true},
        {"ACCOUNT_DELETED", false, true, true},
        {"invalid_password_format", false, false, true},
        {"user_not_exist", false, false, true},
        {"password_not_set", false, false, true},
        {"invalid_credentials", false, false, true},
        {"token not correct", false, false, false},
        {"Connection error: 6", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionAuthClassifier::IsAuthInvalidError(c.text), c.authInvalid) << c.text;
        EXPECT_EQ(SessionAuthClassifier::IsAccountDeletedError(c.text), c.accountDeleted) << c.text;
        EXPECT_EQ(SessionAuthClassifier::IsLoginAuthFailure(c.text), c.loginFailure) << c.text;
    }
}

}  // namespace
}  // namespace Hobnook::Save
