/*
 * Checks the clipper on small meshes whose cuts can be worked out by hand. A table of cases runs
 * Subtract with the identity matrix, so boxes and volumes can be read in the triangle's own
 * coordinates, and each case judges the result with its own function. Separate tests cover the
 * channel length rule, the matrix together with a null volume list, and the polygon helpers on
 * their own.
 */
#include "gameplay/player/cosmetics/WearableBoxClipper.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/render/Mesh.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Bounds;
using Platform::Engine::Color;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Vector2;
using Platform::Render::IndexFormat;
using Platform::Render::Mesh;

// One triangle in the z = 0 plane from (0,0) to (2,0) to (0,2), uv = xy / 2.
Mesh Triangle() {
    Mesh mesh("Brim");
    mesh.SetVertices({{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}});
    mesh.SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
    // One pure colour per corner makes an interpolated colour show the weights themselves: halfway
    // between the first two corners it is (0.5, 0.5, 0).
    mesh.SetColors({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)});
    mesh.SetTriangles({0, 1, 2});
    return mesh;
}

// Two opposite planes per axis, n . p >= -half and -n . p >= -half, keep the coordinate between
// -half and half. The planes come in the order +x, -x, +y, -y, +z, -z, which the tests use when
// they spoil one by index.
WearableClipVolume Cube(float half) {
    WearableClipVolume volume;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 n;
        (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = 1.0f;
        volume.planes.push_back({n, -half});
        volume.planes.push_back({-n, -half});
    }
    return volume;
}

// The signed z of a triangle's normal: its winding seen from +z.
float Winding(const Mesh& mesh, int first) {
    // first is a position in the index list, so 0, 3, 6 name successive triangles. The source
    // triangle gives 2 * 2 - 0 * 0 = 4, a positive winding.
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles(0);
    return Vector3::Cross(v[t[first + 1]] - v[t[first]], v[t[first + 2]] - v[t[first]]).z;
}

// The source is a function so that the mesh is built inside the loop, where a failure carries the
// case's name. The check receives the result even when it is null.
struct ClipCase {
    const char* name;
    std::function<Mesh()> source;
    std::vector<Bounds> boxes;
    std::vector<WearableClipVolume> volumes;
    std::function<void(const std::shared_ptr<Mesh>&)> check;
};

