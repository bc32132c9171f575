#pragma once

#include <string_view>

namespace Hobnook::Gameplay::Kitchen {

// What the kitchen needs of the physics engine's layer table: layer
// numbers by name and the per-layer-pair collision switch.
class IPhysicsLayerTable {
public:
    virtual ~IPhysicsLayerTable() = default;

    // The layer's number (0..31), or a negative number when the project
    // defines no layer of that name.
    virtual int NameToLayer(std::string_view layerName) const = 0;
    virtual void IgnoreLayerCollision(int layerA, int layerB, bool ignore) = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
