/*
 * Finds how far the face lies from the glasses and moves or bends them to match. FaceTriangles
 * takes the posed skin into the item's local space, and Sample probes it along local z. FitSingle
 * uses one probe position and shifts the whole object; Apply collects a grid of probes into a
 * WrapShape through MeasureProfiles, then sends each vertex through WrapVertex. Infinity marks a
 * probe that hit nothing, and both entry points return false before changing anything when the
 * hits do not suffice.
 */
#include "gameplay/player/cosmetics/StarGlassesFaceFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::GameObject;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Mesh;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
// The determinant is twice the triangle's area in x and y; below this it is seen edge-on and
// dividing by it would blow up.
constexpr float MinDeterminant = 1e-7f;
constexpr float Hinge = 0.275f;
constexpr float InnerHalfWidth = 0.075f;
// By ColumnX these lie at x = -0.3, -0.25, -0.2 and 0.2, 0.25, 0.3, around the two hinges.
constexpr int EyeColumns[] = {4, 5, 6, 14, 15, 16};
constexpr int MinCentreColumns = 5;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float SmoothStep(float t) {
    return 3.0f * t * t - 2.0f * t * t * t;
}

}  // namespace

bool StarGlassesFaceFit::Sample(const Triangle& triangle, float px, float py, float& depth) {
    const Vector3& a = triangle.a;
    const Vector3& b = triangle.b;
    const Vector3& c = triangle.c;
    const float determinant = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(determinant) < MinDeterminant) {
        return false;
    }
    // u and v are the weights of b and c, and a gets the rest. With a = (0, 0, 1), b = (1, 0, 2),
    // c = (0, 1, 3) and the point (0.25, 0.25), both are 0.25 and the depth is 0.5 + 0.5 + 0.75 =
    // 1.75. Points on an edge count as hits, and either winding works.
    const float u = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / determinant;
    const float v = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / determinant;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f) {
        return false;
    }
    depth = a.z * (1.0f - u - v) + b.z * u + c.z * v;
    return true;
}

std::vector<StarGlassesFaceFit::Triangle> StarGlassesFaceFit::FaceTriangles(Transform& item,
                                                                            GameObject& character) {
    std::vector<Triangle> face;
    const Matrix4x4 itemFromWorld = item.WorldToLocalMatrix();
    for (const auto* renderer :
         character.GetComponentsInChildren<Platform::Render::SkinnedMeshRenderer>(false)) {
        if (!renderer->Enabled() || renderer->SharedMesh() == nullptr) {
            continue;
        }
        Mesh baked;
        renderer->BakeMesh(baked, true);
        // Applied right to left: renderer space to world, then world to item.
        const Matrix4x4 toItem = itemFromWorld * renderer->GetTransform().LocalToWorldMatrix();
        std::vector<Vector3> points;
        points.reserve(baked.Vertices().size());
        for (const Vector3& vertex : baked.Vertices()) {
            points.push_back(toItem.MultiplyPoint3x4(vertex));
        }
        const std::vector<int> indices = baked.AllTriangles();
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            face.push_back({points[static_cast<size_t>(indices[t])],
                            points[static_cast<size_t>(indices[t + 1])],
                            points[static_cast<size_t>(indices[t + 2])]});
        }
    }
    return face;
}

bool StarGlassesFaceFit::FitSingle(GameObject* item, GameObject* character) {
    if (item == nullptr || character == nullptr) {
        return false;
    }
    Transform& transform = item->GetTransform();
    float nearest = Infinity;
    for (const Triangle& triangle : FaceTriangles(transform, *character)) {
        float depth = 0.0f;
        if (Sample(triangle, 0.0f, 0.2f, depth) && depth > -3.0f && depth < 3.0f) {
            nearest = std::min(nearest, depth);
        }
    }
    if (!std::isfinite(nearest)) {
        return false;
    }
    // Leaves the face 0.15 in front along local z: a hit at 0.4 moves the item by 0.25 local
    // units, converted to a world offset for SetPosition.
    transform.SetPosition(transform.Position() +
                          transform.TransformVector(Vector3(0.0f, 0.0f, nearest - 0.15f)));
    return true;
}

void StarGlassesFaceFit::MeasureProfiles(const std::vector<Triangle>& face, bool shortenTails,
                                         Profile& centre, Profile& upper, Profile& lower) {
    centre.fill(Infinity);
    upper.fill(Infinity);
    lower.fill(Infinity);
    // Without shortened tails, five rows from y = -0.22 to 0.22 all feed the centre profile, so it
    // holds the nearest depth over the lens height. With them, three rows 0.05 apart stay
    // separate, so that WrapVertex can read a vertical slope.
    const int rowReach = shortenTails ? 1 : 2;
    const float rowStep = shortenTails ? 0.05f : 0.11f;
    for (const Triangle& triangle : face) {
        for (int k = 0; k < Samples; ++k) {
            for (int row = -rowReach; row <= rowReach; ++row) {
                float depth = 0.0f;
                if (!Sample(triangle, ColumnX(k), rowStep * static_cast<float>(row), depth) ||
                    depth <= -2.0f || depth >= 2.0f) {
                    continue;
                }
                const size_t column = static_cast<size_t>(k);
                if (row == 0 || !shortenTails) {
                    centre[column] = std::min(centre[column], depth);
                }
                if (row == 1) {
                    upper[column] = std::min(upper[column], depth);
                } else if (row == -1) {
                    lower[column] = std::min(lower[column], depth);
                }
            }
        }
    }
}

