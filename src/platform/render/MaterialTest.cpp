/*
 * Exercises how a material takes its default property names from its shader, and how copies and
 * per-renderer instances stay apart from the shared original. Shaders come out of a registry that
 * outlives a single test, so each test that registers one resets the registry before it ends. The
 * last test also drives MeshRenderer, where a shared material turns into a private instance on
 * request.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace Platform::Render {
namespace {

// Covers both sources of a shader, the stock names and those added by Register, and the mapping
// between property names and ids.
TEST(Shader, FindsStockAndRegisteredShadersByName) {
    for (const char* name : {"Universal Render Pipeline/Unlit", "Universal Render Pipeline/Lit", "Sprites/Default",
                             "Particles/Standard Unlit", "Universal Render Pipeline/Particles/Unlit",
                             "Standard"}) {
        const std::shared_ptr<Shader> shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->Name(), name);
    }
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    Shader::Register("UI/Store/Preview", {{"_MainTex", ShaderPropertyKind::Texture}});
    EXPECT_NE(Shader::Find("UI/Store/Preview"), nullptr);
    // The registry is reached through static calls and keeps its entries between them. Without the
    // reset, a later test in the same process would still find this name.
    Shader::ResetRegistry();
    EXPECT_EQ(Shader::Find("UI/Store/Preview"), nullptr);
    // An id must be the same for each lookup of one name, differ between these two names and lead
    // back to its name.
    EXPECT_EQ(Shader::PropertyToId("_BaseColor"), Shader::PropertyToId("_BaseColor"));
    EXPECT_NE(Shader::PropertyToId("_BaseColor"), Shader::PropertyToId("_Color"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToId("_StageShadow")), "_StageShadow");
}

TEST(Material, MainPropertiesFollowTheShader) {
    Material pipeline(Shader::Find("Universal Render Pipeline/Unlit"));
    Material classic(Shader::Find("Sprites/Default"));
    EXPECT_EQ(pipeline.MainColorName(), "_BaseColor");
    EXPECT_EQ(pipeline.MainTextureName(), "_BaseMap");
    EXPECT_EQ(classic.MainColorName(), "_Color");
    EXPECT_EQ(classic.MainTextureName(), "_MainTex");

    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    pipeline.SetMainColor(red);
    EXPECT_EQ(pipeline.GetColor("_BaseColor"), red);
    // SetMainColor wrote to _BaseColor alone, so the other colour name still reads as unset.
    EXPECT_EQ(pipeline.GetColor("_Color"), Color::White()) << "unset colours read white";
    auto texture = std::make_shared<Texture2D>(2, 2);
    pipeline.SetMainTexture(texture);
    // Scale and offset are kept per texture property. Setting the scale leaves the offset at zero.
    pipeline.SetTextureScale("_BaseMap", {2.0f, 3.0f});
    EXPECT_EQ(pipeline.GetTexture("_BaseMap"), texture);
    EXPECT_EQ(pipeline.GetTextureScale("_BaseMap"), Vector2(2.0f, 3.0f));
    EXPECT_EQ(pipeline.GetTextureOffset("_BaseMap"), Vector2::Zero());

    // A property counts as present for either of two reasons: the shader declares it, even with no
    // value set, or the material has been given a value for it.
    EXPECT_TRUE(pipeline.HasProperty("_Cutoff")) << "declared by the shader";
    EXPECT_FALSE(pipeline.HasProperty("_StageOrigin"));
    pipeline.SetVector("_StageOrigin", {1.0f, 2.0f, 3.0f, 0.0f});
    EXPECT_TRUE(pipeline.HasProperty("_StageOrigin")) << "set on the material";
    EXPECT_EQ(pipeline.GetVector("_StageOrigin"), Vector4(1.0f, 2.0f, 3.0f, 0.0f));

    pipeline.EnableKeyword("OUTLINE_ON");
    EXPECT_TRUE(pipeline.IsKeywordEnabled("OUTLINE_ON"));
    pipeline.DisableKeyword("OUTLINE_ON");
    EXPECT_FALSE(pipeline.IsKeywordEnabled("OUTLINE_ON"));
    EXPECT_EQ(pipeline.RenderQueue(), 2000);
    pipeline.SetRenderQueue(3000);
    pipeline.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(pipeline.RenderQueue(), 3000);
    EXPECT_EQ(pipeline.GetTag("RenderType"), "Transparent");
    // A tag that was not set reads as an empty string, even though the render queue itself has
    // been changed.
    EXPECT_EQ(pipeline.GetTag("Queue"), "");
}

TEST(Material, CopiesAndInstancesLeaveTheOriginalAlone) {
    // Locals are destroyed in reverse order, so the runtime outlives the materials and shader
    // pointers declared below it.
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    // A project's own shader, with a property of its own beside the pipeline's colour.
    const std::shared_ptr<Shader> outlined = Shader::Register(
        "Tests/Outlined", {{"_BaseColor", ShaderPropertyKind::Color}, {"_OutlineWidth", ShaderPropertyKind::Float}});
    auto shared = std::make_shared<Material>(outlined);
    shared->SetFloat("_OutlineWidth", 1.0f);
    Material copy(*shared);
    copy.SetFloat("_OutlineWidth", 2.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_OutlineWidth"), 1.0f);

    auto* first = Platform::Engine::GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* second = Platform::Engine::GameObject::Create("B")->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // The first call makes the renderer's private material and the next returns the same one. From
    // here on the first renderer no longer shows the shared material, while the second still does.
    const std::shared_ptr<Material> own = first->InstanceMaterial();
    EXPECT_EQ(first->InstanceMaterial(), own) << "made once";
    own->SetColor("_BaseColor", Color::Clear());
    EXPECT_EQ(second->SharedMaterial(), shared);
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(own->Name(), "Tests/Outlined (Instance)");
    first->SetSharedMaterial(shared);
    // Assigning even the same shared material ends the old instance. The test still holds own, so
    // its memory cannot be reused and the pointer comparison is meaningful.
    EXPECT_NE(first->InstanceMaterial(), own) << "a new shared material needs a new instance";
    Shader::ResetRegistry();
}

}  // namespace
}  // namespace Platform::Render
