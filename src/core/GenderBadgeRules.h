#pragma once

#include <string_view>

namespace Hobnook::Core {

struct Tint {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    bool operator==(const Tint&) const = default;
};

struct GenderBadge {
    bool visible = false;
    Tint tint;
    bool operator==(const GenderBadge&) const = default;
};

// How a player's gender badge looks: shown only for a displayable gender,
// royal blue for "Male", purple for the other.
class GenderBadgeRules {
public:
    static constexpr Tint GenderMaleTint{65.0f / 255.0f, 105.0f / 255.0f, 225.0f / 255.0f, 1.0f};
    static constexpr Tint GenderFemaleTint{0.627f, 0.125f, 0.941f, 1.0f};

    static bool IsDisplayableGender(std::string_view gender);
    static GenderBadge Resolve(std::string_view gender);
};

}  // namespace Hobnook::Core
