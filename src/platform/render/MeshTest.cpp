/*
 * Checks that a mesh refuses inconsistent changes, drops outdated channels and derives correct
 * normals, tangents and bounds. Most tests start from the fixture's square, whose corners, uvs and
 * winding make the expected values easy to work out by hand. Other meshes are built locally where
 * a test needs a different vertex count or none.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Primitives.h"

namespace Platform::Render {
namespace {

// Refused changes log errors, so the log is quiet while a test runs and is switched back on in the
// destructor.
class MeshTest : public ::testing::Test {
protected:
    MeshTest() {
        Platform::Engine::Log::SetQuiet(true);
        // A unit square in the x-y plane, front towards -z.
        quad.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        // Must follow SetVertices, since a uv list is accepted only when its length equals the
        // vertex count.
        quad.SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        quad.SetTriangles({0, 2, 3, 0, 3, 1});
    }
    ~MeshTest() override { Platform::Engine::Log::SetQuiet(false); }

    Mesh quad{"Square"};
};

TEST_F(MeshTest, BrokenChangesAreRefusedAndChangeNothing) {
    EXPECT_FALSE(quad.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(quad.SetColors(std::vector<Color>(5)));
    // Four entries are the right length, so it is the channel number that is refused: the valid
    // ones run from 0 to 7.
    EXPECT_FALSE(quad.SetUvChannel(8, std::vector<Vector4>(4)));
    EXPECT_FALSE(quad.SetTriangles({0, 1}));
    // Index 4 is one past the last of the four vertices.
    EXPECT_FALSE(quad.SetTriangles({0, 1, 4}));
    EXPECT_FALSE(quad.SetTriangles({0, 1, -1}));
    EXPECT_FALSE(quad.SetTriangles({0, 1, 2}, 1)) << "no second submesh yet";
    EXPECT_FALSE(quad.SetVertices({{0, 0, 0}, {1, 0, 0}})) << "the triangles use vertex 3";
    EXPECT_EQ(quad.VertexCount(), 4);
    EXPECT_EQ(quad.Triangles(0), (std::vector<int>{0, 2, 3, 0, 3, 1}));
    EXPECT_TRUE(quad.Normals().empty());
    EXPECT_TRUE(quad.Triangles(7).empty());
}

TEST_F(MeshTest, NewVertexCountDropsStaleChannels) {
    Mesh mesh("Grown");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetColors(std::vector<Color>(3, Color::White())));
    ASSERT_TRUE(mesh.SetUvChannel(3, std::vector<Vector4>(3)));
    // Going from three to four vertices is allowed because this mesh has no triangles. The
    // three-entry channels no longer match and are emptied.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_TRUE(mesh.Colors().empty());
    EXPECT_TRUE(mesh.UvChannel(3).empty());
}

TEST_F(MeshTest, SubmeshesAndIndexFormat) {
    quad.SetSubMeshCount(2);
    ASSERT_TRUE(quad.SetTriangles({0, 1, 2}, 1));
    // Six indices from the fixture's square and three from the new submesh.
    EXPECT_EQ(quad.AllTriangles().size(), 9u);

    Mesh big("Big");
    // With 70000 vertices, index 69999 names a real vertex, so only the 16-bit format can refuse
    // it.
    big.SetVertices(std::vector<Vector3>(70000));
    EXPECT_FALSE(big.SetTriangles({0, 1, 69999})) << "16-bit indices stop at 65535";
    ASSERT_TRUE(big.SetIndexFormat(IndexFormat::UInt32));
    ASSERT_TRUE(big.SetTriangles({0, 1, 69999}));
    EXPECT_FALSE(big.SetIndexFormat(IndexFormat::UInt16)) << "current indices would not fit";
    EXPECT_EQ(big.GetIndexFormat(), IndexFormat::UInt32);
}

TEST_F(MeshTest, RecalculationsGiveNormalsTangentsAndBounds) {
    // Normals have to come first, because RecalculateTangents returns false without them.
    quad.RecalculateNormals();
    ASSERT_EQ(quad.Normals().size(), 4u);
    for (const Vector3& normal : quad.Normals()) {
        EXPECT_NEAR(normal.z, -1.0f, 1e-6f) << "clockwise as seen from -z faces -z";
    }
    ASSERT_TRUE(quad.RecalculateTangents());
    for (const Vector4& tangent : quad.Tangents()) {
        EXPECT_NEAR(tangent.x, 1.0f, 1e-6f) << "u grows along +x";
        EXPECT_FLOAT_EQ(std::fabs(tangent.w), 1.0f);
    }
    // The bounds were already computed when the fixture set its triangles.
    EXPECT_EQ(quad.GetBounds().center, Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(quad.GetBounds().Size(), Vector3(1.0f, 1.0f, 0.0f));

    Mesh bare("Bare");
    EXPECT_FALSE(bare.RecalculateTangents()) << "needs normals and uvs";
}

TEST_F(MeshTest, CloneIsIndependent) {
    // This cube is cached for the whole process, so a clone that shared data with it would spoil
    // it for later users.
    const std::shared_ptr<Mesh> shared = Primitives::SharedMesh(PrimitiveType::Cube);
    const std::shared_ptr<Mesh> copy = shared->Clone();
    // Keeping the vertex count lets the copied triangles pass the check in SetVertices.
    copy->SetVertices(std::vector<Vector3>(copy->VertexCount(), Vector3::Zero()));
    copy->SetName("Changed");
    EXPECT_EQ(shared->Name(), "Cube");
    EXPECT_NE(shared->Vertices()[0], Vector3::Zero());
    quad.Clear();
    EXPECT_EQ(quad.VertexCount(), 0);
    EXPECT_EQ(quad.Name(), "Square") << "clearing keeps the name";
}

}  // namespace
}  // namespace Platform::Render
