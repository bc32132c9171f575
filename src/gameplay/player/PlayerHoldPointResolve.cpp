/*
 * Finds a head bone under a search root and returns a child transform of it that serves as the
 * hold point. Both ResolveHoldPoint overloads share the bone search and the find-or-create step;
 * they differ in whether the offset follows from the bone's name or comes from the caller. The
 * result is null when no bone is found.
 */
#include "gameplay/player/PlayerHoldPointResolve.h"

#include "gameplay/player/animation/ActionSkeletalPose.h"
#include "gameplay/player/animation/HeadBoneSearch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

bool PlayerHoldPointResolve::IsHeadTopEndBone(std::string_view name) {
    // Depends on the order of PreferredHeadBoneNames: moving an entry into or out of the first
    // three changes which offset its bone gets.
    return name == PreferredHeadBoneNames[0] || name == PreferredHeadBoneNames[1] ||
           name == PreferredHeadBoneNames[2];
}

PlayerHoldPointResolve::Vector3 PlayerHoldPointResolve::HoldOffsetLocalForBone(std::string_view name) {
    return IsHeadTopEndBone(name) ? DefaultHoldOffsetLocal : HeadBoneHoldOffsetLocal;
}

PlayerHoldPointResolve::Transform* PlayerHoldPointResolve::FindByExactName(Transform* root, std::string_view name) {
    return ActionSkeletalPose::FindByExactName(root, name, false);
}

PlayerHoldPointResolve::Transform* PlayerHoldPointResolve::FindHeadBone(Transform* searchRoot) {
    return HeadBoneSearch::FindHeadBone(searchRoot);
}

PlayerHoldPointResolve::Transform* PlayerHoldPointResolve::EnsureHoldOffset(Transform* headBone,
                                                                          const Vector3& localOffset) {
    if (headBone == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < headBone->ChildCount(); ++i) {
        Transform* child = headBone->GetChild(i);
        // Only direct children are checked. A match is returned untouched, so repeated calls add
        // no duplicate, but a different localOffset has no effect once the child exists.
        if (child->GetGameObject().Name() == HoldOffsetName) {
            return child;
        }
    }
    Platform::Engine::GameObject* made = Platform::Engine::GameObject::Create(HoldOffsetName, headBone);
    Transform& point = made->GetTransform();
    point.SetLocalPosition(localOffset);
    point.SetLocalRotation(Platform::Engine::Quaternion::Identity());
    point.SetLocalScale(Vector3::One());
    return &point;
}

PlayerHoldPointResolve::Transform* PlayerHoldPointResolve::ResolveHoldPoint(Transform* searchRoot) {
    Transform* bone = FindHeadBone(searchRoot);
    // Needed here because the bone's name is read next; the other overload leaves null to
    // EnsureHoldOffset.
    if (bone == nullptr) {
        return nullptr;
    }
    return EnsureHoldOffset(bone, HoldOffsetLocalForBone(bone->GetGameObject().Name()));
}

PlayerHoldPointResolve::Transform* PlayerHoldPointResolve::ResolveHoldPoint(Transform* searchRoot,
                                                                          const Vector3& localOffset) {
    return EnsureHoldOffset(FindHeadBone(searchRoot), localOffset);
}

}  // namespace Hobnook::Gameplay::Player
