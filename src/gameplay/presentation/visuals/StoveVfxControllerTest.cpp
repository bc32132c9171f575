#include "gameplay/presentation/visuals/StoveVfxController.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/feel/FeelParticleEmitter.h"
#include "gameplay/presentation/visuals/CounterVisualsTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Counters {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Testing::CounterVisualsTest;
using Testing::FakeStove;

class StoveVfxControllerTest : public CounterVisualsTest {
protected:
    void SetUp() override {
        CounterVisualsTest::SetUp();
        GameObject* object = GameObject::Create("Stove");
        object->SetActive(false);
        stove = object->AddComponent<FakeStove>();
        vfx = object->AddComponent<StoveVfxController>();
    }
    void Activate() {
        stove->GetGameObject().SetActive(true);
        Frame();
    }
    float WhiteRate() const { return vfx->WhiteSmoke()->Settings().rateOverTime; }
    float BlackRate() const { return vfx->BlackSmoke()->Settings().rateOverTime; }

    FakeStove* stove = nullptr;
    StoveVfxController* vfx = nullptr;
};

TEST_F(StoveVfxControllerTest, CookingSteamsBurningSmokesAndBurnsAndDoneIsOff) {
    Activate();
    ASSERT_TRUE(vfx->VfxReady());
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateOff);

    stove->cooking = true;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateWhite);
    EXPECT_TRUE(vfx->WhiteSmoke()->IsPlaying());
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());
    EXPECT_FLOAT_EQ(WhiteRate(), 5.6f);
    stove->progress = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(WhiteRate(), 8.0f) << "steam follows the cook progress every frame";
    EXPECT_NEAR(vfx->WhiteSmoke()->GetTransform().Position().y, 0.52f, 1e-5f);

    stove->burning = true;
    stove->progress = 0.0f;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateBlackFire);
    EXPECT_FALSE(vfx->WhiteSmoke()->IsPlaying());
    EXPECT_TRUE(vfx->BlackSmoke()->IsPlaying());
    EXPECT_TRUE(vfx->FireRoot()->ActiveSelf());
    EXPECT_FLOAT_EQ(BlackRate(), 9.0f);
    EXPECT_NEAR(vfx->FireRoot()->GetTransform().Position().y, 0.64f, 1e-5f);

    settings.particleIntensity = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(BlackRate(), 4.5f);
    EXPECT_FLOAT_EQ(vfx->FireMaterial()->GetColor("_BaseColor").a, 0.5f);

    stove->cooking = false;
    stove->burning = false;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateOff);
    EXPECT_FALSE(vfx->BlackSmoke()->IsPlaying());
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());
}

TEST_F(StoveVfxControllerTest, AnOvenNeverBurnsAndIntensityZeroHidesEverythingUntilRaised) {
    stove->hasBurnPhase = false;
    Activate();
    stove->cooking = true;
    stove->burning = true;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateWhite);
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());

    settings.particleIntensity = 0.0f;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateOff);
    EXPECT_FALSE(vfx->WhiteSmoke()->IsPlaying());
    settings.particleIntensity = 1.0f;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateWhite);
    EXPECT_TRUE(vfx->WhiteSmoke()->IsPlaying());
}

TEST_F(StoveVfxControllerTest, ADedicatedServerBuildsNothingAndALowSmokeHeightIsRaised) {
    stove->dedicatedServer = true;
    vfx->smokeHeight = 0.2f;
    Activate();
    EXPECT_FALSE(vfx->VfxReady());
    EXPECT_EQ(vfx->WhiteSmoke(), nullptr);
    EXPECT_EQ(vfx->FireRoot(), nullptr);
    EXPECT_FLOAT_EQ(vfx->smokeHeight, 0.45f);
}

TEST_F(StoveVfxControllerTest, TheFlameTurnsOnlyAboutUpAndFacesAwayFromAnOverheadCamerasForward) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Platform::Render::Camera::MainCameraTag);
    cameraObject->AddComponent<Platform::Render::Camera>();
    cameraObject->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // Right above the flame, looking down and a little along world +z.
    cameraObject->GetTransform().SetRotation(Platform::Engine::Quaternion::Euler(80.0f, 0.0f, 0.0f));
    ASSERT_GT(cameraObject->GetTransform().Forward().z, 0.1f);
    MainCameraCache::Reset();
    Activate();
    stove->burning = true;
    Frame();
    const Vector3 facing = vfx->FireRoot()->GetTransform().Forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "opposite of the camera's horizontal forward";

    cameraObject->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    Frame(0.6);
    const Vector3 toSide = vfx->FireRoot()->GetTransform().Forward();
    EXPECT_NEAR(toSide.x, 1.0f, 1e-3f);
}

TEST_F(StoveVfxControllerTest, SharedAssetsAreBuiltOnceForEveryStove) {
    const auto texture = StoveVfxController::SoftSmokeTexture();
    EXPECT_EQ(StoveVfxController::SoftSmokeTexture(), texture);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_FALSE(texture->IsReadable());
    const auto material = StoveVfxController::SmokeMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "StoveSoftSmokeMat");
    EXPECT_EQ(material->GetTexture("_MainTex").get(), texture.get());
    EXPECT_GE(material->RenderQueue(), 3000);
    material->SetRenderQueue(2000);
    EXPECT_GE(StoveVfxController::SmokeMaterial()->RenderQueue(), 3000) << "made transparent again";
    const auto quad = StoveVfxController::FireQuadMesh();
    EXPECT_EQ(quad->VertexCount(), 4);
    EXPECT_EQ(quad->AllTriangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
}

TEST_F(StoveVfxControllerTest, AuthoredEffectsAreUsedWhenTheyHoldWhatTheyNeed) {
    const Platform::Engine::ObjectTemplate white{"Steam", [](GameObject& root) {
        root.AddComponent<Feel::FeelParticleEmitter>()->Settings().rateOverTime = 12.0f;
    }};
    const Platform::Engine::ObjectTemplate blackWithoutRate{"Soot", [](GameObject& root) {
        root.AddComponent<Feel::FeelParticleEmitter>()->Settings().rateOverTime = 0.0f;
    }};
    const Platform::Engine::ObjectTemplate emptyFlame{"NoFlame", [](GameObject&) {}};
    vfx->whiteSmokePrefab = &white;
    vfx->blackSmokePrefab = &blackWithoutRate;
    vfx->firePrefab = &emptyFlame;
    Activate();
    ASSERT_NE(vfx->WhiteSmoke(), nullptr);
    EXPECT_EQ(vfx->WhiteSmoke()->GetGameObject().Name(), "WhiteSmoke");
    EXPECT_FLOAT_EQ(vfx->BaseWhiteRate(), 12.0f);
    EXPECT_FLOAT_EQ(vfx->BaseBlackRate(), 9.0f) << "a template without a usable rate falls back";
    ASSERT_NE(vfx->FireRoot(), nullptr) << "a flame template without a renderer is replaced by the built flame";
    EXPECT_NE(vfx->FireRoot()->GetComponent<Platform::Render::MeshRenderer>(), nullptr);
    stove->cooking = true;
    stove->progress = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(vfx->WhiteSmoke()->Settings().rateOverTime, 12.0f);
    EXPECT_EQ(StoveVfxController::TemplateRate(0.005f, 8.0f), 8.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Counters
