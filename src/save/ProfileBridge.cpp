/*
 * Tells whether a profile value is unset, trimming it before the blank and sentinel checks.
 */
#include "save/ProfileBridge.h"

#include "save/TextRules.h"

namespace Hobnook::Save {

bool ProfileBridge::IsUnset(std::string_view value) {
    const std::string_view trimmed = TextRules::Trim(value);
    return trimmed.empty() || TextRules::EqualsIgnoreCase(trimmed, UnsetSentinel);
}

}  // namespace Hobnook::Save
