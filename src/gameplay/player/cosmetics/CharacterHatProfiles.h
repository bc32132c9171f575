#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Player {

// The measured hat anchor, width and rotation of each skin; they replace the
// hat columns of CharacterWearableProfiles. The rotation is zero in every row.
class CharacterHatProfiles {
public:
    // False with zeros for a skin without a row.
    static bool TryGet(const std::string& skinId, Platform::Engine::Vector3& position, float& width,
                       Platform::Engine::Vector3& rotation);
};

}  // namespace Hobnook::Gameplay::Player
