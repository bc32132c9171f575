/*
 * Checks the podium's sizing rules, its generated meshes and the parts it creates, then whole fits
 * of box-built models, including the lighting that a fit starts. The fixture's Stage builds the
 * rig and must run before a test uses its stage or model pointers. Tests of moving shadows or the
 * silhouette then call Fit and run frames on the scene, because that work happens in LateUpdate.
 * Expected numbers are worked out by hand from the podium's factors, so changing a factor there
 * means changing them here.
 */
#include "ui/screens/preview/StorePreviewPodium.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/visuals/GameShaders.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "ui/screens/preview/Character3DPreview.h"
#include "ui/screens/preview/PreviewTestScene.h"
#include "ui/screens/preview/StorePreviewLighting.h"
#include "ui/screens/preview/StorePreviewShaders.h"

namespace HN::UI::Screens {
namespace {

using Platform::Engine::Bounds;
using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Material;

// Compares each axis on its own with an absolute tolerance; a miss on one axis does not stop the
// others from being reported.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class StorePreviewPodiumTest : public ::testing::Test {
protected:
    // A stage (the rig's root) with a podium and a model of boxes under a turntable.
    StorePreviewPodium* Stage(const std::vector<std::pair<Vector3, Vector3>>& boxes) {
        // The podium becomes a sibling of the turntable, so turning the turntable moves the model
        // but not the podium. The stage is the podium's parent, which is where Fit looks for the
        // lighting.
        stage = GameObject::Create("CharPreviewRig");
        GameObject* turntable = GameObject::Create("ModelParent", &stage->GetTransform());
        model = GameObject::Create("Model", &turntable->GetTransform());
        Testing::BuildBoxes(*model, boxes);
        return StorePreviewPodium::Create(&stage->GetTransform());
    }

