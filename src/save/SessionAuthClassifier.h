#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Save {

// Turns backend sign-in error texts into stable codes and their toast texts.
// Texts are matched trimmed and lower-cased; a blank text gives false or "".
class SessionAuthClassifier {
public:
    static bool IsAuthInvalidError(std::string_view text);
    static bool IsAccountDeletedError(std::string_view text);
    static bool IsLoginAuthFailure(std::string_view text);
    // The first matching code of a fixed order, "" when none matches.
    static std::string ClassifyLoginErrorCode(std::string_view text);
    // The toast for the code ("" for none). The caller translates it and
    // fills "%d" and "%d" with the password length limits.
    static std::string LoginErrorToastMessage(std::string_view text);
};

}  // namespace Hobnook::Save
