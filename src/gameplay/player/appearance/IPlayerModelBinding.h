#pragma once

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// What the character model host needs of the player controller on the same
// object: where the held item sits and which model to outline.
class IPlayerModelBinding {
public:
    virtual ~IPlayerModelBinding() = default;

    // Null goes back to the controller's static hold point.
    virtual void BindHoldPoint(Platform::Engine::Transform* holdPoint) = 0;
    virtual void RefreshModelOutline(Platform::Engine::Transform* model) = 0;
    // The model's hold point on its head bone; null when it has no head bone.
    virtual Platform::Engine::Transform* ResolveHoldPoint(Platform::Engine::Transform& model) const = 0;
};

}  // namespace Hobnook::Gameplay::Player
