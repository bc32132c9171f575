/*
 * Poses a socket on a head bone in one of two ways. Until BindToHead is called, ApplyPose works
 * out a world position and rotation from the bone; afterwards the socket is the bone's child and
 * local values are enough. The scale correction is measured before the first bound pose, because
 * that pose multiplies by it.
 */
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Matrix4x4;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

namespace {

float ColumnLength(const Matrix4x4& m, int column) {
    return Vector3(m.At(0, column), m.At(1, column), m.At(2, column)).Magnitude();
}

// A bone scaled by 2 gives 0.5, which cancels it; a zero length gives 1 instead of a division by
// 0.
float Reciprocal(float length) {
    return length > 0.0f ? 1.0f / length : 1.0f;
}

}  // namespace

void GeneratedAccessoryAttachment::BindToHead(Platform::Engine::GameObject& model) {
    Transform* bone = head.Get();
    if (bone == nullptr) {
        return;
    }
    // Measured relative to the model, so the model's own scale still applies to the accessory.
    const Matrix4x4 headInModel = model.GetTransform().WorldToLocalMatrix() * bone->LocalToWorldMatrix();
    headScaleCorrection =
        Vector3(Reciprocal(ColumnLength(headInModel, 0)), Reciprocal(ColumnLength(headInModel, 1)),
                Reciprocal(ColumnLength(headInModel, 2)));
    GetTransform().SetParent(bone, false);
    boundToHead = true;
    ApplyPose();
}

void GeneratedAccessoryAttachment::ApplyPose() {
    Transform* bone = head.Get();
    if (bone == nullptr) {
        return;
    }
    Transform& socket = GetTransform();
    if (boundToHead) {
        socket.SetLocalPosition(offset);
        socket.SetLocalRotation(rotationOffset);
        socket.SetLocalScale(headScaleCorrection * uniformScale);
        return;
    }
    socket.SetPosition(bone->TransformPoint(offset));
    socket.SetRotation(bone->Rotation() * rotationOffset);
    socket.SetLocalScale(Vector3(uniformScale, uniformScale, uniformScale));
}

}  // namespace Hobnook::Gameplay::Player
