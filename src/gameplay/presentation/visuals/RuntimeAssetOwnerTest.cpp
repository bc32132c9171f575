/*
 * Follows a material and a mesh through weak pointers to see when their owners let go of them. One
 * belongs to an active root, the other to an inactive child, and a single ReleaseAll on the root
 * has to free both.
 */
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/visuals/VisualsTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Visual {
namespace {

using Testing::VisualsTest;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::Object;
using Platform::Render::Material;
using Platform::Render::MeshFilter;
using Platform::Render::MeshRenderer;
using Platform::Render::PrimitiveType;
using Platform::Render::Primitives;
using Platform::Render::Shader;
using MaterialPtr = std::shared_ptr<Material>;

TEST_F(VisualsTest, AssetOwnersFreeTheirAssetsOnceIncludingInactiveChildren) {
    GameObject* root = GameObject::Create("Skin");
    GameObject* child = GameObject::Create("Hidden", &root->GetTransform());
    child->SetActive(false);
    std::weak_ptr<Material> rootMaterial;
    std::weak_ptr<Platform::Render::Mesh> childMesh;
    {
        // The local pointer would keep the material alive, so the block ends before the checks and
        // leaves the owner's reference as the last one.
        auto material = RuntimeAssetOwner::Own(root, std::make_shared<Material>(litShader));
        RuntimeAssetOwner::Own(root, material);
        rootMaterial = material;
        childMesh = RuntimeAssetOwner::Own(child, std::make_shared<Platform::Render::Mesh>());
    }
    EXPECT_EQ(root->GetComponent<RuntimeAssetOwner>()->OwnedCount(), 1) << "the same asset registers once";
    EXPECT_FALSE(rootMaterial.expired());
    RuntimeAssetOwner::ReleaseAll(root);
    EXPECT_TRUE(rootMaterial.expired());
    EXPECT_TRUE(childMesh.expired());
    // Release empties the list but leaves the component on the child.
    EXPECT_EQ(child->GetComponent<RuntimeAssetOwner>()->OwnedCount(), 0);
    Object::DestroyImmediate(root);
    RuntimeAssetOwner::ReleaseAll(nullptr);
    // The type is spelled out because it can't be deduced from nullptr. A null asset registers
    // nothing and comes back as null.
    EXPECT_EQ(RuntimeAssetOwner::Own<Material>(root, nullptr), nullptr);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Visual
