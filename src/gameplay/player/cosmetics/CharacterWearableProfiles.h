#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Player {

// Where a skin wears its hat and glasses: anchor points in the model root's
// local space (model at the origin, unrotated, idle pose; y up) and the
// accessory widths, in model units. Keyed by full skin id.
class CharacterWearableProfiles {
public:
    // False with zero vectors and widths for a skin without a row.
    static bool TryGet(const std::string& skinId, Platform::Engine::Vector3& hat, float& hatWidth,
                       Platform::Engine::Vector3& glasses, float& glassesWidth);
};

}  // namespace Hobnook::Gameplay::Player
