/*
 * Turns the state of the password and delete forms, and the failure codes of those requests, into
 * notices for the user. Each form is first reduced to one enum value by a check, and NoticeFor
 * then maps that value to a message or to nothing. Failure codes take a separate path through
 * PasswordFailure and DeleteFailureFor, which fall back to a general message carrying the code.
 * Nothing here keeps state between calls, so the caller passes in the sign-in, password and busy
 * flags each time.
 */
#include "ui/screens/settings/AccountSecurityRules.h"

#include <array>

#include "save/PasswordAccountPolicy.h"
#include "save/TextRules.h"

namespace HN::UI::Screens {

using Hobnook::Save::PasswordAccountPolicy;

namespace {

// The one notice whose flag is true, and the one whose key holds two %d places for the length
// limits. The form checks and the failure codes share it, so the wording stays the same.
const AccountSecurityRules::Notice LengthNotice{"Password must be between %d and %d characters.", true, {}};

AccountSecurityRules::Notice Plain(const char* key) {
    return {key, false, {}};
}

}  // namespace

// Returns a string of its own, so the result does not depend on the typed buffer. The checks below
// do not trim: a field of spaces is not empty to them.
std::string AccountSecurityRules::TrimPassword(std::string_view typed) {
    return std::string(Hobnook::Save::TextRules::Trim(typed));
}

// The first rule that fails decides the result, so the order sets which message the user sees. A
// new password that is too short and also differs from its confirmation gives BadLength, not
// ConfirmMismatch.
AccountSecurityRules::PasswordForm AccountSecurityRules::CheckPasswordForm(bool userPresent, bool hasPassword,
                                                                           std::string_view current,
                                                                           std::string_view next,
                                                                           std::string_view confirm) {
    if (!userPresent) {
        return PasswordForm::NotSignedIn;
    }
    // The current password is left out here, because it matters only to an account that already
    // has one.
    if (next.empty() || confirm.empty()) {
        return PasswordForm::FieldsEmpty;
    }
    // Checking one of the two is enough, since the next step requires them to be equal.
    if (!PasswordAccountPolicy::IsPasswordLengthValid(next)) {
        return PasswordForm::BadLength;
    }
    if (next != confirm) {
        return PasswordForm::ConfirmMismatch;
    }
    // An account without a password is creating its first one, so whatever is in the current field
    // is ignored.
    if (hasPassword) {
        if (current.empty()) {
            return PasswordForm::CurrentMissing;
        }
        if (current == next) {
            return PasswordForm::SameAsCurrent;
        }
    }
    return PasswordForm::Ready;
}

// The policy decides whether deletion may start; the tests inside the block only find the reason
// for a refusal.
AccountSecurityRules::DeleteForm AccountSecurityRules::CheckDeleteForm(bool userPresent, bool hasPassword,
                                                                       bool busy, std::string_view current) {
    if (!PasswordAccountPolicy::CanStartDeleteAccount(userPresent, hasPassword, busy)) {
        if (!userPresent) {
            return DeleteForm::NotSignedIn;
        }
        if (!hasPassword) {
            return DeleteForm::NoPassword;
        }
        // Reached when the user is present and has a password, which leaves busy as the reason.
        return DeleteForm::Busy;
    }
    if (current.empty()) {
        return DeleteForm::CurrentMissing;
    }
    // Unlike the password form, this one also checks the length of the current password, so a
    // wrong length is reported before any request.
    if (!PasswordAccountPolicy::IsPasswordLengthValid(current)) {
        return DeleteForm::BadLength;
    }
    return DeleteForm::Ready;
}

// No value means there is nothing to tell the user. The switch has no default, so compilers can
// warn when a new enum value lacks a case.
std::optional<AccountSecurityRules::Notice> AccountSecurityRules::NoticeFor(PasswordForm form) {
    switch (form) {
        case PasswordForm::Ready:
            return std::nullopt;
        case PasswordForm::NotSignedIn:
            return Plain("Please log in first.");
        case PasswordForm::FieldsEmpty:
            return Plain("Please fill all password fields.");
        case PasswordForm::BadLength:
            return LengthNotice;
        case PasswordForm::ConfirmMismatch:
            return Plain("Confirm password does not match.");
        case PasswordForm::CurrentMissing:
            return Plain("Please enter your current password.");
        case PasswordForm::SameAsCurrent:
            return Plain("New password must be different from current password.");
    }
    return std::nullopt;
}

std::optional<AccountSecurityRules::Notice> AccountSecurityRules::NoticeFor(DeleteForm form) {
    switch (form) {
        case DeleteForm::Ready:
        // Busy gives no message, just like Ready, so a caller must look at the form value itself
        // to know whether it may go on.
        case DeleteForm::Busy:
            return std::nullopt;
        case DeleteForm::NotSignedIn:
            return Plain("Please log in first.");
        case DeleteForm::NoPassword:
            return Plain("Please create password first before deleting account.");
        case DeleteForm::CurrentMissing:
            return Plain("Please enter current password to delete account.");
        case DeleteForm::BadLength:
            return LengthNotice;
    }
    return std::nullopt;
}

// The array is static, so the returned span stays valid after the call. Each code listed has its
// own branch in PasswordFailure; keep the two in step.
std::span<const std::string> AccountSecurityRules::PasswordFailureCodes() {
    static const std::array<std::string, 5> codes = {"password_already_set", "password_not_set",
                                                     "invalid_credentials", "invalid_password_format",
                                                     "password_unchanged"};
    return codes;
}

// Same arrangement for deletion: all six codes have a branch in DeleteFailureFor.
std::span<const std::string> AccountSecurityRules::DeleteFailureCodes() {
    static const std::array<std::string, 6> codes = {"account_deleted",     "token_not_correct",
                                                     "user_not_exist",      "password_not_set",
                                                     "invalid_credentials", "invalid_password_format"};
    return codes;
}

AccountSecurityRules::Notice AccountSecurityRules::PasswordFailure(std::string_view code) {
    if (code == "password_not_set") {
        return Plain("This account has no password yet. Please create one.");
    }
    if (code == "password_already_set") {
        return Plain("Password already exists. Please use Change Password.");
    }
    if (code == "invalid_credentials") {
        return Plain("Current password is incorrect.");
    }
    if (code == "invalid_password_format") {
        return LengthNotice;
    }
    if (code == "password_unchanged") {
        return Plain("New password must be different from current password.");
    }
    // An unknown code is kept as the notice's third value, apart from the key, so the key can
    // still be looked up. It is copied because the view may not outlive the call.
    return {"Failed to update password: ", false, std::string(code)};
}

// The second value is true for the three codes that mean the account or session is gone, and false
// where the user is still signed in and can correct something.
AccountSecurityRules::DeleteFailure AccountSecurityRules::DeleteFailureFor(std::string_view code) {
    if (code == "account_deleted") {
        return {Plain("Account already deleted."), true};
    }
    if (code == "user_not_exist") {
        return {Plain("Account not found. Please sign in again."), true};
    }
    if (code == "token_not_correct") {
        return {Plain("Session expired. Please sign in again."), true};
    }
    if (code == "password_not_set") {
        return {Plain("Please create password first before deleting account."), false};
    }
    if (code == "invalid_credentials") {
        return {Plain("Current password is incorrect."), false};
    }
    if (code == "invalid_password_format") {
        return {LengthNotice, false};
    }
    // An unknown code gives false, so an unexpected failure is not taken as the end of the
    // session.
    return {{"Failed to delete account: ", false, std::string(code)}, false};
}

}  // namespace HN::UI::Screens
