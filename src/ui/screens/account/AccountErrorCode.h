#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace HN::UI::Screens {

// The stable lower-case codes by which the backend's account failures are
// told apart, and the reduction of a raw error text to one of them. The
// account popup and the settings' security tab both read these codes.
class AccountErrorCode {
public:
    static constexpr const char* AccountDeleted = "account_deleted";
    static constexpr const char* InvalidCredentials = "invalid_credentials";
    static constexpr const char* PasswordNotSet = "password_not_set";
    static constexpr const char* UserNotExist = "user_not_exist";
    static constexpr const char* InvalidPasswordFormat = "invalid_password_format";
    static constexpr const char* TokenNotCorrect = "token_not_correct";
    static constexpr const char* InvalidReferralCode = "invalid_referral_code";
    // The backend's own spelling; analytics and the tables rely on it.
    static constexpr const char* UsernameTaken = "username_exit";
    static constexpr const char* PasswordAlreadySet = "password_already_set";
    static constexpr const char* PasswordUnchanged = "password_unchanged";
    static constexpr const char* RequestFailed = "request_failed";

    // The codes looked for in a sign-in or sign-up error text, in order.
    static const std::vector<std::string>& SignInExpectedCodes();
    static const std::vector<std::string>& SignUpExpectedCodes();

    struct Reduced {
        // What the error text was reduced to (a code, a message, or the trimmed text).
        std::string extracted;
        // The stable code, or the extracted text when no code matched.
        std::string code;
        // The toast key: empty when no code matched; may hold "%d" twice.
        std::string toast;
    };
    static Reduced ReduceSignInError(std::string_view rawError);
    static Reduced ReduceSignUpError(std::string_view rawError);
    // Whether the reduced sign-in text names a deleted account (any case).
    static bool IsAccountDeleted(std::string_view extracted);
};

}  // namespace HN::UI::Screens
