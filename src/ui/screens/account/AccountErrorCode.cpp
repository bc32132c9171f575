/*
 * Reduces a raw backend error in three steps: extract a known code or message from the text,
 * classify it into a stable code, and look up the toast for that code. Sign-in and sign-up follow
 * the same steps with their own code lists and classifiers.
 */
#include "ui/screens/account/AccountErrorCode.h"

#include "core/Utils.h"
#include "save/SessionAuthClassifier.h"
#include "save/SignupAuthPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Core::Utils;
using Hobnook::Save::SessionAuthClassifier;
using Hobnook::Save::SignupAuthPolicy;

const std::vector<std::string>& AccountErrorCode::SignInExpectedCodes() {
    // The bare invalid_token has no constant because it is only looked for in the text; it is
    // reported as token_not_correct after classification.
    static const std::vector<std::string> codes{AccountDeleted,        InvalidCredentials, PasswordNotSet,
                                                UserNotExist,          InvalidPasswordFormat,
                                                TokenNotCorrect,       "invalid_token"};
    return codes;
}

const std::vector<std::string>& AccountErrorCode::SignUpExpectedCodes() {
    static const std::vector<std::string> codes{InvalidReferralCode, UsernameTaken};
    return codes;
}

AccountErrorCode::Reduced AccountErrorCode::ReduceSignInError(std::string_view rawError) {
    Reduced reduced;
    reduced.extracted = Utils::ExtractServerMessage(rawError, SignInExpectedCodes());
    const std::string code = SessionAuthClassifier::ClassifyLoginErrorCode(reduced.extracted);
    // An empty classification means no match, so the extracted text stands in and an unknown error
    // such as "Teapot exploded" stays readable.
    reduced.code = code.empty() ? reduced.extracted : code;
    reduced.toast = SessionAuthClassifier::LoginErrorToastMessage(reduced.code);
    return reduced;
}

AccountErrorCode::Reduced AccountErrorCode::ReduceSignUpError(std::string_view rawError) {
    Reduced reduced;
    reduced.extracted = Utils::ExtractServerMessage(rawError, SignUpExpectedCodes());
    const std::string code = SignupAuthPolicy::ClassifySignupError(reduced.extracted);
    // Both username_exit and Username_Taken end as username_exit here; unmatched text is kept as
    // it was extracted.
    reduced.code = code.empty() ? reduced.extracted : code;
    reduced.toast = SignupAuthPolicy::SignupErrorToastMessage(reduced.code);
    return reduced;
}

bool AccountErrorCode::IsAccountDeleted(std::string_view extracted) {
    return SessionAuthClassifier::IsAccountDeletedError(extracted);
}

}  // namespace HN::UI::Screens
