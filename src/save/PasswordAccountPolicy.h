#pragma once

#include <optional>
#include <string_view>

namespace Hobnook::Save {

// Gates of the account screen: password length, password submit and
// account deletion.
class PasswordAccountPolicy {
public:
    static constexpr int PasswordMinLength = 6;
    static constexpr int PasswordMaxLength = 64;

    // Length in UTF-16 code units, both limits included; no password is invalid.
    static bool IsPasswordLengthValid(std::optional<std::string_view> password);
    static bool CanSubmitPassword(bool isPasswordSubmitting, bool isDeleteBusy) {
        return !isPasswordSubmitting && !isDeleteBusy;
    }
    static bool CanStartDeleteAccount(bool userPresent, bool hasPassword, bool isBusy) {
        return userPresent && hasPassword && !isBusy;
    }
    // After a local wipe the session guard must be disarmed.
    static bool ExpectGuardDisarmedAfterWipe(bool guardIsArmed) { return !guardIsArmed; }
};

}  // namespace Hobnook::Save
