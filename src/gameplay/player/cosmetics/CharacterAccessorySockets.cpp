/*
 * Builds hat and glasses sockets on a character model and converts their anchor points from the
 * model root's space to the head bone's space. Ensure drives the work: it looks up the skin, finds
 * the head, creates whichever sockets are absent and refits both. Its flag on the equipment
 * component makes later calls return early.
 */
#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"

#include "gameplay/player/cosmetics/CharacterHatProfiles.h"
#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/WearableFitPose.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

Transform* CharacterAccessorySockets::FindHeadBone(Transform& model) {
    if (model.GetGameObject().Name() == HeadBoneName) {
        return &model;
    }
    for (Transform* child : model.Children()) {
        if (Transform* found = FindHeadBone(*child)) {
            return found;
        }
    }
    return nullptr;
}

// The socket object is a child of the model root, not of the head; it keeps only a reference to
// the head, and its offsets are filled in by Refit.
GeneratedAccessoryAttachment* CharacterAccessorySockets::Create(Transform& root, Transform& head,
                                                                const std::string& name) {
    GameObject* object = GameObject::Create(name, &root);
    auto* socket = object->AddComponent<GeneratedAccessoryAttachment>();
    socket->head = &head;
    return socket;
}

void CharacterAccessorySockets::Refit(GeneratedAccessoryAttachment& socket, Transform& root,
                                      const Vector3& position, float width) {
    Transform* head = socket.head.Get();
    if (head == nullptr) {
        return;
    }
    // Goes from root space through world space to head space, so the offset is relative to the
    // bone.
    socket.offset = head->InverseTransformPoint(root.TransformPoint(position));
    // Head rotation times this offset equals the root's rotation turned half around the up axis.
    // With the root at 0 and the head at 30 degrees about up, the offset is 150, and 30 + 150 =
    // 180.
    socket.rotationOffset = Quaternion::Inverse(head->Rotation()) * root.Rotation() *
                            Quaternion::AngleAxis(180.0f, Vector3::Up());
    socket.uniformScale = width;
    socket.BindToHead(root.GetGameObject());
}

GeneratedCosmeticEquipment* CharacterAccessorySockets::Ensure(GameObject* model, const std::string& skinId) {
    if (model == nullptr) {
        return nullptr;
    }
    auto* equipment = model->GetComponentInChildren<GeneratedCosmeticEquipment>(true);
    // Once fitted, the sockets stay put even if a different skinId is passed.
    if (equipment != nullptr && equipment->RuntimeFitApplied) {
        return equipment;
    }
    Vector3 hat;
    Vector3 glasses;
    float hatWidth = 0.0f;
    float glassesWidth = 0.0f;
    // This return and the next leave RuntimeFitApplied unset, so a later call can still do the
    // fit.
    if (!CharacterWearableProfiles::TryGet(skinId, hat, hatWidth, glasses, glassesWidth)) {
        return equipment;
    }
    Transform& root = model->GetTransform();
    Transform* head = FindHeadBone(root);
    if (head == nullptr) {
        return equipment;
    }
    if (equipment == nullptr) {
        equipment = model->AddComponent<GeneratedCosmeticEquipment>();
    }
    // Built after the early returns and alive until Ensure ends, so it spans both Refit calls.
    const WearableFitPose pose(equipment, skinId);
    if (equipment->hatSocket.Get() == nullptr) {
        equipment->hatSocket = Create(root, *head, HatSocketName);
    }
    if (equipment->glassesSocket.Get() == nullptr) {
        equipment->glassesSocket = Create(root, *head, GlassesSocketName);
    }
    Vector3 measuredHat;
    float measuredWidth = 0.0f;
    Vector3 rotation;
    if (CharacterHatProfiles::TryGet(skinId, measuredHat, measuredWidth, rotation)) {
        hat = measuredHat;
        hatWidth = measuredWidth;
    }
    Refit(*equipment->hatSocket.Get(), root, hat, hatWidth);
    equipment->hatSocket->ApplyPose();
    Refit(*equipment->glassesSocket.Get(), root, glasses, glassesWidth);
    equipment->SkinId = skinId;
    equipment->RuntimeFitApplied = true;
    return equipment;
}

}  // namespace Hobnook::Gameplay::Player
