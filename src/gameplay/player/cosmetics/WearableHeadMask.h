#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Render {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Player {

struct WearableFitRecord;
struct WearableVertexOffsets;

// On a model's root: swaps in copies of the head meshes with the triangles
// under the worn hat hidden and the recorded vertex moves applied, and gives
// the source meshes back on Restore (also when destroyed). Runs inside the
// fit pose, so the hidden regions are measured in the idle pose at the origin.
class WearableHeadMask : public Platform::Engine::Component {
public:
    struct Entry {
        Platform::Engine::Handle<Platform::Render::SkinnedMeshRenderer> renderer;
        std::shared_ptr<Platform::Render::Mesh> source;
        std::shared_ptr<Platform::Render::Mesh> masked;
    };

    // Restores first; then masks for the record (none only restores).
    void Apply(const WearableFitRecord* record);
    void Restore();
    const std::vector<Entry>& Meshes() const { return _meshes; }

    // All or nothing: the offset sets of this renderer, each checked whole,
    // moved into the mesh; false (mesh untouched) for any bad set, a vertex
    // listed twice, no set or only zero moves.
    static bool ApplyOffsets(Platform::Render::Mesh& fitted, const std::string& rendererName,
                             const std::vector<WearableVertexOffsets>& sets);
    static std::shared_ptr<Platform::Render::Mesh> ReadableCopy(const Platform::Render::Mesh& mesh);

    void OnDestroy() override { Restore(); }

private:
    std::vector<Entry> _meshes;
};

}  // namespace Hobnook::Gameplay::Player
