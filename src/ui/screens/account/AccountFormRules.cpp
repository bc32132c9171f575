/*
 * Copies the trimmed form text into strings the caller owns and hands the length rule to
 * PasswordAccountPolicy. IsPasswordAccepted does no trimming itself, so pass it the result of
 * TrimPassword.
 */
#include "ui/screens/account/AccountFormRules.h"

#include "platform/engine/AsciiText.h"
#include "save/PasswordAccountPolicy.h"

namespace HN::UI::Screens {

std::string AccountFormRules::TrimName(std::string_view typed) {
    return std::string(Platform::Engine::AsciiText::Trim(typed));
}

std::string AccountFormRules::TrimPassword(std::string_view typed) {
    return std::string(Platform::Engine::AsciiText::Trim(typed));
}

bool AccountFormRules::IsPasswordAccepted(std::string_view trimmedPassword) {
    return Hobnook::Save::PasswordAccountPolicy::IsPasswordLengthValid(trimmedPassword);
}

}  // namespace HN::UI::Screens