TEST(WearableBoxClipperTest, CutsAsTheCuttersSay) {
    const float inf = std::numeric_limits<float>::infinity();
    // Both this volume and the one with the zero normal would still contain the triangle if they
    // were accepted, since 0 >= -10 holds for any point. A null result therefore shows that they
    // were skipped.
    WearableClipVolume threePlanes = Cube(10.0f);
    threePlanes.planes.resize(3);
    WearableClipVolume zeroNormal = Cube(10.0f);
    zeroNormal.planes[2].normal = Vector3::Zero();
    WearableClipVolume infinite = Cube(10.0f);
    infinite.planes[0].distance = inf;

    const std::vector<ClipCase> cases = {
        {"a box missing the bounds gives none",
         Triangle,
         {Bounds({10, 10, 10}, {1, 1, 1})},
         {},
         [](const auto& mesh) { EXPECT_EQ(mesh, nullptr); }},
        {"a triangle inside a box disappears and adds no vertex",
         Triangle,
         {Bounds({1, 1, 0}, {5, 5, 5})},
         {},
         [](const auto& mesh) {
             // A failed ASSERT leaves only this function, so the other cases still run; it also
             // guards the dereferences below.
             ASSERT_NE(mesh, nullptr);
             EXPECT_EQ(mesh->Name(), "Brim (exact wearable cutout)");
             EXPECT_TRUE(mesh->Triangles(0).empty());
             // The three source vertices stay in the list although no triangle uses them any more.
             EXPECT_EQ(mesh->VertexCount(), 3);
         }},
        {"a triangle in a face plane of a box is inside",
         Triangle,
         {Bounds({1, 1, 1}, {5, 5, 2})},
         {},
         [](const auto& mesh) {
             // The box reaches from z = 0 to z = 2, so the triangle lies in its lower face. Its
             // distance to that plane is 0, which Split keeps as inside.
             ASSERT_NE(mesh, nullptr);
             EXPECT_TRUE(mesh->Triangles(0).empty());
         }},
        {"a box of zero size on one axis is skipped",
         Triangle,
         {Bounds({1, 1, 0}, {5, 0, 5})},
         {},
         [](const auto& mesh) { EXPECT_EQ(mesh, nullptr); }},
        {"volumes with three planes, a zero normal or an infinite distance are skipped",
         Triangle,
         {},
         {threePlanes, zeroNormal, infinite},
         [](const auto& mesh) { EXPECT_EQ(mesh, nullptr); }},
        {"a valid volume around the triangle removes it",
         Triangle,
         {},
         {Cube(5.0f)},
         [](const auto& mesh) {
             ASSERT_NE(mesh, nullptr);
             // The cube spans -5 to 5 on each axis and the triangle's coordinates reach 2 at most,
             // so no plane leaves anything outside.
             EXPECT_TRUE(mesh->Triangles(0).empty());
         }},
        {"a halved triangle keeps its winding and interpolates",
         Triangle,
         {Bounds({2, 1, 0}, {2, 4, 4})},
         {},
         [](const auto& mesh) {
             // x >= 1 is cut: what is left is the polygon x <= 1.
             ASSERT_NE(mesh, nullptr);
             const auto& indices = mesh->Triangles(0);
             ASSERT_FALSE(indices.empty());
             for (size_t t = 0; t < indices.size(); t += 3) {
                 // Vertices are appended in ring order and fanned from the first, so each new
                 // triangle must face the same way as the source.
                 EXPECT_GT(Winding(*mesh, static_cast<int>(t)), 0.0f);
             }
             const auto uv = mesh->Uv();
             bool sawMidpoint = false;
             // Starts behind the three source vertices: the unused corner (2,0) is still in the
             // list and would fail the limit on x.
             for (int i = 3; i < mesh->VertexCount(); ++i) {
                 const Vector3 p = mesh->Vertices()[i];
                 EXPECT_LE(p.x, 1.0f + 1e-6f);
                 EXPECT_NEAR(uv[i].x, p.x / 2.0f, 1e-6f);
                 EXPECT_NEAR(uv[i].y, p.y / 2.0f, 1e-6f);
                 // The edge from (0,0) to (2,0) is cut at t = 1 / (1 + 1) = 0.5, so red and green
                 // arrive in equal shares.
                 if (std::abs(p.x - 1.0f) < 1e-6f && std::abs(p.y) < 1e-6f) {
                     sawMidpoint = true;
                     EXPECT_NEAR(mesh->Colors()[i].r, 0.5f, 1e-6f);
                     EXPECT_NEAR(mesh->Colors()[i].g, 0.5f, 1e-6f);
                 }
             }
             // Without this flag the colour checks would pass unnoticed if no vertex matched the
             // midpoint.
             EXPECT_TRUE(sawMidpoint) << "the cut at the bottom edge's midpoint";
         }},
        {"a short colour list is dropped",
         [] {
             Mesh mesh = Triangle();
             Mesh shortColours("Brim");
             shortColours.SetVertices(mesh.Vertices());
             shortColours.SetUv(mesh.Uv());
             shortColours.SetTriangles({0, 1, 2});
             // The mesh itself refuses a short list, so the clipper meets none;
             // its own rule is played on its own below.
             EXPECT_FALSE(shortColours.SetColors({Color(1, 0, 0)}));
             return shortColours;
         },
         {Bounds({2, 1, 0}, {2, 4, 4})},
         {},
         [](const auto& mesh) {
             ASSERT_NE(mesh, nullptr);
             EXPECT_TRUE(mesh->Colors().empty());
             // The uv list has grown along with the vertices: three from the source and four from
             // the piece left at x <= 1, seven in all.
             EXPECT_EQ(mesh->Uv().size(), static_cast<size_t>(mesh->VertexCount()));
         }},
        {"70,000 output vertices from a 16-bit source are written with 32-bit indices",
         [] {
             // 11,000 separate triangles, each halved into a four-vertex piece: 77,000 vertices.
             Mesh mesh("Big");
             std::vector<Vector3> vertices;
             std::vector<int> indices;
             for (int i = 0; i < 11000; ++i) {
                 // The steps keep the triangles apart in z, up to 10.999. The box spans -50 to 50
                 // there, so it cuts them all at x = 1.
                 const float z = static_cast<float>(i) * 0.001f;
                 const int base = static_cast<int>(vertices.size());
                 vertices.insert(vertices.end(), {{0, 0, z}, {2, 0, z}, {0, 2, z}});
                 indices.insert(indices.end(), {base, base + 1, base + 2});
             }
             mesh.SetVertices(std::move(vertices));
             mesh.SetTriangles(std::move(indices));
             return mesh;
         },
         {Bounds({2, 1, 0}, {2, 4, 100})},
         {},
         [](const auto& mesh) {
             ASSERT_NE(mesh, nullptr);
             // The 33,000 source vertices alone would fit 16-bit indices; the 44,000 appended ones
             // cross the limit.
             EXPECT_GE(mesh->VertexCount(), 65536);
             EXPECT_EQ(mesh->GetIndexFormat(), IndexFormat::UInt32);
             EXPECT_EQ(mesh->Triangles(0).size() % 3, 0u);
         }},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh source = c.source();
        // The volume list is passed by address, so it may be empty here but is never null.
        c.check(WearableBoxClipper::Subtract(source, Matrix4x4::Identity(), c.boxes, &c.volumes));
    }
}

