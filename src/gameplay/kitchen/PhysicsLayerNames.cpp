/*
 * Copies each fixed pair of number and name into the given table, so that later lookups by name
 * find them.
 */
#include "gameplay/kitchen/PhysicsLayerNames.h"

#include <string>

#include "platform/physics/LayerTable.h"

namespace Hobnook::Gameplay::Kitchen {

void PhysicsLayerNames::Register(Platform::Physics::LayerTable& table) {
    for (const NamedLayer& named : Layers) {
        table.SetLayerName(named.layer, std::string(named.name));
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
