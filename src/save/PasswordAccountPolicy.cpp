/*
 * Decides whether a password's length is acceptable, refusing an absent password before TextRules
 * counts its UTF-16 units against both limits.
 */
#include "save/PasswordAccountPolicy.h"

#include "save/TextRules.h"

namespace Hobnook::Save {

bool PasswordAccountPolicy::IsPasswordLengthValid(std::optional<std::string_view> password) {
    if (!password) {
        return false;
    }
    const std::size_t length = TextRules::Utf16Length(*password);
    return length >= static_cast<std::size_t>(PasswordMinLength) &&
           length <= static_cast<std::size_t>(PasswordMaxLength);
}

}  // namespace Hobnook::Save
