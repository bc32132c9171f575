/*
 * Maps the error text of a failed sign-up to one of two codes, and that code to the sentence shown
 * to the player. Matching looks for a known phrase anywhere in the trimmed, lower-cased text. Text
 * that holds none gives "" at both steps.
 */
#include "save/SignupAuthPolicy.h"

#include "save/TextRules.h"

namespace Hobnook::Save {

bool SignupAuthPolicy::IsEmptyReferral(std::string_view code) {
    return TextRules::IsBlank(code);
}

std::string SignupAuthPolicy::ClassifySignupError(std::string_view text) {
    const std::string normalized = TextRules::NormalizeForMatch(text);
    if (normalized.empty()) {
        return {};
    }
    // Checked first, so a text naming both problems reports the referral code.
    if (TextRules::Contains(normalized, InvalidReferralCode)) {
        return InvalidReferralCode;
    }
    // Keep these in lower case, since the text they are searched in has been lower-cased.
    for (const std::string_view taken :
         {"username_exit", "username_taken", "username_exists", "username already exists"}) {
        if (TextRules::Contains(normalized, taken)) {
            return UsernameTaken;
        }
    }
    return {};
}

std::string SignupAuthPolicy::SignupErrorToastMessage(std::string_view text) {
    const std::string code = ClassifySignupError(text);
    if (code == InvalidReferralCode) {
        return "Invalid invite code. Please check and re-enter.";
    }
    if (code == UsernameTaken) {
        return "This username is already taken. Please choose another.";
    }
    return {};
}

}  // namespace Hobnook::Save
