#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The checks of the account forms before anything is sent. User names and
// passwords are trimmed on every path (the settings' password form trims
// too), so a password set with spaces around it still signs in; a password
// is counted after trimming.
class AccountFormRules {
public:
    static std::string TrimName(std::string_view typed);
    static std::string TrimPassword(std::string_view typed);
    // 6 to 64 after trimming.
    static bool IsPasswordAccepted(std::string_view trimmedPassword);
};

}  // namespace HN::UI::Screens
