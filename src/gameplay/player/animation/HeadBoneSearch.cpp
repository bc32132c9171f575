/*
 * Delegates to ActionSkeletalPose::FindBone with its active-only flag off, so a head under an
 * inactive object is found too.
 */
#include "gameplay/player/animation/HeadBoneSearch.h"

#include "gameplay/player/animation/ActionSkeletalPose.h"

namespace Hobnook::Gameplay::Player {

Platform::Engine::Transform* HeadBoneSearch::FindHeadBone(Platform::Engine::Transform* searchRoot) {
    return ActionSkeletalPose::FindBone(searchRoot, PreferredHeadBoneNames, false);
}

}  // namespace Hobnook::Gameplay::Player
