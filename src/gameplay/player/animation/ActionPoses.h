#pragma once

#include "gameplay/player/animation/ActionSkeletalPose.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// The three skeletal action poses, each rebuilt from the action's rest every
// frame after the animator ran, so nothing accumulates between frames: the
// free chop, the wash loop and the chop aimed at a cutting board (with a
// two-bone arm solver). Missing bones skip the steps that need them.
class ActionPoses {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using BoneSet = ActionSkeletalPose::BoneSet;
    using RestPose = ActionSkeletalPose::RestPose;

    // What the aimed chop reads and moves: the driver's body transform with
    // its base pose, the board with the knife point in its space, and the
    // chop's progress.
    struct CounterChop {
        Transform* body = nullptr;
        Quaternion baseLocalRotation;
        Vector3 baseLocalPosition;
        Transform* board = nullptr;
        Vector3 boardLocalPoint;
        float entryWeight = 0.0f;
        bool finalSwing = false;
        float elapsed = 0.0f;
        Transform* model = nullptr;
    };

    // Turns upper and lower so that the hand reaches goal (or as far towards
    // it as the arm allows), the elbow bending towards bend. World space.
    static void SolveArm(Transform* upper, Transform* lower, Transform* hand, const Vector3& goal,
                         const Vector3& bend);
    static void ApplyArmAim(Transform* arm, const Quaternion& restLocal, const Vector3& restDirLocal,
                            const Vector3& targetDirModel, const Transform* model);

    static void ApplyFreeChop(const BoneSet& bones, const RestPose& rest, float elapsed,
                              const Transform* model);
    static void ApplyWash(const BoneSet& bones, const RestPose& rest, float elapsed, const Transform* model);
    // Needs the right hand bone. Moves the body (lean, bob and a step towards
    // a board out of reach) and both arms; returns the knife's rotation.
    static Quaternion ApplyCounterChop(const BoneSet& bones, const RestPose& rest, const CounterChop& chop);
};

}  // namespace Hobnook::Gameplay::Player
