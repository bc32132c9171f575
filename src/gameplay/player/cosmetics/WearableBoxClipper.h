#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "gameplay/player/cosmetics/WearableFitFile.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Mesh;
}

namespace Hobnook::Gameplay::Player {

// Cuts out of a triangle mesh everything inside a set of axis-aligned boxes
// and convex volumes, exactly. Untouched triangles keep their indices and
// source vertices; a touched triangle is replaced by its pieces outside every
// cutter, whose new vertices carry barycentric weights in the source triangle
// so that every vertex channel is interpolated exactly. Runs once per hat
// equip, never per frame.
class WearableBoxClipper {
public:
    static constexpr double SamePointSqr = 1e-18;  // also the least squared fan cross product with area
    static constexpr double MinNormalSqr = 1e-12;  // of a volume plane
    static constexpr float MinInterpolatedLength = 1e-5f;

    struct Vertex {
        Vector3 point;    // in the cut space
        Vector3 weights;  // of the source triangle's first, second and third vertex

        Vertex(const Vector3& pointValue, const Vector3& weightValues)
            : point(pointValue), weights(weightValues) {}
    };
    // A convex planar piece of one source triangle, with its winding.
    using Polygon = std::vector<Vertex>;

    // A new mesh named "<source> (exact wearable cutout)", or none when no
    // triangle was touched (or the source has no submesh). toItem takes the
    // source's vertices into the cut space of the boxes and volumes.
    static std::shared_ptr<Platform::Render::Mesh> Subtract(
        const Platform::Render::Mesh& source, const Platform::Engine::Matrix4x4& toItem,
        const std::vector<Platform::Engine::Bounds>& boxes, const std::vector<WearableClipVolume>* volumes);

    // True when a part with area lay inside and was removed; the parts
    // outside are appended to outside.
    static bool SubtractBox(const Polygon& polygon, const Platform::Engine::Bounds& box,
                            std::vector<Polygon>& outside);
    static bool SubtractVolume(const Polygon& polygon, const WearableClipVolume& volume,
                               std::vector<Polygon>& outside);
    // The part on the kept side of an axis plane (lower: below it). The part
    // beyond is appended to outside when it has area.
    static Polygon Split(const Polygon& polygon, int axis, float plane, bool lower,
                         std::vector<Polygon>& outside);

    // A source vertex channel is carried over only with one entry per vertex.
    static bool CarriesChannel(std::size_t entries, std::size_t vertexCount);
    static bool Valid(const WearableClipVolume* volume);
    static void AddDistinct(Polygon& polygon, const Vertex& vertex);
    static void Close(Polygon& polygon);
    static bool HasArea(const Polygon& polygon);
    static bool Finite(float value);
};

}  // namespace Hobnook::Gameplay::Player
