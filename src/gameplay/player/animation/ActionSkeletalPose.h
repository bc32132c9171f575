#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// The bone work behind the chop and wash visuals: finding a humanoid's arm and
// spine bones by name, remembering and restoring their rest rotations, turning
// a model-space direction into an arm rotation, bending the spine, and the key
// tables of the free chop and of the wash loop. Directions are in model space
// (X right, Y up, Z forward), spine angles in radians, times in seconds.
class ActionSkeletalPose {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using BoneHandle = Platform::Engine::Handle<Transform>;

    // Every member may be absent. Bones are held by handle, so a set outliving
    // its model reads as empty rather than pointing at freed bones.
    struct BoneSet {
        BoneHandle RightArm;
        BoneHandle RightForeArm;
        BoneHandle RightHand;
        BoneHandle LeftArm;
        BoneHandle LeftForeArm;
        BoneHandle LeftHand;
        BoneHandle Spine1;

        bool HasChopChain() const;
        bool HasWashChain() const;
    };

    // Local rotations of each bone (the all-zero quaternion for a missing
    // bone) and the directions from each upper arm to its forearm in the
    // upper arm's own space. The default value stands for no pose.
    struct RestPose {
        Quaternion RightArmLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion RightForeArmLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion RightHandLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion LeftArmLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion LeftForeArmLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion LeftHandLocal{0.0f, 0.0f, 0.0f, 0.0f};
        Quaternion Spine1Local{0.0f, 0.0f, 0.0f, 0.0f};
        Vector3 RightArmRestDirLocal;
        Vector3 LeftArmRestDirLocal;
        bool Captured = false;
        // Forearms and hands come from the model's bind pose.
        bool LimbsFromBind = false;
    };

    using BoneNames = std::array<std::string_view, 3>;
    static constexpr BoneNames RightArmNames{"mixamorig_RightArm", "mixamorig:RightArm", "RightArm"};
    static constexpr BoneNames RightForeArmNames{"mixamorig_RightForeArm", "mixamorig:RightForeArm",
                                                 "RightForeArm"};
    static constexpr BoneNames RightHandNames{"mixamorig_RightHand", "mixamorig:RightHand", "RightHand"};
    static constexpr BoneNames LeftArmNames{"mixamorig_LeftArm", "mixamorig:LeftArm", "LeftArm"};
    static constexpr BoneNames LeftForeArmNames{"mixamorig_LeftForeArm", "mixamorig:LeftForeArm",
                                                "LeftForeArm"};
    static constexpr BoneNames LeftHandNames{"mixamorig_LeftHand", "mixamorig:LeftHand", "LeftHand"};
    static constexpr BoneNames Spine1Names{"mixamorig_Spine1", "mixamorig:Spine1", "Spine1"};

    static constexpr float WashLoopDuration = 0.6f;

    // Free chop: the right arm's direction and the spine's bend over the swing.
    static constexpr std::array<float, 4> ChopTimes{0.0f, 0.1f, 0.26f, 0.45f};
    static constexpr std::array<Vector3, 4> ChopRightArmDirs{
        Vector3{-0.3f, -0.3f, 0.65f}, Vector3{-0.28f, 0.55f, 0.78f}, Vector3{-0.22f, -0.62f, 0.74f},
        Vector3{-0.3f, -0.3f, 0.65f}};
    static constexpr std::array<float, 3> ChopSpineTimes{0.0f, 0.26f, 0.45f};
    static constexpr std::array<float, 3> ChopSpineAngles{0.0f, 0.12f, 0.0f};

    // Wash loop: the arms scrub in counter-phase, the left mirrored in X.
    static constexpr std::array<float, 5> WashTimes{0.0f, 0.15f, 0.3f, 0.45f, 0.6f};
    static constexpr std::array<Vector3, 5> WashRightArmDirs{
        Vector3{-0.28f, -0.35f, 0.86f}, Vector3{-0.28f, -0.62f, 0.72f}, Vector3{-0.28f, -0.35f, 0.86f},
        Vector3{-0.28f, -0.62f, 0.72f}, Vector3{-0.28f, -0.35f, 0.86f}};
    static constexpr std::array<Vector3, 5> WashLeftArmDirs{
        Vector3{0.28f, -0.62f, 0.72f}, Vector3{0.28f, -0.35f, 0.86f}, Vector3{0.28f, -0.62f, 0.72f},
        Vector3{0.28f, -0.35f, 0.86f}, Vector3{0.28f, -0.62f, 0.72f}};
    static constexpr std::array<float, 3> WashSpineTimes{0.0f, 0.3f, 0.6f};
    static constexpr std::array<float, 3> WashSpineAngles{0.16f, 0.2f, 0.16f};

    // Depth-first, the node itself first. With activeOnly a node whose own
    // active flag is off is skipped with everything below it.
    static Transform* FindByExactName(Transform* root, std::string_view name, bool activeOnly);
    // The names are tried in order; the first one found anywhere wins.
    static Transform* FindBone(Transform* root, std::span<const std::string_view> names, bool activeOnly);
    static BoneSet ResolveBones(Transform* searchRoot, bool activeOnly);

    static RestPose CaptureRest(const BoneSet& bones);
    // Unit direction from bone to child in the bone's space; up when the
    // child is missing, not below the bone or at its origin.
    static Vector3 RestChildDirLocal(const Transform* bone, const Transform* child);
    // The idle pose's upper arms and spine with the bind pose's forearms,
    // hands and arm directions.
    static RestPose MergeIdleUpperWithBindLimbs(const RestPose& idle, const RestPose& bind);
    static void ApplyRestToBones(const BoneSet& bones, const RestPose& rest);

    // The rest rotation followed by the smallest turn that points the bone's
    // rest direction along targetDirModel.
    static Quaternion ComputeAimLocal(const Quaternion& restLocal, const Vector3& restDirLocal,
                                      const Vector3& targetDirModel, const Transform* boneParent,
                                      const Transform* modelRoot);
    // A positive angle bends the upper body towards the model's facing.
    static Quaternion ComputeSpineSwingLocal(const Quaternion& restLocal, float angleRad,
                                             const Transform* spineBone, const Transform* modelRoot);

    // Zero for empty or mismatched tables; the end values outside the times.
    static Vector3 SampleVec3Keys(std::span<const float> times, std::span<const Vector3> values, float t);
    static float SampleFloatKeys(std::span<const float> times, std::span<const float> values, float t);

    static Vector3 ChopArmDir(float t);
    static float ChopSpineAngle(float t);
    static Vector3 WashRightArmDir(float tLoop);
    static Vector3 WashLeftArmDir(float tLoop);
    static float WashSpineAngle(float tLoop);
    // t within one loop, never negative; 0 for a loop too short to count.
    static float WrapWashTime(float t, float loopDuration);
};

}  // namespace Hobnook::Gameplay::Player
