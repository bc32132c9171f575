#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Platform::Render {

using Platform::Engine::Transform;

// A mesh bent by bones. Each vertex follows its bones by linear blend
// skinning: the sum over its influences of weight * (bone local-to-world *
// bind pose) applied to the vertex. A missing or destroyed bone, or a bone
// index without a bind pose, is left out and the vertex's other bones share
// its weight; a vertex with none left stays where the mesh puts it under the
// renderer. A half-built rig so bakes without failing.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    std::vector<Transform*> Bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    Transform* RootBone() const { return _rootBone.Get(); }
    void SetRootBone(Transform* root) { _rootBone = root; }
    bool UpdateWhenOffscreen() const { return _updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { _updateWhenOffscreen = update; }

    // Writes the current pose into output: the source mesh with skinned
    // vertices and normals. With useScale the result is in the renderer's full
    // local space, so its local-to-world matrix puts the vertices back where
    // the bones hold them. Without it only the renderer's position and
    // rotation are taken out: the result keeps the renderer's scale, as a
    // mesh shown on an unscaled object.
    void BakeMesh(Mesh& output, bool useScale = false) const;

    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::vector<Platform::Engine::Handle<Transform>> _bones;
    Platform::Engine::Handle<Transform> _rootBone;
    bool _updateWhenOffscreen = false;
};

}  // namespace Platform::Render
