/*
 * Maps a gender text to a badge by exact, case-sensitive comparison; other texts, such as "male"
 * or an empty one, give a hidden badge with the default white tint.
 */
#include "core/GenderBadgeRules.h"

namespace Hobnook::Core {

bool GenderBadgeRules::IsDisplayableGender(std::string_view gender) {
    return gender == "Male" || gender == "Female";
}

GenderBadge GenderBadgeRules::Resolve(std::string_view gender) {
    if (!IsDisplayableGender(gender)) {
        return GenderBadge{false, Tint{}};
    }
    return GenderBadge{true, gender == "Male" ? GenderMaleTint : GenderFemaleTint};
}

}  // namespace Hobnook::Core
