#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace Platform::Render {

// Holds the mesh a mesh renderer on the same object shows.
class MeshFilter : public Platform::Engine::Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _ownsInstance = false;
    }
    // This filter's own copy, made on first use.
    std::shared_ptr<Mesh> InstanceMesh() {
        if (_mesh != nullptr && !_ownsInstance) {
            _mesh = _mesh->Clone();
            _ownsInstance = true;
        }
        return _mesh;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownsInstance = false;
};

}  // namespace Platform::Render
