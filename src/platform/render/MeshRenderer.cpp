/*
 * Looks up the filter at each call and converts its mesh's local bounds to world space, so a newly
 * assigned mesh counts at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"

namespace Platform::Render {

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->SharedMesh() == nullptr) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    return ToWorld(filter->SharedMesh()->GetBounds());
}

}  // namespace Platform::Render
