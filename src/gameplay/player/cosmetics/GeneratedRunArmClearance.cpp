/*
 * Measures a head and two hands from the skinned mesh's bind pose, then shifts upper arms sideways
 * while the character runs so that the hands stay out of the head. LateUpdate applies the shift
 * and Update takes it back, so the two share each arm's original and applied positions and its
 * changed flag. The overlap test works in head space divided by the grown head extents, which
 * turns the head into a unit rounded box. A failed measurement leaves the head handle null, and
 * that alone keeps later frames from pushing.
 */
#include "gameplay/player/cosmetics/GeneratedRunArmClearance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Bounds;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

float LargestAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Returns the first match, skipping null bones, or -1. Callers put the colon into the suffix so
// that the whole name after the prefix must match: ":LeftArm" finds "rig:LeftArm" but not
// "rig:UpperLeftArm".
int FindBone(const std::vector<Transform*>& bones, std::string_view suffix) {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i] != nullptr && EndsWith(bones[i]->Name(), suffix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Fourth powers drop the signs, so opposite sides measure the same. The result grows in proportion
// to p: doubling p doubles it.
float GeneratedRunArmClearance::Envelope(const Vector3& p) {
    const float sum = p.x * p.x * p.x * p.x + p.y * p.y * p.y * p.y + p.z * p.z * p.z * p.z;
    return std::pow(sum, 0.25f);
}

// No component of e may be zero.
Vector3 GeneratedRunArmClearance::Divide(const Vector3& p, const Vector3& e) {
    return {p.x / e.x, p.y / e.y, p.z / e.z};
}

// Expects q inside the limit and a positive start. The envelope is convex, so a ray from inside
// crosses the limit once and halving is valid. From the centre with step (1, 0, 0) and start 0.1,
// outer doubles to 1.6, and 16 halvings narrow the gap to about 0.00002. Returning outer rather
// than inner gives the end that tested as outside, provided the doublings reached it.
float GeneratedRunArmClearance::PushDistance(const Vector3& q, const Vector3& step, float start) {
    float outer = start;
    for (int i = 0; i < 8 && Envelope(q + step * outer) < TouchLimit; ++i) {
        outer *= 2.0f;
    }
    float inner = 0.0f;
    for (int i = 0; i < 16; ++i) {
        const float middle = (inner + outer) * 0.5f;
        if (Envelope(q + step * middle) < TouchLimit) {
            inner = middle;
        } else {
            outer = middle;
        }
    }
    return outer;
}

void GeneratedRunArmClearance::Awake() {
    Initialize();
}

void GeneratedRunArmClearance::Initialize() {
    // Cleared first, so that an early return leaves nothing from an earlier measurement for
    // ApplyClearance to act on.
    head = nullptr;
    arms = {};
    animator = GetComponentInChildren<Platform::Anim::Animator>(true);
    auto* renderer = GetComponentInChildren<Platform::Render::SkinnedMeshRenderer>(true);
    if (renderer == nullptr || renderer->SharedMesh() == nullptr) {
        return;
    }
    const Platform::Render::Mesh& mesh = *renderer->SharedMesh();
    meshSpace = &renderer->GetTransform();
    const std::vector<Transform*> bones = renderer->Bones();
    const std::vector<Matrix4x4>& bindPoses = mesh.BindPoses();
    // A bind pose takes mesh space into the bone's own space. A bone without one gets the
    // identity, which leaves points in mesh space.
    const auto bindPose = [&bindPoses](int bone) {
        return bone >= 0 && static_cast<size_t>(bone) < bindPoses.size() ? bindPoses[static_cast<size_t>(bone)]
                                                                         : Matrix4x4::Identity();
    };
    const int headIndex = FindBone(bones, ":Head");
    if (headIndex < 0) {
        return;
    }
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const auto& weights = mesh.BoneWeights();
    const size_t weighted = std::min(vertices.size(), weights.size());
    const Matrix4x4 headBind = bindPose(headIndex);
    bool found = false;
    for (size_t v = 0; v < weighted; ++v) {
        // Only vertices held almost entirely by the head bone count, so skin blended towards the
        // neck can't stretch the box.
        if (weights[v].boneIndex[0] != headIndex || !(weights[v].weight[0] > 0.999f)) {
            continue;
        }
        const Vector3 point = headBind.MultiplyPoint3x4(vertices[v]);
        if (!found) {
            // The first point seeds the box; growing a default box would pull in the bone's
            // origin.
            headBounds = Bounds(point, Vector3::Zero());
            found = true;
        } else {
            headBounds.Encapsulate(point);
        }
    }
    if (!found) {
        return;
    }
    // Set only after the box is measured, so a non-null head means headBounds is valid.
    head = bones[static_cast<size_t>(headIndex)];

    const char* sides[] = {"Left", "Right"};
    for (size_t s = 0; s < 2; ++s) {
        const std::string side = sides[s];
        const int upperIndex = FindBone(bones, ":" + side + "Arm");
        const int handIndex = FindBone(bones, ":" + side + "Hand");
        if (upperIndex < 0 || handIndex < 0) {
            continue;
        }
        const Matrix4x4 handBind = bindPose(handIndex);
        Bounds handBox;  // starts as the empty box at the hand bone's origin
        for (size_t v = 0; v < weighted; ++v) {
            const int bone = weights[v].boneIndex[0];
            // The search is for a name containing the side and "Hand", so finger bones such as
            // "LeftHandIndex1" count too. Their vertices still go through the hand's bind pose,
            // which keeps the whole box in one space.
            if (bone < 0 || static_cast<size_t>(bone) >= bones.size() || bones[static_cast<size_t>(bone)] == nullptr ||
                bones[static_cast<size_t>(bone)]->Name().find(side + "Hand") == std::string::npos) {
                continue;
            }
            handBox.Encapsulate(handBind.MultiplyPoint3x4(vertices[v]));
        }
        Arm arm;
        arm.upper = bones[static_cast<size_t>(upperIndex)];
        arm.hand = bones[static_cast<size_t>(handIndex)];
        arm.center = handBox.center;
        // Half the box's diagonal: a sphere of this radius around the centre encloses the box
        // however the hand turns.
        arm.radius = handBox.extents.Magnitude();
        // The inverse bind pose takes the bone's origin back to mesh space, where the sign of x
        // tells which way is outward.
        const Vector3 upperInMesh = bindPose(upperIndex).Inverse().MultiplyPoint3x4(Vector3::Zero());
        arm.side = upperInMesh.x >= 0.0f ? 1.0f : -1.0f;
        arms[s] = arm;
    }
}

// Brings the hand's radius to world size by its largest scale axis, then into head units. A head
// half size of 0.3 and a radius of 0.0866 give 0.3866 at head scale 1 and 0.3433 at head scale 2.
// The 0.001 floor prevents division by zero.
Vector3 GeneratedRunArmClearance::Extents(const Arm& arm) const {
    const Transform* hand = arm.hand.Get();
    const Transform* headBone = head.Get();
    const float handScale = hand != nullptr ? LargestAbs(hand->LossyScale()) : 1.0f;
    const Vector3 headScale = headBone != nullptr ? headBone->LossyScale() : Vector3::One();
    const float grow = arm.radius * handScale;
    return {headBounds.extents.x + grow / std::max(0.001f, std::fabs(headScale.x)),
            headBounds.extents.y + grow / std::max(0.001f, std::fabs(headScale.y)),
            headBounds.extents.z + grow / std::max(0.001f, std::fabs(headScale.z))};
}

// Dereferences both handles, so callers must have checked head and hand first.
Vector3 GeneratedRunArmClearance::HandCentreInHead(const Arm& arm) const {
    return head->InverseTransformPoint(arm.hand->TransformPoint(arm.center));
}

float GeneratedRunArmClearance::Clearance(const Arm& arm) const {
    if (head.Get() == nullptr || arm.hand.Get() == nullptr) {
        return 1.0f;
    }
    return Envelope(Divide(HandCentreInHead(arm) - headBounds.center, Extents(arm)));
}

void GeneratedRunArmClearance::Restore() {
    for (std::optional<Arm>& arm : arms) {
        if (!arm || !arm->changed) {
            continue;
        }
        if (Transform* upper = arm->upper.Get()) {
            // The push is undone only if the bone is still within 0.00001 of where it was left;
            // otherwise something else has posed it and that pose stays. The flag is cleared in
            // both cases.
            if ((upper->LocalPosition() - arm->applied).SqrMagnitude() <= 1e-10f) {
                upper->SetLocalPosition(arm->original);
            }
        }
        arm->changed = false;
    }
}

void GeneratedRunArmClearance::ApplyClearance() {
    // Without this, a second call in one frame would record a pushed position as the original and
    // stack the pushes.
    Restore();
    _maxAppliedOffset = 0.0f;
    _minimumClearance = 1.0f;
    Transform* headBone = head.Get();
    Platform::Anim::Animator* anim = animator.Get();
    if (headBone == nullptr || (!arms[0] && !arms[1]) || anim == nullptr ||
        anim->GetFloat("Speed") < RunningSpeed) {
        return;
    }
    for (std::optional<Arm>& arm : arms) {
        if (!arm || arm->upper.Get() == nullptr || arm->hand.Get() == nullptr) {
            continue;
        }
        Transform& upper = *arm->upper;
        arm->original = upper.LocalPosition();
        const Vector3 e = Extents(*arm);
        const Vector3 q = Divide(HandCentreInHead(*arm) - headBounds.center, e);
        if (Envelope(q) < TouchLimit) {
            Vector3 d = Vector3::Zero();
            if (const Transform* space = meshSpace.Get()) {
                d = space->TransformDirection(Vector3::Right()) * arm->side;
            }
            d = d.Magnitude() > 1e-5f ? d.Normalized() : Vector3::Zero();
            // d has unit length in the world, and this keeps the head's scale in the step. The
            // distance found is therefore in world units and can be applied to the arm directly.
            const Vector3 inHead = headBone->InverseTransformVector(d);
            const float start = e.Magnitude() * LargestAbs(headBone->LossyScale());
            const float offset = PushDistance(q, Divide(inHead, e), start);
            upper.SetPosition(upper.Position() + d * offset);
            // Read back after the move, in the local form that Restore compares.
            arm->applied = upper.LocalPosition();
            arm->changed = true;
            _maxAppliedOffset = std::max(_maxAppliedOffset, offset);
        }
        // Measured after any push. The minimum starts at 1, so hands further out leave it there.
        _minimumClearance = std::min(_minimumClearance, Clearance(*arm));
    }
}

void GeneratedRunArmClearance::Update() {
    Restore();
}

void GeneratedRunArmClearance::LateUpdate() {
    ApplyClearance();
}

// A disabled component gets no further Update, so the last push has to be undone here.
void GeneratedRunArmClearance::OnDisable() {
    Restore();
}

}  // namespace Hobnook::Gameplay::Player
