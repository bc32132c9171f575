#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player::Testing {

// A small humanoid below a given object: spine, head, two arms of three bones
// each, facing +Z, its right arm along +X. Bone names may carry a prefix such
// as "mixamorig:"; a role can be left out by naming it in skip.
struct HumanoidTestRig {
    Platform::Engine::Transform* spine = nullptr;
    Platform::Engine::Transform* head = nullptr;
    Platform::Engine::Transform* rightArm = nullptr;
    Platform::Engine::Transform* rightForeArm = nullptr;
    Platform::Engine::Transform* rightHand = nullptr;
    Platform::Engine::Transform* leftArm = nullptr;
    Platform::Engine::Transform* leftForeArm = nullptr;
    Platform::Engine::Transform* leftHand = nullptr;

    static HumanoidTestRig Build(Platform::Engine::Transform& root,
                                 const std::string& prefix = "mixamorig:", const std::string& skip = "") {
        HumanoidTestRig rig;
        auto bone = [&](const std::string& role, Platform::Engine::Transform* parent,
                        Platform::Engine::Vector3 local) -> Platform::Engine::Transform* {
            if (parent == nullptr || skip.find(role) != std::string::npos) {
                return nullptr;
            }
            Platform::Engine::GameObject* object =
                Platform::Engine::GameObject::Create(prefix + role, parent);
            object->GetTransform().SetLocalPosition(local);
            return &object->GetTransform();
        };
        rig.spine = bone("Spine1", &root, {0.0f, 1.0f, 0.0f});
        rig.head = bone("Head", rig.spine, {0.0f, 0.5f, 0.0f});
        rig.rightArm = bone("RightArm", rig.spine, {0.2f, 0.3f, 0.0f});
        rig.rightForeArm = bone("RightForeArm", rig.rightArm, {0.3f, 0.0f, 0.0f});
        rig.rightHand = bone("RightHand", rig.rightForeArm, {0.25f, 0.0f, 0.0f});
        rig.leftArm = bone("LeftArm", rig.spine, {-0.2f, 0.3f, 0.0f});
        rig.leftForeArm = bone("LeftForeArm", rig.leftArm, {-0.3f, 0.0f, 0.0f});
        rig.leftHand = bone("LeftHand", rig.leftForeArm, {-0.25f, 0.0f, 0.0f});
        return rig;
    }
};

}  // namespace Hobnook::Gameplay::Player::Testing
