#pragma once

#include <array>
#include <string_view>

namespace Platform::Physics {
class LayerTable;
}

namespace Hobnook::Gameplay::Kitchen {

// The game's own physics layers by number and name. The physics layer knows
// only its built-in layers; the game names these at start-up, and every test
// world that plays the kitchen names them the same way.
class PhysicsLayerNames {
public:
    struct NamedLayer {
        int layer;
        std::string_view name;
    };

    static constexpr std::array<NamedLayer, 4> Layers{{
        {8, "Counter"},
        {9, "Player"},
        {10, "MapBoundary"},
        {11, "KitchenObject"},
    }};

    static void Register(Platform::Physics::LayerTable& table);
};

}  // namespace Hobnook::Gameplay::Kitchen
