/*
 * Checks the built-in meshes and the objects built from them. The first test walks each shape's
 * shared mesh and compares its bounds, array sizes and triangle winding with a table; the second
 * creates objects inside a live engine runtime and looks at the components they carry. Both rely
 * on SharedMesh handing back one mesh per shape, which lets a filter's mesh be compared by
 * pointer.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Platform::Render {
namespace {

// One pass over the table covers all six shapes. Each failure message carries the shape's name,
// since the line number alone would not tell which row failed.
TEST(Primitives, ShapesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 size;
    };
    // Sizes are full extents, not half extents: the quad has no depth and the plane no height, so
    // one axis of each is 0.
    const Case cases[] = {
        {PrimitiveType::Quad, "Quad", {1, 1, 0}},         {PrimitiveType::Plane, "Plane", {10, 0, 10}},
        {PrimitiveType::Cube, "Cube", {1, 1, 1}},         {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
        {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}}, {PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Mesh> mesh = Primitives::SharedMesh(c.type);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Name(), c.name);
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
        // Size alone would also pass for a shifted mesh, so the centre is checked to lie on the
        // origin.
        EXPECT_NEAR(mesh->GetBounds().center.Magnitude(), 0.0f, 1e-4f) << c.name;
        // Normals and texture coordinates are looked up by vertex index, so both arrays must be as
        // long as the vertex array.
        EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size()) << c.name;
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size()) << c.name;
        const std::vector<int>& triangles = mesh->Triangles(0);
        // Stops here on an empty list, because the winding loop below would then pass without
        // looking at anything.
        ASSERT_FALSE(triangles.empty()) << c.name;
        int inward = 0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3& a = mesh->Vertices()[triangles[i]];
            // The cross product of two edges gives the side the winding faces. Edges (0, 1, 0) and
            // (1, 1, 0) give (0, 0, -1), which agrees with a quad's -z normal.
            const Vector3 face = Vector3::Cross(mesh->Vertices()[triangles[i + 1]] - a,
                                                mesh->Vertices()[triangles[i + 2]] - a);
            // A triangle with no area has a zero cross product, so its dot product is 0 and it is
            // counted as wrong too.
            if (Vector3::Dot(face, mesh->Normals()[triangles[i]]) <= 0.0f) {
                ++inward;
            }
        }
        EXPECT_EQ(inward, 0) << c.name << ": every triangle's front agrees with its normals";
    }
    // Compares pointers, not contents: a second request must return the very same mesh.
    EXPECT_EQ(Primitives::SharedMesh(PrimitiveType::Cube), Primitives::SharedMesh(PrimitiveType::Cube));
    EXPECT_NEAR(Primitives::SharedMesh(PrimitiveType::Quad)->Normals()[0].z, -1.0f, 1e-6f) << "a quad faces -z";
}

// The runtime is set up before the first object is created and outlives all use of the objects
// below.
TEST(Primitives, CreateBuildsRendererFilterAndCollider) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    struct Case {
        PrimitiveType type;
        bool box;
        bool sphere;
        bool capsule;
    };
    // Exactly one collider kind is expected per row; a cylinder shares the capsule collider with
    // the capsule.
    const Case cases[] = {
        {PrimitiveType::Cube, true, false, false},
        {PrimitiveType::Sphere, false, true, false},
        {PrimitiveType::Cylinder, false, false, true},
        {PrimitiveType::Capsule, false, false, true},
        {PrimitiveType::Plane, true, false, false},
    };
    for (const Case& c : cases) {
        Platform::Engine::GameObject* object = Primitives::Create(c.type);
        const auto* filter = object->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->SharedMesh(), Primitives::SharedMesh(c.type));
        const auto* renderer = object->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Name(), "Universal Render Pipeline/Lit");
        // Comparing presence with the flag checks both directions: the right collider is there and
        // the other two are not.
        EXPECT_EQ(object->GetComponent<Platform::Physics::BoxCollider>() != nullptr, c.box) << object->Name();
        EXPECT_EQ(object->GetComponent<Platform::Physics::SphereCollider>() != nullptr, c.sphere) << object->Name();
        EXPECT_EQ(object->GetComponent<Platform::Physics::CapsuleCollider>() != nullptr, c.capsule) << object->Name();
    }
    // The lookup works by the name that Create gave the cube in the loop above.
    Platform::Engine::GameObject* cube = Platform::Engine::GameObject::Find("Cube");
    ASSERT_NE(cube, nullptr);
    cube->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    cube->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // The unit cube reaches 0.5 each way. Scaled by 2 in x and moved up by 3, it spans -1 to 1,
    // 2.5 to 3.5 and -0.5 to 0.5, so the size is (2, 1, 1) around (0, 3, 0).
    const Bounds world = cube->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_EQ(world.center, Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(world.Size(), Vector3(2.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace Platform::Render
