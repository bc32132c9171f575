#pragma once

#include <array>
#include <string_view>

#include "gameplay/player/animation/HeadBoneSearch.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

// Where a carried item rests on a character model: a "HoldOffset" point
// under the model's head-top end bone, or under its head bone. Every
// operation gives nullptr for a missing root or bone.
class PlayerHoldPointResolve {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;

    static constexpr const char* HoldOffsetName = "HoldOffset";
    // The head bone names in the order the search prefers them; the animation's head search owns the list.
    static constexpr const auto& PreferredHeadBoneNames = HeadBoneSearch::PreferredHeadBoneNames;
    static constexpr Vector3 DefaultHoldOffsetLocal{0.0f, 0.02f, -0.11f};
    static constexpr Vector3 HeadBoneHoldOffsetLocal{0.0f, 0.0f, 0.0f};

    static bool IsHeadTopEndBone(std::string_view name);
    static Vector3 HoldOffsetLocalForBone(std::string_view name);
    // The first preferred name found anywhere below the root wins.
    static Transform* FindHeadBone(Transform* searchRoot);
    // Depth first, the node itself before its children, in order.
    static Transform* FindByExactName(Transform* root, std::string_view name);
    // The bone's "HoldOffset" child, made at the offset when missing.
    static Transform* EnsureHoldOffset(Transform* headBone, const Vector3& localOffset);
    static Transform* ResolveHoldPoint(Transform* searchRoot);
    static Transform* ResolveHoldPoint(Transform* searchRoot, const Vector3& localOffset);
};

}  // namespace Hobnook::Gameplay::Player
