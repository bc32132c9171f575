/*
 * Covers the outline's life on real renderers: attaching, sizing, reconfiguring, removal and
 * running without a template. The fixture supplies the shaders, the models and the template, and
 * the tests read the results back from the material and from the renderers' material lists.
 */
#include "gameplay/presentation/visuals/MeshOutline.h"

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

TEST_F(VisualsTest, OutlineAppendsOneMaterialReusesAnOutlineSlotAndSkipsBillboards) {
    GameObject* root = GameObject::Create("Character");
    MeshRenderer* body = MakeModel("Body", root);
    MeshRenderer* hat = MakeModel("Hat", root);
    // Name and shader both match an outline, and it sits in the first slot, so the test can tell
    // reuse in place from appending at the end.
    auto oldOutline = std::make_shared<Material>(outlineShader);
    oldOutline->SetName("HNOutline (instance)");
    hat->SetSharedMaterials({oldOutline, std::make_shared<Material>(litShader)});
    MeshRenderer* sparkle = MakeModel("Sparkle", root);
    sparkle->SetSharedMaterials({std::make_shared<Material>(billboardShader)});

    MeshOutline* outline = AddOutline(root, 0.02f, true);
    const MaterialPtr& material = outline->OutlineMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "HNOutline (instance)");
    ASSERT_EQ(body->SharedMaterials().size(), 2u);
    EXPECT_EQ(body->SharedMaterials()[1], material);
    ASSERT_EQ(hat->SharedMaterials().size(), 2u) << "the existing outline slot is reused";
    EXPECT_EQ(hat->SharedMaterials()[0], material);
    // The billboard shader keeps this renderer out of the targets, so its list stays as it was.
    EXPECT_EQ(sparkle->SharedMaterials().size(), 1u);
    EXPECT_TRUE(material->IsKeywordEnabled("_OUTLINEMODE_NORMALOFFSET"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Enabled"), 1.0f);

    // Other code reorders the body's materials; the outline still leaves exactly once.
    const MaterialPtr lit = body->SharedMaterials()[0];
    // The outline moves from index 1 to 0, so removal by the index stored at attach time would
    // take the lit material instead.
    body->SetSharedMaterials({material, lit});
    Object::DestroyImmediate(outline);
    ASSERT_EQ(body->SharedMaterials().size(), 1u);
    EXPECT_EQ(body->SharedMaterials()[0], lit);
    // The outline that once filled the slot does not come back; only the lit material remains.
    EXPECT_EQ(hat->SharedMaterials().size(), 1u);
}

TEST_F(VisualsTest, OutlineSizeFollowsScaleAndIsCappedByTheSmallestMesh) {
    GameObject* big = GameObject::Create("Big");
    big->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    MakeModel("Model", big);
    MeshOutline* scaled = AddOutline(big, 0.02f, true);
    // 0.02 divided by the world scale of 2 gives 0.01, which lies below the cap for this mesh.
    EXPECT_FLOAT_EQ(scaled->OutlineMaterial()->GetFloat("_Size"), 0.01f);

    GameObject* small = GameObject::Create("Small");
    MakeModel("Model", small);
    MeshOutline* capped = AddOutline(small, 0.5f, true);
    const float halfDiagonal = Primitives::SharedMesh(PrimitiveType::Cube)->GetBounds().extents.Magnitude();
    // At scale 1 the requested 0.5 is far above 0.06 of the mesh radius, so the cap decides the
    // result.
    EXPECT_FLOAT_EQ(capped->OutlineMaterial()->GetFloat("_Size"), 0.06f * halfDiagonal);

    // In Scale mode the size reaches the material unchanged, with neither the division nor the
    // cap.
    capped->Configure(OutlineMode::Scale, Platform::Engine::Color::Black(), 1.05f, false, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(capped->OutlineMaterial()->GetFloat("_Size"), 1.05f);
    EXPECT_TRUE(capped->OutlineMaterial()->IsKeywordEnabled("_OUTLINEMODE_SCALE"));
    EXPECT_FALSE(capped->OutlineMaterial()->IsKeywordEnabled("_OUTLINEMODE_NORMALOFFSET"));
    EXPECT_FLOAT_EQ(capped->OutlineMaterial()->GetFloat("_Enabled"), 1.0f) << "it was visible, so it stays";
    capped->SetOutline(false);
    EXPECT_FLOAT_EQ(capped->OutlineMaterial()->GetFloat("_Enabled"), 0.0f);
}

TEST_F(VisualsTest, WithoutATemplateTheOutlineWarnsAndOnlyStoresValues) {
    // Must come before the component is added, because Awake looks the template up only once.
    VisualTemplates::Clear();
    LogCapture logs;
    GameObject* counter = GameObject::Create("Counter");
    MeshRenderer* renderer = MakeModel("Model", counter);
    MeshOutline* outline = counter->AddComponent<MeshOutline>();
    EXPECT_TRUE(logs.Contains("[MeshOutline] Outline template missing: Resources/Shaders/HNOutline*."));
    EXPECT_FALSE(outline->OutlineMaterial());
    // The request is remembered although there is no material to show it, and the renderer keeps
    // its single material.
    outline->SetOutline(true);
    EXPECT_TRUE(outline->IsOutlineVisible());
    EXPECT_EQ(renderer->SharedMaterials().size(), 1u);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Visual
