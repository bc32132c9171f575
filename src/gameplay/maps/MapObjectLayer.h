#pragma once

#include <cstdint>

namespace Hobnook::Gameplay::Maps {

// The layer of a map entry, its "type" in the map JSON. Readers and writers
// carry any other number through unchanged, so code compares the raw value.
enum class MapObjectLayer : std::int32_t { Floor = 0, Counter = 1, Movable = 2, Decor = 3 };

constexpr std::int32_t LayerValue(MapObjectLayer layer) {
    return static_cast<std::int32_t>(layer);
}

}  // namespace Hobnook::Gameplay::Maps
