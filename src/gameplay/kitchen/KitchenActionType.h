#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Hobnook::Gameplay::Kitchen {

// The station action a recipe needs. The values are stored in data assets
// and sent to peers, so they never change.
enum class KitchenActionType : std::int32_t {
    None = 0,    // no station: made by combining
    Chop = 1,    // cutting board
    Fry = 2,     // stove
    Pan = 3,     // a cutting board set to pan instead of chop
    Oven = 4,    // oven
    NoiCom = 5,  // rice cooker
};

// Text names of the actions, as data assets may write them ("Chop").
class KitchenActionTypeNames {
public:
    static std::string_view ToString(KitchenActionType action);
    static std::optional<KitchenActionType> FromString(std::string_view name);
    static std::optional<KitchenActionType> FromInt(std::int64_t value);
};

}  // namespace Hobnook::Gameplay::Kitchen
