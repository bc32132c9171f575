#pragma once

#include <string>

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Player {

// The pose of each hat under its socket: local position, rotation (Euler x
// and z in degrees; y is always 0) and a uniform scale.
class AccessoryItemProfiles {
public:
    // Sets the item's local pose for a hat in the table; false (item
    // untouched) for any other id or no item.
    static bool FitHat(Platform::Engine::GameObject* item, const std::string& hatId);
    static bool IsKnownHat(const std::string& hatId);
};

}  // namespace Hobnook::Gameplay::Player
