/*
 * Passes name lookups and collision rules straight on to a layer table it holds by reference,
 * which must outlive this object.
 */
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"

#include "platform/physics/LayerTable.h"

namespace Hobnook::Gameplay::Kitchen {

int PhysicsWorldLayerTable::NameToLayer(std::string_view layerName) const {
    return _layers.NameToLayer(layerName);
}

void PhysicsWorldLayerTable::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _layers.IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace Hobnook::Gameplay::Kitchen
