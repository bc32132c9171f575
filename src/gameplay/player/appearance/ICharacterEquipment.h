#pragma once

#include <string>

namespace Hobnook::Gameplay::Player {

// A model's hat and glasses sockets; an empty variant takes the item off.
class ICharacterEquipment {
public:
    virtual ~ICharacterEquipment() = default;

    virtual void EquipHat(const std::string& variant) = 0;
    virtual void EquipGlasses(const std::string& variant) = 0;
};

}  // namespace Hobnook::Gameplay::Player
