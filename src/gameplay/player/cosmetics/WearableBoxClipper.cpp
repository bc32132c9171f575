/*
 * Subtracts boxes and convex plane volumes from a triangle mesh by cutting polygons one plane at a
 * time. Subtract turns each triangle into a polygon in the cut space and passes its pieces through
 * one cutter after another. SubtractBox and SubtractVolume append what lies beyond a plane to a
 * list and go on with the rest; what is left after the last plane is inside the cutter and is
 * dropped. EmitPiece rebuilds the surviving pieces from their weights and an unmodified copy of
 * the source channels, and BuildMesh assembles the mesh. No state is kept between calls.
 */
#include "gameplay/player/cosmetics/WearableBoxClipper.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/render/Mesh.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Bounds;
using Platform::Engine::Color;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector2;
using Platform::Engine::Vector4;
using Platform::Render::IndexFormat;
using Platform::Render::Mesh;

namespace {

// From this many output vertices on, BuildMesh asks for 32-bit indices, since a 16-bit index ends
// at 65535.
constexpr int LargeMeshVertexCount = 65536;

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void SetAxis(Vector3& v, int axis, float value) {
    if (axis == 0) {
        v.x = value;
    } else if (axis == 1) {
        v.y = value;
    } else {
        v.z = value;
    }
}

// Widened to double before subtracting because the result is compared with SamePointSqr, 1e-18,
// which stands for a distance of 1e-9.
double SqrDistance(const Vector3& a, const Vector3& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// |(b - a) x (c - a)|^2, in double so that tiny pieces are judged fairly.
double SqrCross(const Vector3& a, const Vector3& b, const Vector3& c) {
    const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y,
                 uz = static_cast<double>(b.z) - a.z;
    const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y,
                 vz = static_cast<double>(c.z) - a.z;
    // The cross product is as long as twice the triangle's area: (0,0,0), (2,0,0), (0,2,0) give
    // (0,0,4), so 16 is returned for an area of 2.
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return cx * cx + cy * cy + cz * cz;
}

// Point and weights move by the same t, so the weights go on describing the point and still add up
// to 1, apart from rounding.
WearableBoxClipper::Vertex Interpolate(const WearableBoxClipper::Vertex& from,
                                       const WearableBoxClipper::Vertex& to, float t) {
    return {from.point + (to.point - from.point) * t, from.weights + (to.weights - from.weights) * t};
}

// A blend of opposing directions can cancel out; dividing by such a tiny length would give noise
// or NaN, so the result is the zero vector instead.
Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = v.Magnitude();
    return length > WearableBoxClipper::MinInterpolatedLength ? v / length : Vector3::Zero();
}

// The source's vertex channels, each kept only with one entry per vertex, and
// the output lists that start as copies of them.
struct Channels {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::array<std::vector<Vector4>, Mesh::UvChannelCount> extra;  // 1..7 used
    bool hasUv = false;
    bool hasNormals = false;
    bool hasTangents = false;
    bool hasColors = false;
    std::array<bool, Mesh::UvChannelCount> hasExtra{};

