#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"

namespace Platform::Render {
class Mesh;
class MeshFilter;
}  // namespace Platform::Render

namespace Hobnook::Gameplay::Player {

struct WearableFitRecord;

// On a worn accessory: cuts away the parts of its meshes inside the record's
// cutout boxes and volumes, exactly (the box clipper) or by subdividing each
// touched triangle three times and dropping the pieces whose centre is in a
// box. Owns the cut copies and gives the source meshes back on Restore (also
// when destroyed).
class WearableItemMask : public Platform::Engine::Component {
public:
    static constexpr int MaxDepth = 3;

    struct Entry {
        Platform::Engine::Handle<Platform::Render::MeshFilter> filter;
        std::shared_ptr<Platform::Render::Mesh> source;
        std::shared_ptr<Platform::Render::Mesh> cut;
    };

    // Everything one subdivision cut works on.
    struct CutWork {
        Platform::Engine::Matrix4x4 toItem;
        const std::vector<Platform::Engine::Bounds>* boxes = nullptr;
        std::vector<Platform::Engine::Vector3> vertices;
        std::vector<Platform::Engine::Vector2> coordinates;
        bool matching = false;
        std::vector<int> output;
        int removed = 0;
    };

    void Apply(const WearableFitRecord* record);
    void Restore();
    const std::vector<Entry>& Owned() const { return _owned; }

    // A new mesh "<source> (wearable cutout)" when some triangle was removed, else none.
    static std::shared_ptr<Platform::Render::Mesh> Subdivide(
        const Platform::Render::Mesh& source, const Platform::Engine::Matrix4x4& toItem,
        const std::vector<Platform::Engine::Bounds>& boxes);
    static void Cut(int a, int b, int c, int depth, CutWork& work);
    static int Mid(int a, int b, CutWork& work);

    void OnDestroy() override { Restore(); }

private:
    std::vector<Entry> _owned;
};

}  // namespace Hobnook::Gameplay::Player
