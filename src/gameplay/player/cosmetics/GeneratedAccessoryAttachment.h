#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Player {

// A socket that follows a model's head bone. The accessory under it keeps
// its size relative to the model root, whatever the bone's own scale: the
// bone's scale is taken out through headScaleCorrection.
class GeneratedAccessoryAttachment : public Platform::Engine::Component {
public:
    Platform::Engine::Handle<Platform::Engine::Transform> head;
    Platform::Engine::Vector3 offset;  // in the head bone's local space
    Platform::Engine::Quaternion rotationOffset = Platform::Engine::Quaternion::Identity();
    float uniformScale = 1.0f;  // relative to the model root
    Platform::Engine::Vector3 headScaleCorrection = Platform::Engine::Vector3::One();
    bool boundToHead = false;

    // Measures the head bone's scale relative to the model, becomes a child
    // of the bone (local values kept) and re-poses.
    void BindToHead(Platform::Engine::GameObject& model);
    void ApplyPose();

    // After every update, so the socket follows an animated head.
    void LateUpdate() override { ApplyPose(); }
};

}  // namespace Hobnook::Gameplay::Player