    // Declared before the pointers and built anew for each test; its Frames call is what makes
    // LateUpdate run.
    Testing::PreviewScene scene;
    GameObject* stage = nullptr;
    GameObject* model = nullptr;
};

TEST_F(StorePreviewPodiumTest, TheRadiusFollowsWideBodiesByWidthAndTallOnesByHeight) {
    // Height wins here: 0.38 x 2 = 0.76 against 0.65 x 1 = 0.65. In the next line width wins, with
    // 0.65 x 2 = 1.3 against 0.38.
    EXPECT_FLOAT_EQ(StorePreviewPodium::RadiusFor(Bounds(Vector3::Zero(), Vector3(1.0f, 2.0f, 1.0f))), 0.76f);
    EXPECT_FLOAT_EQ(StorePreviewPodium::RadiusFor(Bounds(Vector3::Zero(), Vector3(2.0f, 1.0f, 1.0f))), 1.3f);
}

TEST_F(StorePreviewPodiumTest, SoleShadowsStayWithinTheirLimits) {
    const float r = 1.0f;
    struct Case {
        float x, z;
        Vector3 scale;
    };
    // At radius 1 the first case rises from 0.0015 to the lower limit and the second falls from
    // 7.5 to the upper ones, which differ between x and z. The third lies between the limits and
    // passes through unchanged.
    const Case cases[] = {{0.001f, 0.001f, {0.13f, 1.0f, 0.13f}},  // a tiny foot
                          {5.0f, 5.0f, {0.32f, 1.0f, 0.34f}},      // a very long one
                          {0.1f, 0.2f, {0.15f, 1.0f, 0.3f}}};      // 1.5 x the half sizes
    for (const Case& c : cases) {
        ExpectNear(StorePreviewPodium::FootShadowScale(c.x, c.z, r), c.scale);
    }
    // The limits scale with the radius: at 2 the lower one is 2 x 0.13 = 0.26, and even a foot
    // without any size gets that much shadow.
    ExpectNear(StorePreviewPodium::FootShadowScale(0.0f, 0.0f, 2.0f), {0.26f, 1.0f, 0.26f});
}

TEST_F(StorePreviewPodiumTest, TheMeshesAreABeveledDiscAndFadingShadowDiscs) {
    const auto wood = StorePreviewPodium::WoodMesh();
    EXPECT_EQ(wood->Name(), "Store podium beveled cylinder");
    // Eight profile points, each a ring of 96 segments plus the repeated seam vertex.
    EXPECT_EQ(wood->VertexCount(), 8 * 97);
    // Seven bands between the eight rings, 96 quads in each and six indices to a quad.
    EXPECT_EQ(wood->AllTriangles().size(), static_cast<size_t>(7 * 96 * 6));
    EXPECT_NEAR(wood->GetBounds().Max().y, 0.0f, 1e-6f) << "the top at 0";
    EXPECT_NEAR(wood->GetBounds().Min().y, -0.16f, 1e-6f);
    EXPECT_NEAR(wood->GetBounds().Max().x, 1.0f, 1e-5f);
    EXPECT_EQ(wood->Normals().size(), wood->Vertices().size());

    const auto shadow = StorePreviewPodium::ShadowMesh(0.58f, 0.1f);
    EXPECT_EQ(shadow->Name(), "Soft radial contact shadow");
    EXPECT_EQ(shadow->VertexCount(), 33 * 97);
    EXPECT_EQ(shadow->AllTriangles().size(), static_cast<size_t>(32 * 96 * 6));
    const auto& colors = shadow->Colors();
    // Vertices are stored ring by ring from the centre outwards, so the first colour belongs to
    // the centre and the last to the rim.
    EXPECT_FLOAT_EQ(colors.front().a, 0.58f) << "dark in the middle";
    EXPECT_FLOAT_EQ(colors.back().a, 0.0f) << "nothing at the rim";
    EXPECT_FLOAT_EQ(colors.front().r, 0.26f);
    // ShadowMesh computes no normals, unlike WoodMesh; its look comes from the vertex colours
    // alone.
    EXPECT_TRUE(shadow->Normals().empty());
    // This takes the branch that avoids dividing by 1 - 1 = 0.
    const auto flat = StorePreviewPodium::ShadowMesh(0.3f, 1.0f);
    EXPECT_FLOAT_EQ(flat->Colors().back().a, 0.3f) << "an inner radius of 1 never fades";
}

TEST_F(StorePreviewPodiumTest, CreationBuildsTheWoodAndShadowPartsOnThePreviewLayer) {
    // No fit is made here, so the test covers only what Create sets up by itself.
    StorePreviewPodium* podium = Stage({{Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 2.0f, 0.5f)}});
    EXPECT_EQ(podium->GetGameObject().Name(), "StoreWoodenPodium");
    const char* names[] = {"BeveledWood", "FootContact", "GroundShadow", "BaseContact", "SoleContact0",
                           "SoleContact1"};
    for (const char* name : names) {
        Transform* part = podium->GetTransform().Find(name);
        // Fatal, because the lines below dereference the part.
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->GetGameObject().Layer(), 30);
        auto* renderer = part->GetGameObject().GetComponent<Platform::Render::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->RenderingLayerMask(), 128u);
        EXPECT_EQ(renderer->ShadowCasting(), Platform::Render::ShadowCastingMode::Off);
        EXPECT_FALSE(renderer->ReceiveShadows());
        const std::string shader = renderer->SharedMaterial()->GetShader()->Name();
        // Only the wood part has the wood shader; the other five carry the soft shadow.
        EXPECT_EQ(shader, std::string(name) == "BeveledWood" ? "HN/UI/PreviewWood" : "HN/UI/PreviewSoftShadow");
    }
}

