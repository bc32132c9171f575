/*
 * Turns the stored sink coordinates into local poses for a given yaw and puts them on the parts of
 * a sink hierarchy. The yaw selects one of two mirrorings, and positions, the table's rotation and
 * the plate pitch must all follow that same choice to fit together. ApplyToSinkRoot looks parts up
 * by name, loosely for the model's meshes and exactly for the anchors, and passes what it finds to
 * SetLocal, which ignores null. Nothing is remembered between calls.
 */
#include "gameplay/kitchen/SinkVisualLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Depth first, testing a node before its children, so the first match in hierarchy order wins. The
// needle must already be lower case, since just the names are lowered here.
Transform* FindContaining(Transform* node, const std::string& needle) {
    if (Lower(node->GetGameObject().Name()).find(needle) != std::string::npos) {
        return node;
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (Transform* found = FindContaining(node->GetChild(i), needle)) {
            return found;
        }
    }
    return nullptr;
}

// Exact, case-sensitive match one level down; grandchildren are not searched.
Transform* DirectChild(Transform* root, std::string_view name) {
    for (int i = 0; i < root->ChildCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

const std::array<SinkVisualLayout::PlateSlot, SinkVisualLayout::PlateSlotCount>& SinkVisualLayout::DirtySlots() {
    static const std::array<PlateSlot, PlateSlotCount> slots = {{
        {Vector3(0.0f, 0.0f, 0.0f), -62.596f, 0.8f},
        {Vector3(0.0f, 0.0f, -0.13346f), -62.596f, 0.8f},
        {Vector3(0.0f, 0.0f, -0.261603f), -62.596f, 0.8f},
        {Vector3(0.0f, 0.0f, -0.439601f), -62.596f, 0.8f},
    }};
    return slots;
}

const std::array<SinkVisualLayout::PlateSlot, SinkVisualLayout::PlateSlotCount>& SinkVisualLayout::CleanSlots() {
    static const std::array<PlateSlot, PlateSlotCount> slots = {{
        {Vector3(0.0f, 0.5853f, -0.187896f), -89.415f, 1.0f},
        {Vector3(0.0f, 0.5853f, -0.0270705f), -89.415f, 1.0f},
        {Vector3(0.0f, 0.5853f, 0.121168f), -89.415f, 1.0f},
        {Vector3(0.0f, 0.5853f, 0.293365f), -89.415f, 1.0f},
    }};
    return slots;
}

bool SinkVisualLayout::UsesNegateLocalX(float yawDegrees) {
    // Wrap into (-180, 180].
    float wrapped = std::fmod(yawDegrees, 360.0f);
    // fmod keeps the sign of the yaw and stays within one turn, so a single correction is enough:
    // 270 becomes -90 and -270 becomes 90.
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    // Compares the distance to +-90 with the distance to the nearer of 0 and 180. Yaw 44 gives 46
    // <= 44, false; yaw 45 gives 45 <= 45, so the tie counts as true.
    const float a = std::fabs(wrapped);
    return std::fabs(a - 90.0f) <= std::min(a, 180.0f - a);
}

// Mirrors exactly one horizontal axis and keeps the height: (1, 2, 3) becomes (-1, 2, 3) at yaw 90
// and (1, 2, -3) at yaw 0.
Vector3 SinkVisualLayout::GodotLocalToScene(const Vector3& local, float yawDegrees) {
    return UsesNegateLocalX(yawDegrees) ? Vector3(-local.x, local.y, local.z) : Vector3(local.x, local.y, -local.z);
}

Quaternion SinkVisualLayout::TableLocalRotation(float yawDegrees) {
    return UsesNegateLocalX(yawDegrees) ? Quaternion::Identity() : Quaternion::Euler(0.0f, 180.0f, 0.0f);
}

Quaternion SinkVisualLayout::DishRackLocalRotation() {
    return Quaternion::Euler(0.0f, RackYawDegrees, 0.0f);
}

// The result is an offset without the anchor's own position. parentRotation is applied to both the
// offset and the orientation, so a plate keeps its place relative to the turned parent.
SinkVisualLayout::LocalPose SinkVisualLayout::PlateSlotToScene(const PlateSlot& slot, float yawDegrees,
                                                               const Quaternion& parentRotation) {
    const bool negateX = UsesNegateLocalX(yawDegrees);
    LocalPose pose;
    pose.position = parentRotation * GodotLocalToScene(slot.origin, yawDegrees);
    // Mirroring z reverses the sense of a turn about x, while mirroring x leaves it alone. A pitch
    // of -62.596 therefore becomes +62.596 at yaw 0 and stays as it is at yaw 90.
    pose.rotation = parentRotation * Quaternion::Euler(negateX ? slot.pitchDegrees : -slot.pitchDegrees, 0.0f, 0.0f);
    pose.scale = Vector3(1.0f, 1.0f, 1.0f) * slot.scale;
    return pose;
}

Transform* SinkVisualLayout::FindChildLoose(Transform* root, std::string_view name) {
    // An empty name has to stop here, because an empty needle is found in any string and would
    // match the root itself.
    if (root == nullptr || name.empty()) {
        return nullptr;
    }
    if (Transform* exact = root->Find(name)) {
        return exact;
    }
    return FindContaining(root, Lower(name));
}

// Also resets the scale to one, so a scale set earlier on the part is lost. Null is accepted so
// that lookups can be passed in unchecked.
void SinkVisualLayout::SetLocal(Transform* transform, const Vector3& position, const Quaternion& rotation) {
    if (transform == nullptr) {
        return;
    }
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    transform->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
}

void SinkVisualLayout::ApplyToSinkRoot(Transform* root, float yawDegrees) {
    if (root == nullptr) {
        return;
    }
    SetLocal(FindChildLoose(root, "kitchentable_sink_large"), GodotLocalToScene(Table, yawDegrees),
             TableLocalRotation(yawDegrees));
    if (Transform* rack = FindChildLoose(root, "dishrack")) {
        // The rack's coordinates are relative to the root, so a rack nested deeper in the model
        // must be moved up before its local pose is set. SetLocal then overwrites position,
        // rotation and scale, whatever the move left there.
        if (rack->Parent() != root) {
            rack->SetParent(root, false);
        }
        SetLocal(rack, GodotLocalToScene(DishRack, yawDegrees), DishRackLocalRotation());
    }
    // The anchors are matched exactly, so a model part whose name merely contains one of these
    // words is not moved by mistake.
    SetLocal(DirectChild(root, "DirtyPlates"), GodotLocalToScene(DirtyPlatesAnchor, yawDegrees),
             Quaternion::Identity());
    SetLocal(DirectChild(root, "CleanPlates"), GodotLocalToScene(CleanPlatesAnchor, yawDegrees),
             Quaternion::Identity());
    SetLocal(DirectChild(root, "Holder"), GodotLocalToScene(Holder, yawDegrees), Quaternion::Identity());
}

}  // namespace Hobnook::Gameplay::Kitchen
