#pragma once

#include "gameplay/kitchen/IPhysicsLayerTable.h"

namespace Platform::Physics {
class LayerTable;
}

namespace Hobnook::Gameplay::Kitchen {

// The kitchen's view of the physics world's layer table: the kitchen's
// layer rule and masks are built against it.
class PhysicsWorldLayerTable : public IPhysicsLayerTable {
public:
    explicit PhysicsWorldLayerTable(Platform::Physics::LayerTable& layers) : _layers(layers) {}

    int NameToLayer(std::string_view layerName) const override;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore) override;

private:
    Platform::Physics::LayerTable& _layers;
};

}  // namespace Hobnook::Gameplay::Kitchen
