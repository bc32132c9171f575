#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Core {

// How a login or sign-up reply is turned into the signed-in profile. The
// boot login and the developer fast-login use the defaults (no fallbacks,
// nothing required, nothing stored); the account popup passes its
// fallbacks, the typed password and all three flags.
struct AuthHydrationOptions {
    std::string FallbackGender;
    std::string FallbackUsername;
    // Only ever stored in the save's protected storage, never logged.
    std::string UsedPassword;
    bool RequireNestedUserData = false;
    bool RequireTempToken = false;
    bool PersistPassword = false;

    AuthHydrationOptions() = default;
    AuthHydrationOptions(std::string_view fallbackGender, std::string_view fallbackUsername,
                         std::string_view usedPassword, bool requireNestedUserData, bool requireTempToken,
                         bool persistPassword)
        : FallbackGender(fallbackGender),
          FallbackUsername(fallbackUsername),
          UsedPassword(usedPassword),
          RequireNestedUserData(requireNestedUserData),
          RequireTempToken(requireTempToken),
          PersistPassword(persistPassword) {}
};

}  // namespace Hobnook::Core
