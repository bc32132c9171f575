/*
 * Records every transform under the equipment's object, samples the idle clip at time zero, moves
 * the root to the world origin and lets the hat and glasses sockets pose themselves again.
 * Recording has to come first, since sampling and the move overwrite the values to be put back.
 * Dispose returns to the recorded state and does nothing on a second call, so the destructor may
 * follow an explicit one.
 */
#include "gameplay/player/cosmetics/WearableFitPose.h"

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Transform;

namespace {

Platform::Anim::AnimationClipPtr IdleClipOf(const std::string& skinId) {
    const Config::CharacterCatalog* catalog = Config::CharacterCatalog::Instance();
    if (skinId.empty() || catalog == nullptr) {
        return nullptr;
    }
    const Config::CharacterCatalog::SkinDef* skin = catalog->GetSkinBySingleId(skinId);
    return skin != nullptr ? skin->IdleClip() : nullptr;
}

}  // namespace

WearableFitPose::WearableFitPose(GeneratedCosmeticEquipment* equipment, const std::string& skinId)
    : _equipment(equipment) {
    if (equipment == nullptr) {
        return;
    }
    const Platform::Anim::AnimationClipPtr idle = IdleClipOf(skinId.empty() ? equipment->SkinId : skinId);
    Transform& root = equipment->GetTransform();
    for (Transform* transform : equipment->GetGameObject().GetComponentsInChildren<Transform>(true)) {
        _recorded.push_back(
            {transform, transform->LocalPosition(), transform->LocalRotation(), transform->LocalScale()});
    }
    _parent = root.Parent();
    _siblingIndex = root.GetSiblingIndex();
    _open = true;
    if (idle != nullptr) {
        idle->SampleAnimation(root, 0.0f);
    }
    // Without a parent, no ancestor's scale acts on the model; setting position and rotation alone
    // would leave that scale in place.
    root.SetParent(nullptr, false);
    root.SetPositionAndRotation(Platform::Engine::Vector3::Zero(), Platform::Engine::Quaternion::Identity());
    RePoseSockets();
}

WearableFitPose::~WearableFitPose() {
    Dispose();
}

void WearableFitPose::Dispose() {
    if (!_open) {
        return;
    }
    // Cleared before the equipment is looked up, so a scope whose equipment is gone counts as
    // closed too.
    _open = false;
    GeneratedCosmeticEquipment* equipment = _equipment.Get();
    if (equipment == nullptr) {
        return;
    }
    Transform& root = equipment->GetTransform();
    // The parent comes first, because the sibling index counts among that parent's children and
    // the recorded poses are local to it.
    root.SetParent(_parent.Get(), false);
    root.SetSiblingIndex(_siblingIndex);
    for (const Recorded& recorded : _recorded) {
        if (Transform* transform = recorded.transform.Get()) {
            transform->SetLocalPosition(recorded.position);
            transform->SetLocalRotation(recorded.rotation);
            transform->SetLocalScale(recorded.scale);
        }
    }
    // Comes last, so that the sockets pose on the restored transforms and not on the idle ones.
    RePoseSockets();
}

void WearableFitPose::RePoseSockets() const {
    GeneratedCosmeticEquipment* equipment = _equipment.Get();
    if (equipment == nullptr) {
        return;
    }
    if (GeneratedAccessoryAttachment* socket = equipment->hatSocket.Get()) {
        socket->ApplyPose();
    }
    if (GeneratedAccessoryAttachment* socket = equipment->glassesSocket.Get()) {
        socket->ApplyPose();
    }
}

}  // namespace Hobnook::Gameplay::Player
