#pragma once

#include "platform/render/Renderer.h"

namespace Platform::Render {

// Shows the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    // The filter mesh's bounds in the world; a point at the object without one.
    Bounds WorldBounds() const override;
};

}  // namespace Platform::Render
