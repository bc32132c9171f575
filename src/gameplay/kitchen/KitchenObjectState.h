#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Kitchen {

// Where a kitchen item is. It travels as one raw byte.
enum class KitchenObjectState : std::uint8_t {
    Carried = 0,
    OnCounter = 1,
    Thrown = 2,
    Free = 3,
};

}  // namespace Hobnook::Gameplay::Kitchen
