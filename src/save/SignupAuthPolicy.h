#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Save {

// Sign-up rules: when a referral code is sent, and the codes and toasts of
// the sign-up errors the backend reports.
class SignupAuthPolicy {
public:
    static constexpr const char* InvalidReferralCode = "invalid_referral_code";
    // The backend's own spelling of the code.
    static constexpr const char* UsernameTaken = "username_exit";

    static bool IsEmptyReferral(std::string_view code);
    // The request carries a referral code only when one was typed.
    static bool ShouldSendReferralCode(std::string_view code) { return !IsEmptyReferral(code); }
    static std::string ClassifySignupError(std::string_view text);
    static std::string SignupErrorToastMessage(std::string_view text);
};

}  // namespace Hobnook::Save