Vector3 StarGlassesFaceFit::WrapVertex(const Vector3& vertex, const WrapShape& shape) {
    const float x = vertex.x;
    const float y = vertex.y;
    const float z = vertex.z;
    const float w = shape.scale;
    const float side = x < 0.0f ? -1.0f : 1.0f;
    const float fromHinge = x - Hinge * side;
    const float radians = shape.wrapDegrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Turns the vertex about its half's hinge, mirrored by side. At 30 degrees and scale 1, x =
    // 0.475 with z = 0 is 0.2 outside the hinge and lands at x = 0.448, 0.1 behind shape.depth; x
    // = -0.475 mirrors it.
    float wrappedX = Hinge * side + w * (cosine * fromHinge - side * sine * z);
    float wrappedY = w * y;
    float wrappedZ = shape.depth + w * (cosine * z + side * sine * fromHinge);

    if (shape.shortenTails) {
        const size_t inner = side < 0.0f ? 5 : 15;
        const size_t outer = side < 0.0f ? 4 : 16;
        const float samples[] = {shape.centre[inner], shape.centre[outer], shape.upper[inner],
                                 shape.upper[outer],  shape.lower[inner],  shape.lower[outer]};
        // All six samples must be hits, as one infinity would spoil the normal; otherwise the
        // hinge turn above stands.
        if (std::all_of(std::begin(samples), std::end(samples), [](float s) { return std::isfinite(s); })) {
            // The normal is (-dz/dx, -dz/dy, 1). Columns are 0.05 apart, so depths of 0.10 inside
            // and 0.12 outside on the right give x = -0.4. The divisor 0.2 is the 0.1 between the
            // rows times the two columns summed.
            const Vector3 normal(
                side * (shape.centre[outer] - shape.centre[inner]) / -0.05f,
                (shape.upper[inner] + shape.upper[outer] - shape.lower[inner] - shape.lower[outer]) / -0.2f,
                1.0f);
            const Vector3 tilted = Quaternion::LookRotation(normal, Vector3::Up()) *
                                   Vector3(fromHinge * w, y * w, (z - 0.06f) * 0.95f);
            wrappedX = Hinge * side + tilted.x;
            wrappedY = tilted.y + 0.055f;
            wrappedZ = (shape.centre[inner] + shape.centre[outer]) / 2.0f - 0.12f + tilted.z;
        }
    }

    // Full wrap up to z = 0.35, half at 0.65 and none from 0.95 on, so the temples join the bent
    // front without a step.
    const float t = Clamp01((z - 0.35f) / 0.6f);
    const float blend = Clamp01(1.0f - SmoothStep(t));
    // The middle keeps its x because the halves turn separately: at 30 degrees and scale 1, a
    // vertex at x = 0, z = 0 would otherwise shift to about 0.037.
    const float targetX = std::abs(x) < InnerHalfWidth ? x : wrappedX;
    Vector3 result(x + (targetX - x) * blend, y + (wrappedY - y) * blend, z + (wrappedZ - z) * blend);

    if (shape.shortenTails && z > 0.35f) {
        // From z = 0.65 on the pull is complete: x becomes 0.3 on its side and z is compressed to
        // 0.35 of its spacing, so z = 1 ends at 1.0275.
        const float pull = SmoothStep(Clamp01((z - 0.35f) / 0.29999998f));
        result.z = result.z + (0.8f + 0.35f * (z - 0.35f) - result.z) * pull;
        result.x = result.x + (0.3f * side - result.x) * pull;
    }
    return result;
}

bool StarGlassesFaceFit::Apply(GameObject* item, GameObject* character, float wrapDegrees, float clearance,
                               bool shortenTails) {
    if (item == nullptr || character == nullptr) {
        return false;
    }
    WrapShape shape;
    // Has to run before the count below: a new WrapShape holds zeros, which would pass as finite
    // hits.
    MeasureProfiles(FaceTriangles(item->GetTransform(), *character), shortenTails, shape.centre, shape.upper,
                    shape.lower);
    const auto finiteCount =
        std::count_if(shape.centre.begin(), shape.centre.end(), [](float s) { return std::isfinite(s); });
    if (finiteCount < MinCentreColumns) {
        return false;
    }
    float nearestEye = Infinity;
    for (const int column : EyeColumns) {
        nearestEye = std::min(nearestEye, shape.centre[static_cast<size_t>(column)]);
    }
    if (!std::isfinite(nearestEye)) {
        return false;
    }
    shape.scale = shortenTails ? 0.95f : 1.0f;
    // The nearest eye column decides, so the lens plane goes in front of the most protruding part:
    // 0.30 with a clearance of 0.05 gives 0.25.
    shape.depth = nearestEye - clearance;
    shape.wrapDegrees = wrapDegrees;
    shape.shortenTails = shortenTails;
    for (auto* filter : item->GetComponentsInChildren<Platform::Render::MeshFilter>(false)) {
        const std::shared_ptr<Mesh> source = filter->SharedMesh();
        if (source == nullptr) {
            continue;
        }
        // Bending a clone keeps other users of the shared mesh unchanged. The source is the
        // filter's current mesh, so a second call would start from the bent copy.
        std::shared_ptr<Mesh> copy = Visual::RuntimeAssetOwner::Own(item, source->Clone());
        copy->SetName(source->Name() + " (face fit)");
        std::vector<Vector3> vertices = copy->Vertices();
        for (Vector3& vertex : vertices) {
            vertex = WrapVertex(vertex, shape);
        }
        copy->SetVertices(std::move(vertices));
        copy->RecalculateBounds();
        copy->RecalculateNormals();
        filter->SetSharedMesh(copy);
    }
    return true;
}

}  // namespace Hobnook::Gameplay::Player
