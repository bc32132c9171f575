#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Player {

class GeneratedAccessoryAttachment;
class GeneratedCosmeticEquipment;

// Gives a character model its hat and glasses sockets on the head bone
// "mixamorig:Head", placed once per model object from the skin's tables.
class CharacterAccessorySockets {
public:
    static constexpr const char* HeadBoneName = "mixamorig:Head";
    static constexpr const char* HatSocketName = "HatSocket";
    static constexpr const char* GlassesSocketName = "GlassesSocket";

    // The model's equipment with both sockets placed for the skin; the
    // equipment as it was (maybe none) for a skin without a row or a model
    // without a head bone.
    static GeneratedCosmeticEquipment* Ensure(Platform::Engine::GameObject* model, const std::string& skinId);
    static GeneratedAccessoryAttachment* Create(Platform::Engine::Transform& root,
                                                Platform::Engine::Transform& head, const std::string& name);
    // Places a socket at a point of the root's local space with a width.
    static void Refit(GeneratedAccessoryAttachment& socket, Platform::Engine::Transform& root,
                      const Platform::Engine::Vector3& position, float width);
    // The first transform named "mixamorig:Head", depth first, inactive included.
    static Platform::Engine::Transform* FindHeadBone(Platform::Engine::Transform& model);
};

}  // namespace Hobnook::Gameplay::Player
