#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Player {

// The one-shot actions the on-screen controls latch.
enum class TouchAction : std::int32_t { Interact = 0, Chop = 1, Dash = 2, Throw = 3, Swap = 4 };

constexpr int TouchActionCount = 5;

}  // namespace Hobnook::Gameplay::Player