TEST_F(StorePreviewPodiumTest, FittingSizesThePodiumUnderTheFeetAndStartsTheLighting) {
    // Two feet, 0.2 wide, at x = -0.3 and 0.3, under a body 1 wide and 2 high.
    StorePreviewPodium* podium =
        Stage({{Vector3(-0.5f, 0.2f, -0.25f), Vector3(0.5f, 2.0f, 0.25f)},
               {Vector3(-0.4f, 0.0f, -0.1f), Vector3(-0.2f, 0.05f, 0.1f)},
               {Vector3(0.2f, 0.0f, -0.1f), Vector3(0.4f, 0.05f, 0.1f)}});
    const Bounds body = Character3DPreview::PosedBodyBounds(*model);
    podium->Fit(body, &model->GetTransform());
    // The body box is 1 wide and 2 high, so the height rule gives 0.38 x 2.
    EXPECT_FLOAT_EQ(podium->Radius(), 0.76f);
    // The lowest vertex and the podium's origin are both at 0, which leaves only the 0.006 gap.
    EXPECT_NEAR(podium->Top(), -0.006f, 1e-6f);
    ExpectNear(podium->WoodPart()->LocalScale(), {0.76f, 0.76f, 0.76f});
    EXPECT_FALSE(podium->Contact()->GetGameObject().ActiveSelf()) << "hidden after every fit";
    const Bounds top = podium->GetBounds();
    EXPECT_NEAR(top.extents.x, 1.09f * 0.76f, 1e-5f);
    EXPECT_NEAR(top.center.y, -0.006f - 0.075f * 0.76f, 1e-5f);

    for (int foot = 0; foot < 2; ++foot) {
        Transform* shadow = podium->FootShadow(foot);
        EXPECT_TRUE(shadow->GetGameObject().ActiveSelf());
        // The feet lie evenly around x = 0, so the mean is 0 and the foot on the negative side
        // becomes foot 0. Only the two foot boxes count: they end at 0.05, under the limit of
        // 0.045 x 2 = 0.09, while the body starts at 0.2.
        EXPECT_NEAR(shadow->LocalPosition().x, foot == 0 ? -0.3f : 0.3f, 1e-4f);
        EXPECT_NEAR(shadow->LocalPosition().y, -0.006f + 0.012f, 1e-6f);
        // At radius 0.76 the limits are about 0.099 and 0.243 in x, so 0.15 is not clamped.
        ExpectNear(shadow->LocalScale(), {0.15f, 1.0f, 0.15f});  // 1.5 x the half size 0.1
    }
    // The sole shadows follow the feet as the turntable turns.
    model->GetTransform().Parent()->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Turning the turntable alone moves no shadow; it takes a frame for LateUpdate to place them
    // again.
    scene.Frames(1);
    // A quarter turn carries the foot from (-0.3, 0) to (0, 0.3) in x and z, while its height
    // stays at -0.006 + 0.012.
    ExpectNear(podium->FootShadow(0)->LocalPosition(), {0.0f, 0.006f, 0.3f});
    EXPECT_NEAR(podium->FootShadow(0)->LocalRotation().EulerAngles().y, 90.0f, 1e-3f);

    auto* lighting = stage->GetComponent<StorePreviewLighting>();
    ASSERT_NE(lighting, nullptr) << "added to the stage by the fit";
    ASSERT_NE(lighting->ShadowTexture(), nullptr);
    // The wood reads the very texture that the lighting draws into, not a copy.
    EXPECT_EQ(podium->WoodMaterial()->GetTexture("_StageShadow"), lighting->ShadowTexture());
    EXPECT_EQ(lighting->ShadowTexture()->Name(), "Store silhouette shadow");
    EXPECT_EQ(lighting->ShadowTexture()->Format(), Platform::Render::RenderTextureFormat::R8);
}

