/*
 * Checks the account security decisions through tables: each row holds inputs and the expected
 * result, and a loop feeds the rows to the rules. The form tests fix which refusal wins and which
 * message key goes with it. Failure texts take one more step, passing through ExtractServerMessage
 * with the matching code list before they are mapped, so those rows cover extraction and mapping
 * together. No state is shared between the tests.
 */
#include "ui/screens/settings/AccountSecurityRules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Utils.h"

namespace HN::UI::Screens {
namespace {

using Form = AccountSecurityRules::PasswordForm;
using Delete = AccountSecurityRules::DeleteForm;

TEST(AccountSecurityRules, ThePasswordFormIsCheckedInOrder) {
    // The longest length that passes and one more: 64 gives Ready and 65 gives BadLength, so the
    // upper limit is inclusive.
    const std::string max(64, 'a');
    const std::string tooLong(65, 'a');
    struct Case {
        const char* why;
        bool user;
        bool hasPassword;
        std::string current, next, confirm;
        Form result;
    };
    // The "empty new" row also breaks the length and the match rule yet expects FieldsEmpty, so
    // the empty check has to run before both. An empty current password is accepted only in the
    // rows where hasPassword is false.
    const Case cases[] = {
        {"no user", false, false, "", "secret-1", "secret-1", Form::NotSignedIn},
        {"empty new", true, false, "", "", "secret-1", Form::FieldsEmpty},
        {"empty confirm", true, false, "", "secret-1", "", Form::FieldsEmpty},
        {"too short", true, false, "", "12345", "12345", Form::BadLength},
        {"65 characters", true, false, "", tooLong, tooLong, Form::BadLength},
        {"64 characters", true, false, "", max, max, Form::Ready},
        {"mismatch", true, false, "", "secret-1", "secret-2", Form::ConfirmMismatch},
        {"mismatch by case", true, false, "", "secret-1", "SECRET-1", Form::ConfirmMismatch},
        {"no current needed", true, false, "", "secret-1", "secret-1", Form::Ready},
        {"current missing", true, true, "", "secret-1", "secret-1", Form::CurrentMissing},
        {"same as current", true, true, "secret-1", "secret-1", "secret-1", Form::SameAsCurrent},
        {"change", true, true, "secret-1", "secret-2", "secret-2", Form::Ready},
    };
    // The row's reason is printed on failure, because the enum values alone would not tell which
    // row broke.
    for (const Case& c : cases) {
        EXPECT_EQ(
            AccountSecurityRules::CheckPasswordForm(c.user, c.hasPassword, c.current, c.next, c.confirm),
            c.result)
            << c.why;
    }
    // Ready yields no notice at all, while BadLength leaves both %d in its key and sets
    // withLengthLimits so that the caller knows to fill them in.
    EXPECT_EQ(AccountSecurityRules::NoticeFor(Form::Ready), std::nullopt);
    EXPECT_EQ(AccountSecurityRules::NoticeFor(Form::BadLength)->key,
              "Password must be between %d and %d characters.");
    EXPECT_TRUE(AccountSecurityRules::NoticeFor(Form::BadLength)->withLengthLimits);
}

TEST(AccountSecurityRules, PasswordsLoseOnlyTheirSurroundingWhiteSpace) {
    // The inner space survives. Input made only of blanks becomes empty, which the form checks
    // then treat as a missing field.
    EXPECT_EQ(AccountSecurityRules::TrimPassword("  pass word \t"), "pass word");
    EXPECT_EQ(AccountSecurityRules::TrimPassword("   "), "");
}

TEST(AccountSecurityRules, DeletionNeedsASignedInAccountWithAPasswordAndAPlausibleCurrentOne) {
    struct Case {
        bool user, hasPassword, busy;
        const char* current;
        Delete result;
        const char* notice;
    };
    // The first row lacks both the user and the password and expects NotSignedIn, so the sign-in
    // check comes first. The busy row is otherwise valid and still is not Ready; its null notice
    // means the tab stays silent.
    const Case cases[] = {
        {false, false, false, "secret-1", Delete::NotSignedIn, "Please log in first."},
        {true, false, false, "secret-1", Delete::NoPassword,
         "Please create password first before deleting account."},
        {true, true, true, "secret-1", Delete::Busy, nullptr},
        {true, true, false, "", Delete::CurrentMissing, "Please enter current password to delete account."},
        {true, true, false, "12345", Delete::BadLength, "Password must be between %d and %d characters."},
        {true, true, false, "secret-1", Delete::Ready, nullptr},
    };
    for (const Case& c : cases) {
        const Delete result = AccountSecurityRules::CheckDeleteForm(c.user, c.hasPassword, c.busy, c.current);
        EXPECT_EQ(result, c.result) << c.current;
        const auto notice = AccountSecurityRules::NoticeFor(result);
        EXPECT_EQ(notice ? notice->key : std::string("<none>"), c.notice ? c.notice : "<none>");
    }
}

// The failure texts go through the shell's message extraction first, as the tab does.
std::string PasswordToast(const std::string& raw) {
    // Joins key and suffix untranslated, with any %d left as it is, so the tables can compare
    // plain text.
    const auto notice = AccountSecurityRules::PasswordFailure(
        Hobnook::Core::Utils::ExtractServerMessage(raw, AccountSecurityRules::PasswordFailureCodes()));
    return notice.key + notice.suffix;
}

TEST(AccountSecurityRules, PasswordFailuresMapByTheirExactCode) {
    struct Case {
        const char* raw;
        const char* toast;
    };
    // A known code is also found inside JSON or a longer sentence. One in other letter case is not
    // known: PASSWORD_UNCHANGED ends up as the suffix of the general message. Empty input is
    // reported as request_failed.
    for (const Case c : {
             Case{"password_not_set", "This account has no password yet. Please create one."},
             Case{"password_already_set", "Password already exists. Please use Change Password."},
             Case{R"({"message":"invalid_credentials"})", "Current password is incorrect."},
             Case{"invalid_password_format", "Password must be between %d and %d characters."},
             Case{"Lambda failed: password_unchanged (400)",
                  "New password must be different from current password."},
             Case{"PASSWORD_UNCHANGED", "Failed to update password: PASSWORD_UNCHANGED"},
             Case{"", "Failed to update password: request_failed"},
             Case{"  server_down  ", "Failed to update password: server_down"},
         }) {
        EXPECT_EQ(PasswordToast(c.raw), c.toast) << c.raw;
    }
}

TEST(AccountSecurityRules, OnlyTheSessionEndingDeleteCodesSignOut) {
    struct Case {
        const char* raw;
        const char* toast;
        bool endsSession;
    };
    // Only the first three rows expect a sign-out. The upper-case TOKEN_NOT_CORRECT must not end
    // the session, since it does not match the exact code.
    for (const Case c : {
             Case{"account_deleted", "Account already deleted.", true},
             Case{"error: user_not_exist", "Account not found. Please sign in again.", true},
             Case{R"({"message":"token_not_correct"})", "Session expired. Please sign in again.", true},
             Case{"password_not_set", "Please create password first before deleting account.", false},
             Case{"invalid_credentials", "Current password is incorrect.", false},
             Case{"invalid_password_format", "Password must be between %d and %d characters.", false},
             Case{"TOKEN_NOT_CORRECT", "Failed to delete account: TOKEN_NOT_CORRECT", false},
             Case{"", "Failed to delete account: request_failed", false},
         }) {
        const auto failure = AccountSecurityRules::DeleteFailureFor(
            Hobnook::Core::Utils::ExtractServerMessage(c.raw, AccountSecurityRules::DeleteFailureCodes()));
        EXPECT_EQ(failure.notice.key + failure.notice.suffix, c.toast) << c.raw;
        EXPECT_EQ(failure.endsSession, c.endsSession) << c.raw;
    }
}

}  // namespace
}  // namespace HN::UI::Screens