    // The flags compare each list with the vertex count once. EmitPiece and BuildMesh then rely on
    // the flags of the input copy, so a list of another length is neither indexed nor written to
    // the mesh.
    explicit Channels(const Mesh& source) : vertices(source.Vertices()) {
        const size_t count = vertices.size();
        uv = source.Uv();
        hasUv = WearableBoxClipper::CarriesChannel(uv.size(), count);
        normals = source.Normals();
        hasNormals = WearableBoxClipper::CarriesChannel(normals.size(), count);
        tangents = source.Tangents();
        hasTangents = WearableBoxClipper::CarriesChannel(tangents.size(), count);
        colors = source.Colors();
        hasColors = WearableBoxClipper::CarriesChannel(colors.size(), count);
        for (int channel = 1; channel < Mesh::UvChannelCount; ++channel) {
            extra[channel] = source.UvChannel(channel);
            hasExtra[channel] = WearableBoxClipper::CarriesChannel(extra[channel].size(), count);
        }
    }
};

// Appends the piece's vertices and its fan triangles to the output.
void EmitPiece(const WearableBoxClipper::Polygon& piece, const std::array<int, 3>& source, const Channels& in,
               Channels& out, std::vector<int>& indices) {
    // Taken before the loop appends anything, so that it is the index of the piece's first new
    // vertex.
    const int base = static_cast<int>(out.vertices.size());
    for (const WearableBoxClipper::Vertex& vertex : piece) {
        const float w0 = vertex.weights.x, w1 = vertex.weights.y, w2 = vertex.weights.z;
        const int i0 = source[0], i1 = source[1], i2 = source[2];
        // Built from the source vertices and not from vertex.point, which is in the cut space. The
        // output thus stays in the source's own space without inverting the matrix.
        out.vertices.push_back(in.vertices[i0] * w0 + in.vertices[i1] * w1 + in.vertices[i2] * w2);
        if (in.hasUv) {
            out.uv.push_back(in.uv[i0] * w0 + in.uv[i1] * w1 + in.uv[i2] * w2);
        }
        if (in.hasColors) {
            out.colors.push_back(in.colors[i0] * w0 + in.colors[i1] * w1 + in.colors[i2] * w2);
        }
        for (int channel = 1; channel < Mesh::UvChannelCount; ++channel) {
            if (in.hasExtra[channel]) {
                const auto& c = in.extra[channel];
                out.extra[channel].push_back(c[i0] * w0 + c[i1] * w1 + c[i2] * w2);
            }
        }
        if (in.hasNormals) {
            // A blend of unit vectors is shorter than one: half of each of two perpendicular
            // normals has length 0.707, hence the rescaling.
            out.normals.push_back(
                NormalizedOrZero(in.normals[i0] * w0 + in.normals[i1] * w1 + in.normals[i2] * w2));
        }
        if (in.hasTangents) {
            const Vector4& t0 = in.tangents[i0];
            const Vector4& t1 = in.tangents[i1];
            const Vector4& t2 = in.tangents[i2];
            const Vector3 direction =
                NormalizedOrZero(Vector3(t0.x, t0.y, t0.z) * w0 + Vector3(t1.x, t1.y, t1.z) * w1 +
                                 Vector3(t2.x, t2.y, t2.z) * w2);
            // The w of a tangent is a handedness sign, so the blend is rounded back to -1 or 1.
            // Weights 0.5 and 0.5 on signs -1 and 1 give 0, which counts as 1.
            const float sign = w0 * t0.w + w1 * t1.w + w2 * t2.w < 0.0f ? -1.0f : 1.0f;
            out.tangents.push_back(Vector4(direction, sign));
        }
    }
    const int count = static_cast<int>(piece.size());
    // A fan around the first vertex covers a convex piece and keeps its winding. Four vertices
    // with base 3 give the triangles 3,4,5 and 3,5,6.
    for (int k = 1; k + 1 < count; ++k) {
        // Collinear neighbours make flat fan triangles, which are left out. The test matches
        // HasArea, so a piece that passes there yields at least one triangle here.
        if (SqrCross(piece[0].point, piece[k].point, piece[k + 1].point) > WearableBoxClipper::SamePointSqr) {
            indices.push_back(base);
            indices.push_back(base + k);
            indices.push_back(base + k + 1);
        }
    }
}

bool SizePositive(const Bounds& box) {
    const Vector3 size = box.Size();
    return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f;
}

std::shared_ptr<Mesh> BuildMesh(const Mesh& source, Channels& out, std::vector<std::vector<int>>& lists,
                                const Channels& in) {
    auto mesh = std::make_shared<Mesh>(source.Name() + " (exact wearable cutout)");
    // Measured before the vertices are moved out of the list in the next step.
    const bool large = out.vertices.size() >= static_cast<size_t>(LargeMeshVertexCount);
    mesh->SetVertices(std::move(out.vertices));
    // Set before the triangles go in, so that indices above 65535 fit. Below the limit the
    // source's format is kept, even if it is already 32-bit.
    mesh->SetIndexFormat(large ? IndexFormat::UInt32 : source.GetIndexFormat());
    if (in.hasUv) {
        mesh->SetUv(std::move(out.uv));
    }
    if (in.hasColors) {
        mesh->SetColors(std::move(out.colors));
    }
    for (int channel = 1; channel < Mesh::UvChannelCount; ++channel) {
        if (in.hasExtra[channel]) {
            mesh->SetUvChannel(channel, std::move(out.extra[channel]));
        }
    }
    mesh->SetSubMeshCount(source.SubMeshCount());
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        mesh->SetTriangles(std::move(lists[subMesh]), subMesh);
    }
    if (in.hasNormals) {
        mesh->SetNormals(std::move(out.normals));
    } else {
        // Recalculation needs the vertices and triangles, so it comes after both. Tangents in turn
        // build on normals and uv, which is why they follow and are skipped without uv.
        mesh->RecalculateNormals();
    }
    if (in.hasTangents) {
        mesh->SetTangents(std::move(out.tangents));
    } else if (in.hasUv) {
        mesh->RecalculateTangents();
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

bool WearableBoxClipper::Finite(float value) {
    return std::isfinite(value);
}

bool WearableBoxClipper::CarriesChannel(std::size_t entries, std::size_t vertexCount) {
    return entries == vertexCount;
}

// Fewer than four planes cannot enclose a bounded space. One bad plane rejects the whole volume,
// since dropping just that plane would make the volume larger.
bool WearableBoxClipper::Valid(const WearableClipVolume* volume) {
    if (volume == nullptr || volume->planes.size() < 4) {
        return false;
    }
    for (const WearableClipPlane& plane : volume->planes) {
        const Vector3& n = plane.normal;
        if (!Finite(plane.distance) || !Finite(n.x) || !Finite(n.y) || !Finite(n.z)) {
            return false;
        }
        // Squared in double because a float component of 1e20 would overflow to infinity. The
        // limit of 1e-12 asks for a length of at least 1e-6; unit length is not required.
        const double sqr =
            static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z;
        if (!std::isfinite(sqr) || sqr < MinNormalSqr) {
            return false;
        }
    }
    return true;
}

// Compares with the last vertex only, so a repeat further back is kept. When two points coincide,
// the earlier one stays with its weights.
void WearableBoxClipper::AddDistinct(Polygon& polygon, const Vertex& vertex) {
    if (!polygon.empty() && SqrDistance(polygon.back().point, vertex.point) <= SamePointSqr) {
        return;
    }
    polygon.push_back(vertex);
}

void WearableBoxClipper::Close(Polygon& polygon) {
    // The ring is closed implicitly, so a last vertex equal to the first is a repeat that
    // AddDistinct cannot see. A single vertex would match itself, hence the size check.
    if (polygon.size() >= 2 && SqrDistance(polygon.back().point, polygon.front().point) <= SamePointSqr) {
        polygon.pop_back();
    }
}

// Tests the fan around vertex 0, the same triangles that EmitPiece draws. Polygons with fewer than
// three vertices skip the loop and have no area.
bool WearableBoxClipper::HasArea(const Polygon& polygon) {
    for (size_t k = 2; k < polygon.size(); ++k) {
        if (SqrCross(polygon[0].point, polygon[k - 1].point, polygon[k].point) > SamePointSqr) {
            return true;
        }
    }
    return false;
}

// Walks the ring once and sorts the vertices into two convex parts that share the cut edge. With
// lower true, points below the plane are cut away; with lower false, points above it are. A point
// exactly on the plane is kept, so touching a box face counts as inside.
WearableBoxClipper::Polygon WearableBoxClipper::Split(const Polygon& polygon, int axis, float plane,
                                                      bool lower, std::vector<Polygon>& outside) {
    Polygon kept;
    Polygon cut;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const Vertex& current = polygon[i];
        const Vertex& next = polygon[(i + 1) % count];
        const float dCurrent = lower ? plane - Axis(current.point, axis) : Axis(current.point, axis) - plane;
        const float dNext = lower ? plane - Axis(next.point, axis) : Axis(next.point, axis) - plane;
        AddDistinct(dCurrent > 0.0f ? cut : kept, current);
        if ((dCurrent > 0.0f) != (dNext > 0.0f)) {
            // The signs differ, so the divisor is never zero. Going from x = 0 to x = 2 with a
            // lower plane at 1, the distances are 1 and -1 and t is 1 / 2.
            Vertex crossing = Interpolate(current, next, dCurrent / (dCurrent - dNext));
            // Rounding could leave the crossing slightly off the plane; setting the coordinate
            // puts the edges of both parts exactly on it.
            SetAxis(crossing.point, axis, plane);
            // Both parts need the crossing, or a gap would open between them. If the edge ends on
            // the plane, the crossing equals that vertex and AddDistinct drops the repeat.
            AddDistinct(kept, crossing);
            AddDistinct(cut, crossing);
        }
    }
    Close(kept);
    Close(cut);
    if (HasArea(cut)) {
        outside.push_back(std::move(cut));
    }
    return kept;
}

// Peels off the parts beyond the six faces one after another. For the triangle (0,0), (2,0), (0,2)
// and a box from x = 1 to 3 that covers it on y and z, the first split appends the four-cornered
// part with x below 1. The remaining splits remove nothing and (1,0), (2,0), (1,1) is left inside.
bool WearableBoxClipper::SubtractBox(const Polygon& polygon, const Bounds& box,
                                     std::vector<Polygon>& outside) {
    if (polygon.empty()) {
        return false;
    }
    Vector3 low = polygon.front().point;
    Vector3 high = low;
    for (const Vertex& vertex : polygon) {
        low = Vector3::Min(low, vertex.point);
        high = Vector3::Max(high, vertex.point);
    }
    const Vector3 boxLow = box.Min();
    const Vector3 boxHigh = box.Max();
    for (int axis = 0; axis < 3; ++axis) {
        // Bounds that merely touch go on to the splits. Overlapping bounds do not prove a hit
        // either: a slanted polygon can pass a box's corner and is then split without losing
        // anything.
        if (Axis(high, axis) < Axis(boxLow, axis) || Axis(low, axis) > Axis(boxHigh, axis)) {
            outside.push_back(polygon);
            return false;
        }
    }
    Polygon inside = polygon;
    for (int axis = 0; axis < 3 && inside.size() > 2; ++axis) {
        inside = Split(inside, axis, Axis(boxLow, axis), true, outside);
        if (inside.size() > 2) {
            inside = Split(inside, axis, Axis(boxHigh, axis), false, outside);
        }
    }
    // False does not mean that outside holds the polygon in one piece; the splits may have divided
    // it already.
    return HasArea(inside);
}

// Works like SubtractBox, but with planes of any direction.
bool WearableBoxClipper::SubtractVolume(const Polygon& polygon, const WearableClipVolume& volume,
                                        std::vector<Polygon>& outside) {
    for (const WearableClipPlane& plane : volume.planes) {
        // One plane with the whole polygon beyond it proves a miss, so the polygon is passed on
        // undivided. An empty polygon starts as false and is not appended.
        bool allOutside = !polygon.empty();
        for (const Vertex& vertex : polygon) {
            if (Vector3::Dot(plane.normal, vertex.point) >= plane.distance) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) {
            outside.push_back(polygon);
            return false;
        }
    }
    Polygon inside = polygon;
    for (const WearableClipPlane& plane : volume.planes) {
        if (inside.size() <= 2) {
            break;
        }
        Polygon in;
        Polygon out;
        const size_t count = inside.size();
        for (size_t i = 0; i < count; ++i) {
            const Vertex& current = inside[i];
            const Vertex& next = inside[(i + 1) % count];
            // Positive means outside. The normal's length scales both values alike and cancels in
            // the ratio below, so planes need no unit normals.
            const float fCurrent = plane.distance - Vector3::Dot(plane.normal, current.point);
            const float fNext = plane.distance - Vector3::Dot(plane.normal, next.point);
            AddDistinct(fCurrent > 0.0f ? out : in, current);
            if ((fCurrent > 0.0f) != (fNext > 0.0f)) {
                const Vertex crossing = Interpolate(current, next, fCurrent / (fCurrent - fNext));
                AddDistinct(in, crossing);
                AddDistinct(out, crossing);
            }
        }
        Close(in);
        Close(out);
        if (HasArea(out)) {
            outside.push_back(std::move(out));
        }
        // The next plane cuts only what is still inside, so the parts appended to outside do not
        // overlap.
        inside = std::move(in);
    }
    return HasArea(inside);
}

std::shared_ptr<Mesh> WearableBoxClipper::Subtract(const Mesh& source, const Matrix4x4& toItem,
                                                   const std::vector<Bounds>& boxes,
                                                   const std::vector<WearableClipVolume>* volumes) {
    std::vector<const WearableClipVolume*> kept;
    if (volumes != nullptr) {
        for (const WearableClipVolume& volume : *volumes) {
            if (Valid(&volume)) {
                // Points into the caller's list, which must stay unchanged until this call ends.
                kept.push_back(&volume);
            }
        }
    }
    const Channels in(source);
    // The output starts with the source's vertices so that their indices stay valid; new ones are
    // appended behind. The input copy stays separate because EmitPiece reads it while the output
    // lists grow.
    Channels out = in;
    if (source.SubMeshCount() < 1) {
        return nullptr;
    }
    const int vertexCount = static_cast<int>(in.vertices.size());
    std::vector<std::vector<int>> lists(static_cast<size_t>(source.SubMeshCount()));
    bool changed = false;
    for (int subMesh = 0; subMesh < source.SubMeshCount(); ++subMesh) {
        const std::vector<int>& triangles = source.Triangles(subMesh);
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::array<int, 3> corner{triangles[t], triangles[t + 1], triangles[t + 2]};
            if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount) {
                continue;  // the mesh refuses such indices; never read past the list
            }
            // Each corner starts with the full weight of its own source vertex; the splits blend
            // these as they add crossings.
            std::vector<Polygon> pieces{
                Polygon{Vertex(toItem.MultiplyPoint3x4(in.vertices[corner[0]]), Vector3(1.0f, 0.0f, 0.0f)),
                        Vertex(toItem.MultiplyPoint3x4(in.vertices[corner[1]]), Vector3(0.0f, 1.0f, 0.0f)),
                        Vertex(toItem.MultiplyPoint3x4(in.vertices[corner[2]]), Vector3(0.0f, 0.0f, 1.0f))}};
            bool clipped = false;
            for (const Bounds& box : boxes) {
                if (!SizePositive(box)) {
                    continue;
                }
                std::vector<Polygon> next;
                for (const Polygon& piece : pieces) {
                    // The call stands before the || so that it runs for each piece. The other way
                    // round, a true flag would skip it and the piece would be missing from next.
                    clipped = SubtractBox(piece, box, next) || clipped;
                }
                pieces = std::move(next);
            }
            for (const WearableClipVolume* volume : kept) {
                if (pieces.empty()) {
                    break;
                }
                std::vector<Polygon> next;
                for (const Polygon& piece : pieces) {
                    clipped = SubtractVolume(piece, *volume, next) || clipped;
                }
                pieces = std::move(next);
            }
            std::vector<int>& list = lists[static_cast<size_t>(subMesh)];
            // Pieces can be divided without any loss. The original triangle is then written back
            // whole, which adds no vertices.
            if (!clipped) {
                list.insert(list.end(), corner.begin(), corner.end());
                continue;
            }
            changed = true;
            for (const Polygon& piece : pieces) {
                EmitPiece(piece, corner, in, out, list);
            }
        }
    }
    if (!changed) {
        // Null tells the caller that the cut left the source as it was, so no equal copy is built.
        return nullptr;
    }
    return BuildMesh(source, out, lists, in);
}

}  // namespace Hobnook::Gameplay::Player
