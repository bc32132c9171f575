/*
 * Stretches hats that enclose the head to the size listed for the wearer's skin. Apply looks up
 * that size through the equipment above the socket, measures the item's meshes, and turns the
 * ratio from Factor into a new local scale and position. It returns false before changing the item
 * if a precondition fails.
 */
#include "gameplay/player/cosmetics/HeadCoverFit.h"

#include <algorithm>

#include "gameplay/player/cosmetics/CharacterHeadCoverProfiles.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

bool HeadCoverFit::IsHeadCover(const std::string& hatId) {
    return hatId == "19-astronaut" || hatId == "20-motorcycle" || hatId == "25-cat-hood" ||
           hatId == "26-bear-hood" || hatId == "27-mushroom";
}

// Extents are half sizes, hence the 2. For a target of 0.9, an extent of 0.25, item scale 1 and
// socket scale 1.5, the current size is 0.75 and the factor 1.2. The floor keeps a flat axis from
// dividing by zero.
Vector3 HeadCoverFit::Factor(const Vector3& size, const Vector3& extents, const Vector3& itemScale,
                             float socketScale) {
    auto axis = [socketScale](float target, float extent, float scale) {
        return target / std::max(0.001f, 2.0f * extent * scale * socketScale);
    };
    return {axis(size.x, extents.x, itemScale.x), axis(size.y, extents.y, itemScale.y),
            axis(size.z, extents.z, itemScale.z)};
}

// Call it once per placed item: a second call finds a factor of about 1 but adds the lift again.
bool HeadCoverFit::Apply(Platform::Engine::GameObject* item, const std::string& hatId,
                         GeneratedAccessoryAttachment* socket) {
    if (item == nullptr || socket == nullptr || !IsHeadCover(hatId)) {
        return false;
    }
    const auto* equipment = socket->GetComponentInParent<GeneratedCosmeticEquipment>(true);
    Vector3 size;
    if (equipment == nullptr || !CharacterHeadCoverProfiles::TryGet(equipment->SkinId, size)) {
        return false;
    }
    Platform::Engine::Transform& transform = item->GetTransform();
    const Platform::Engine::Matrix4x4 itemFromWorld = transform.WorldToLocalMatrix();
    const Platform::Engine::Quaternion localRotation = transform.LocalRotation();
    bool any = false;
    Vector3 low;
    Vector3 high;
    for (const Platform::Render::MeshFilter* filter :
         item->GetComponentsInChildren<Platform::Render::MeshFilter>(false)) {
        if (filter->SharedMesh() == nullptr) {
            continue;
        }
        const Platform::Engine::Matrix4x4 toItem =
            itemFromWorld * filter->GetTransform().LocalToWorldMatrix();
        for (const Vector3& vertex : filter->SharedMesh()->Vertices()) {
            // Points are taken into the item's space, without its own scale, and then turned by
            // its local rotation, so the box lies along the parent's axes. Factor multiplies the
            // scale back in.
            const Vector3 point = localRotation * toItem.MultiplyPoint3x4(vertex);
            low = any ? Vector3::Min(low, point) : point;
            high = any ? Vector3::Max(high, point) : point;
            any = true;
        }
    }
    if (!any) {
        return false;
    }
    const Vector3 scale = transform.LocalScale();
    const float socketScale = socket->uniformScale;
    const Vector3 factor = Factor(size, (high - low) * 0.5f, scale, socketScale);
    transform.SetLocalScale(Vector3::Scale(scale, factor));
    // The offset is stretched along with the item to keep its proportions. Dividing the lift by
    // the socket's scale makes it come out the same size once that scale is applied.
    transform.SetLocalPosition(Vector3::Scale(transform.LocalPosition(), factor) +
                               Vector3(0.0f, Lift / std::max(0.001f, socketScale), 0.0f));
    return true;
}

}  // namespace Hobnook::Gameplay::Player