TEST_F(StorePreviewPodiumTest, LowVerticesOnOneSideGiveOneSoleShadowAndNoneGiveNone) {
    // One flat foot standing on edge: every low vertex has the same x, none lies below the mean.
    StorePreviewPodium* podium = Stage({{Vector3(-0.5f, 0.3f, -0.25f), Vector3(0.5f, 2.0f, 0.25f)},
                                        {Vector3(0.25f, 0.0f, -0.1f), Vector3(0.25f, 0.3f, 0.1f)}});
    // FitFeet is called without Fit, so the podium still has its default radius of 1 and top of 0.
    // Every low x is 0.25, and 0.25 < 0.25 is false, which sends all the points to foot 1.
    podium->FitFeet(Character3DPreview::PosedBodyBounds(*model), &model->GetTransform());
    EXPECT_FALSE(podium->FootShadow(0)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(podium->FootShadow(1)->GetGameObject().ActiveSelf());

    GameObject* floating = GameObject::Create("NoSkin", &stage->GetTransform());
    // A model without a skinned mesh yields no low vertices. Foot 1 was visible a moment ago, so
    // this also shows that a new fit hides shadows left by the last one.
    podium->FitFeet(Bounds(Vector3::Zero(), Vector3::One()), &floating->GetTransform());
    EXPECT_FALSE(podium->FootShadow(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(podium->FootShadow(1)->GetGameObject().ActiveSelf());
}

TEST_F(StorePreviewPodiumTest, TheStudioLookSwapsMaterialsOnceAndDrawsTheSilhouetteWithoutOutlines) {
    StorePreviewPodium* podium = Stage({{Vector3(-0.5f, 0.0f, -0.25f), Vector3(0.5f, 2.0f, 0.25f)}});
    auto* body = model->GetComponentInChildren<Platform::Render::Renderer>();
    auto texture = std::make_shared<Platform::Render::RenderTexture>(8, 8, 0);
    auto lit = std::make_shared<Material>(Platform::Render::Shader::Find("Universal Render Pipeline/Lit"));
    lit->SetTexture("_BaseMap", texture);
    // The scale and the colour below are set to distinctive values, so the checks further down can
    // tell a real copy from a fresh material.
    lit->SetTextureScale("_BaseMap", {2.0f, 2.0f});
    lit->SetColor("_BaseColor", Platform::Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    // The outline shader is looked up by name in the next statement, so the game's shaders are
    // registered first.
    Hobnook::Gameplay::Visual::GameShaders::Register();
    auto outline = std::make_shared<Material>(
        Platform::Render::Shader::Find(Hobnook::Gameplay::Visual::GameShaders::CharacterOutline));
    // Slot 0 should be swapped for the studio look and slot 1 left as it is.
    body->SetSharedMaterials({lit, outline});
    podium->Fit(Character3DPreview::PosedBodyBounds(*model), &model->GetTransform());
    // Several frames, so that a material made anew each frame, or a silhouette drawn only once,
    // would show in the counts.
    scene.Frames(3);

    auto* lighting = stage->GetComponent<StorePreviewLighting>();
    const auto& slots = body->SharedMaterials();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->GetShader()->Name(), StorePreviewShaders::StudioShaderName);
    EXPECT_EQ(slots[0]->GetTexture("_BaseMap"), texture);
    EXPECT_EQ(slots[0]->GetTextureScale("_BaseMap"), Platform::Engine::Vector2(2.0f, 2.0f));
    EXPECT_EQ(slots[0]->GetColor("_BaseColor"), Platform::Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(slots[1], outline) << "outlines are left alone";
    EXPECT_EQ(lighting->StudioMaterialCount(), 1) << "made once, reused every frame";

    const auto& commands = lighting->Commands();
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands->Name(), "Store silhouette projection");
    EXPECT_EQ(commands->ExecuteCount(), 3);
    int bodyDraws = 0;
    for (const auto& draw : commands->DrawLog()) {
        EXPECT_EQ(draw.target, lighting->ShadowTexture());
        EXPECT_EQ(draw.material, lighting->MaskMaterial());
        EXPECT_EQ(draw.subMesh, 0) << "the outline slot is never drawn";
        // Counted because the checks in this loop would also pass on an empty log.
        bodyDraws += draw.renderer.Get() == body ? 1 : 0;
    }
    EXPECT_EQ(bodyDraws, 3) << "one silhouette per frame";
    const Platform::Engine::Vector4 origin = podium->WoodMaterial()->GetVector("_StageOrigin");
    EXPECT_NEAR(origin.y, podium->Top(), 1e-6f);
    // The body is 1 wide and 2 high, so the radius is 0.76 and half the stage square is 0.76 x 1.8
    // = 1.368.
    EXPECT_NEAR(origin.w, podium->Radius() * 1.8f, 1e-6f);
    // The mask is drawn and the wood reads it with the same placement; if the two differed, the
    // shadow would land beside the character.
    EXPECT_EQ(lighting->MaskMaterial()->GetVector("_StageOrigin"), origin);
}

}  // namespace
}  // namespace HN::UI::Screens
