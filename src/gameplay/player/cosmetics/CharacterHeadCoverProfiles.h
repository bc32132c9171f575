#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Player {

// The size, in model units, that a head-covering hat is stretched to on each skin.
class CharacterHeadCoverProfiles {
public:
    // False and (1, 1, 1) for a skin without a row.
    static bool TryGet(const std::string& skinId, Platform::Engine::Vector3& size);
};

}  // namespace Hobnook::Gameplay::Player
