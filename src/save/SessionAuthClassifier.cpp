/*
 * Finds known error codes inside backend texts, which may carry other words around them. The three
 * yes-or-no checks search for their own lists of codes, while the code and the toast both come
 * from the row that FindLoginErrorRow picks. Each public call normalizes the text first, because
 * the codes are written in lower case.
 */
#include "save/SessionAuthClassifier.h"

#include <initializer_list>

#include "save/TextRules.h"

namespace Hobnook::Save {
namespace {

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
        if (TextRules::Contains(text, part)) {
            return true;
        }
    }
    return false;
}

// A row that names one text leaves the second empty, and the search skips it.
struct LoginErrorRow {
    // One or two texts; an empty second text matches nothing.
    std::string_view matches[2];
    const char* code;
    const char* toast;
};

// Checked top to bottom: a text holding several codes takes the first.
const LoginErrorRow LoginErrorRows[] = {
    {{"account_deleted"}, "account_deleted", "Account already deleted."},
    {{"invalid_credentials"}, "invalid_credentials", "Incorrect username or password."},
    {{"password_not_set"}, "password_not_set", "This account has no password yet."},
    {{"user_not_exist"}, "user_not_exist", "User does not exist."},
    {{"invalid_password_format", "invalid_password"},
     "invalid_password_format",
     "Password must be between %d and %d characters."},
    {{"token_not_correct", "invalid_token"}, "token_not_correct", "Session expired. Please sign in again."},
};

const LoginErrorRow* FindLoginErrorRow(std::string_view text) {
    const std::string normalized = TextRules::NormalizeForMatch(text);
    if (normalized.empty()) {
        return nullptr;
    }
    // The order of the rows decides, not the place in the text: "invalid_credentials then
    // account_deleted" gives account_deleted. The returned pointer refers to the static table and
    // stays valid.
    for (const LoginErrorRow& row : LoginErrorRows) {
        if (TextRules::Contains(normalized, row.matches[0]) ||
            (!row.matches[1].empty() && TextRules::Contains(normalized, row.matches[1]))) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool SessionAuthClassifier::IsAuthInvalidError(std::string_view text) {
    const std::string normalized = TextRules::NormalizeForMatch(text);
    return !normalized.empty() && ContainsAny(normalized, {"token_not_correct", "invalid_token"});
}

bool SessionAuthClassifier::IsAccountDeletedError(std::string_view text) {
    const std::string normalized = TextRules::NormalizeForMatch(text);
    return !normalized.empty() && TextRules::Contains(normalized, "account_deleted");
}

// Takes in both checks above and adds the remaining sign-in codes. "invalid_password" also covers
// "invalid_password_format", which contains it. These lists are separate from the table, so a new
// code there does not count as a failure here until it is added.
bool SessionAuthClassifier::IsLoginAuthFailure(std::string_view text) {
    if (IsAuthInvalidError(text) || IsAccountDeletedError(text)) {
        return true;
    }
    const std::string normalized = TextRules::NormalizeForMatch(text);
    return !normalized.empty() && ContainsAny(normalized, {"user_not_exist", "invalid_credentials",
                                                           "password_not_set", "invalid_password"});
}

std::string SessionAuthClassifier::ClassifyLoginErrorCode(std::string_view text) {
    const LoginErrorRow* row = FindLoginErrorRow(text);
    return row == nullptr ? std::string() : std::string(row->code);
}

// Uses the same row as ClassifyLoginErrorCode, so code and toast belong together for any text. The
// "%d" marks are returned unfilled.
std::string SessionAuthClassifier::LoginErrorToastMessage(std::string_view text) {
    const LoginErrorRow* row = FindLoginErrorRow(text);
    return row == nullptr ? std::string() : std::string(row->toast);
}

}  // namespace Hobnook::Save
