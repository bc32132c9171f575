/*
 * Translates actions to and from text and stored numbers, with one table serving the name lookups
 * and bounding the numbers.
 */
#include "gameplay/kitchen/KitchenActionType.h"

#include <array>

namespace Hobnook::Gameplay::Kitchen {
namespace {

struct NamedAction {
    KitchenActionType action;
    std::string_view name;
};

// The values must run from 0 without gaps and each needs an entry, since FromInt takes the table
// size as its limit: 5 passes, 6 does not.
constexpr std::array<NamedAction, 6> ActionNames = {{
    {KitchenActionType::None, "None"},
    {KitchenActionType::Chop, "Chop"},
    {KitchenActionType::Fry, "Fry"},
    {KitchenActionType::Pan, "Pan"},
    {KitchenActionType::Oven, "Oven"},
    {KitchenActionType::NoiCom, "NoiCom"},
}};

}  // namespace

std::string_view KitchenActionTypeNames::ToString(KitchenActionType action) {
    for (const NamedAction& entry : ActionNames) {
        if (entry.action == action) {
            return entry.name;
        }
    }
    // This text is not in the table, so FromString does not read it back.
    return "Unknown";
}

// Exact and case-sensitive: "chop" finds nothing.
std::optional<KitchenActionType> KitchenActionTypeNames::FromString(std::string_view name) {
    for (const NamedAction& entry : ActionNames) {
        if (entry.name == name) {
            return entry.action;
        }
    }
    return std::nullopt;
}

std::optional<KitchenActionType> KitchenActionTypeNames::FromInt(std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(ActionNames.size())) {
        return std::nullopt;
    }
    return static_cast<KitchenActionType>(value);
}

}  // namespace Hobnook::Gameplay::Kitchen
