/*
 * Tests baking on a small rig whose results can be worked out by hand. The fixture builds a
 * straight arm, binds it and bends the upper bone; each test then changes one thing, such as the
 * renderer's transform, a bone or the mesh, and bakes again. The body object is not a parent of
 * the bones, so moving it leaves their world pose alone.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"

namespace Platform::Render {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The unused slots name bone 0, a real bone, and are kept out of the result by their zero weight
// alone.
BoneWeight Single(int bone) {
    BoneWeight weight;
    weight.boneIndex = {bone, 0, 0, 0};
    weight.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    return weight;
}

BoneWeight Half(int first, int second) {
    BoneWeight weight;
    weight.boneIndex = {first, second, 0, 0};
    weight.weight = {0.5f, 0.5f, 0.0f, 0.0f};
    return weight;
}

// Two bones stacked on the y axis, the upper one bent 90 degrees about z, and
// three vertices: one on each bone and one shared half and half.
class TwoBoneRig : public ::testing::Test {
protected:
    TwoBoneRig() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        GameObject* root = GameObject::Create("Root");
        GameObject* upper = GameObject::Create("Upper", &root->GetTransform());
        upper->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        lower = &root->GetTransform();
        elbow = &upper->GetTransform();

        auto mesh = std::make_shared<Mesh>("Arm");
        // The last two vertices share a place, so any difference between them after the bake comes
        // from their weights.
        mesh->SetVertices({{0.0f, 0.5f, 0.0f}, {0.0f, 1.5f, 0.0f}, {0.0f, 1.5f, 0.0f}});
        mesh->SetNormals({{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
        mesh->SetTriangles({0, 1, 2});
        mesh->SetBoneWeights({Single(0), Single(1), Half(0, 1)});
        // Bind poses: the inverse of each bone's pose when the mesh was bound.
        mesh->SetBindPoses({Matrix4x4::Identity(), Matrix4x4::Translate({0.0f, -1.0f, 0.0f})});

        GameObject* body = GameObject::Create("Body");
        skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh);
        skin->SetBones({lower, elbow});
        // The bind poses describe the straight arm, so this turn is the whole deformation the
        // tests see.
        elbow->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    }

    // Declared first, so it is built before the constructor body creates any object and destroyed
    // after the other members.
    Platform::Engine::Runtime runtime;
    Platform::Engine::Transform* lower = nullptr;
    Platform::Engine::Transform* elbow = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(TwoBoneRig, BakeMatchesHandComputedVertices) {
    Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), 3);
    // The upper bone turns (0, 0.5, 0) above the elbow to (-0.5, 0, 0).
    ExpectNear(baked.Vertices()[0], {0.0f, 0.5f, 0.0f}, "lower bone only");
    ExpectNear(baked.Vertices()[1], {-0.5f, 1.0f, 0.0f}, "upper bone only");
    // The lower bone leaves the vertex at (0, 1.5, 0) and the upper one takes it to (-0.5, 1, 0);
    // this is the midpoint.
    ExpectNear(baked.Vertices()[2], {-0.25f, 1.25f, 0.0f}, "half and half");
    ExpectNear(baked.Normals()[1], {0.0f, 1.0f, 0.0f}, "the normal turns with its bone");
    // The two bones give (1, 0, 0) and (0, 1, 0). Their average is shorter than 1, so the bake has
    // to normalise it.
    ExpectNear(baked.Normals()[2], Vector3(0.5f, 0.5f, 0.0f).Normalized(), "blended normal");
    EXPECT_EQ(baked.Triangles(0), (std::vector<int>{0, 1, 2}));
    // No single vertex sits at this corner: x comes from the second vertex and y from the first.
    ExpectNear(baked.GetBounds().Min(), {-0.5f, 0.5f, 0.0f}, "bounds follow the pose");
    ExpectNear(skin->SharedMesh()->Vertices()[1], {0.0f, 1.5f, 0.0f}, "the source mesh is untouched");
}

TEST_F(TwoBoneRig, ScaleOfTheRendererIsKeptOrTakenOut) {
    auto& body = skin->GetTransform();
    body.SetPosition({1.0f, 0.0f, 0.0f});
    body.SetLocalScale({2.0f, 2.0f, 2.0f});
    Mesh withScale;
    skin->BakeMesh(withScale, true);
    // The bones hold the vertex at (-0.5, 1, 0) in the world. Taking out the position gives (-1.5,
    // 1, 0), and halving for the scale of 2 gives this.
    ExpectNear(withScale.Vertices()[1], {-0.75f, 0.5f, 0.0f}, "full local space");
    ExpectNear(body.TransformPoint(withScale.Vertices()[1]), {-0.5f, 1.0f, 0.0f}, "back to the bone's world place");
    Mesh withoutScale;
    skin->BakeMesh(withoutScale, false);
    ExpectNear(withoutScale.Vertices()[1], {-1.5f, 1.0f, 0.0f}, "position taken out, scale kept");
}

TEST_F(TwoBoneRig, DestroyedBoneLeavesItsShareToTheOthers) {
    Platform::Engine::Object::DestroyImmediate(&elbow->GetGameObject());
    Mesh baked;
    skin->BakeMesh(baked);
    // The lower bone alone adds up to (0, 0.75, 0), which is divided by its weight of 0.5.
    ExpectNear(baked.Vertices()[2], {0.0f, 1.5f, 0.0f}, "the lower bone takes the whole weight");
    ExpectNear(baked.Vertices()[1], {0.0f, 1.5f, 0.0f}, "no bone left: the mesh's own place");
    // The slot stays in the list, so the other bone keeps its index.
    EXPECT_EQ(skin->Bones()[1], nullptr);
}

TEST_F(TwoBoneRig, MeshWithoutWeightsBakesAsItIs) {
    // Three vertices with no weights fail the bake's size check, which returns the plain copy.
    auto plain = std::make_shared<Mesh>(*skin->SharedMesh());
    plain->SetBoneWeights({});
    skin->SetSharedMesh(plain);
    Mesh baked;
    skin->BakeMesh(baked);
    ExpectNear(baked.Vertices()[1], {0.0f, 1.5f, 0.0f}, "unskinned");
    skin->SetSharedMesh(nullptr);
    // The output still holds the vertices of the previous bake, so a count of 0 shows that it was
    // cleared.
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.VertexCount(), 0);
}

}  // namespace
}  // namespace Platform::Render
