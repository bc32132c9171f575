#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Feel {

// Who freezes for a moment when a player chops.
enum class HitStopPolicy : std::uint8_t {
    A = 0,  // pure clients only, on any player's chop; never the host
    B = 1,  // only the machine of the player who chopped
    C = 2,  // every observer, the host included
};

}  // namespace Hobnook::Gameplay::Feel