// A channel with any other number of entries than vertices (none, too few,
// too many) is left out of the cut mesh rather than read past its end.
TEST(WearableBoxClipperTest, AChannelIsCarriedOnlyWithOneEntryPerVertex) {
    struct Case {
        std::size_t entries;
        std::size_t vertices;
        bool carried;
    };
    // Zero entries for three vertices is a mesh without that channel. Zero for zero counts as
    // carried because plain equality decides.
    for (const Case& c :
         {Case{3, 3, true}, Case{0, 3, false}, Case{2, 3, false}, Case{4, 3, false}, Case{0, 0, true}}) {
        EXPECT_EQ(WearableBoxClipper::CarriesChannel(c.entries, c.vertices), c.carried)
            << c.entries << " entries for " << c.vertices << " vertices";
    }
}

TEST(WearableBoxClipperTest, UntouchedTrianglesKeepTheirIndicesAndSourceVertices) {
    Mesh mesh("Two");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {10, 0, 0}, {12, 0, 0}, {10, 2, 0}});
    mesh.SetTriangles({0, 1, 2, 3, 4, 5});
    // The matrix moves the mesh by -10 on x: the second triangle lands in the box.
    const auto cut = WearableBoxClipper::Subtract(mesh, Matrix4x4::Translate({-10, 0, 0}),
                                                  {Bounds({1, 1, 0}, {4, 4, 1})}, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Triangles(0), std::vector<int>({0, 1, 2})) << "the cutters are in the matrix's space";
    const auto kept =
        WearableBoxClipper::Subtract(mesh, Matrix4x4::Identity(), {Bounds({11, 1, 0}, {4, 4, 1})}, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Triangles(0), std::vector<int>({0, 1, 2}));
    // The removed triangle's vertices stay too, so the indices of the kept one need no
    // renumbering.
    EXPECT_EQ(kept->VertexCount(), 6);
}

TEST(WearableBoxClipperTest, PolygonHelpers) {
    using V = WearableBoxClipper::Vertex;
    WearableBoxClipper::Polygon polygon;
    WearableBoxClipper::AddDistinct(polygon, V({0, 0, 0}, {1, 0, 0}));
    // The weights differ but the point does not, and only points are compared.
    WearableBoxClipper::AddDistinct(polygon, V({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(polygon.size(), 1u) << "the same point twice in a row is added once";
    WearableBoxClipper::AddDistinct(polygon, V({1, 0, 0}, {0, 1, 0}));
    WearableBoxClipper::AddDistinct(polygon, V({2, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(WearableBoxClipper::HasArea(polygon)) << "collinear points have no area";
    // This repeats the first point but not the last one, (2,0,0), so AddDistinct accepts it as a
    // fourth vertex and leaves its removal to Close.
    WearableBoxClipper::AddDistinct(polygon, V({0, 0, 0}, {0, 0, 1}));
    WearableBoxClipper::Close(polygon);
    EXPECT_EQ(polygon.size(), 3u) << "a last point on the first is closed away";
    EXPECT_FALSE(WearableBoxClipper::Finite(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(WearableBoxClipper::Valid(nullptr));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
