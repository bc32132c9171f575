/*
 * Drives a stove's smoke and fire through a fake stove and checks what the controller leaves in
 * its particle systems, flame and shared assets. Tests that need a live controller set fields on
 * the fake stove, the player settings or the controller, call Activate() to wake the object, and
 * step Frame() before reading results, since a changed flag shows up only once a frame has run.
 * Prefabs and smokeHeight are set before Activate(), because the effects are built from them when
 * the object wakes. The expected rates and heights follow from the constants and formulas of
 * StoveVfxRules.
 */
#include "gameplay/presentation/visuals/StoveVfxController.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/visuals/CounterVisualsTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Counters {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Testing::CounterVisualsTest;
using Testing::FakeStove;

// Gives each test one stove object with a FakeStove and the controller side by side. The object
// stays inactive until Activate(), so a test can still choose the conditions under which the
// effects get built.
class StoveVfxControllerTest : public CounterVisualsTest {
protected:
    void SetUp() override {
        CounterVisualsTest::SetUp();
        GameObject* object = GameObject::Create("Stove");
        // Deactivated before the components are added, so that their wake-up does not run here
        // with default fields.
        object->SetActive(false);
        stove = object->AddComponent<FakeStove>();
        vfx = object->AddComponent<StoveVfxController>();
    }
    // Wakes both components with whatever the test has set by now, then runs one frame so that the
    // controller has a settled state to read. Fields that steer the building have no use after
    // this call.
    void Activate() {
        stove->GetGameObject().SetActive(true);
        Frame();
    }
    // Reads the rate the controller last wrote, as a plain constant. It dereferences the smoke
    // without a check, so call it only once the effects are built, not in the dedicated server
    // case.
    float WhiteRate() const { return vfx->WhiteSmoke()->Emission().rateOverTime.constant; }
    float BlackRate() const { return vfx->BlackSmoke()->Emission().rateOverTime.constant; }

    FakeStove* stove = nullptr;
    StoveVfxController* vfx = nullptr;
};

// Walks one stove through idle, cooking, burning, half intensity and done, in that order. Each
// step builds on the flags left by the one before.
TEST_F(StoveVfxControllerTest, CookingSteamsBurningSmokesAndBurnsAndDoneIsOff) {
    Activate();
    ASSERT_TRUE(vfx->VfxReady());
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateOff);

    stove->cooking = true;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateWhite);
    EXPECT_TRUE(vfx->WhiteSmoke()->IsPlaying());
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());
    // At progress 0 steam runs at 70 percent of its base: 8 * 1 * (0.7 + 0.3 * 0) = 5.6. At
    // progress 1 the bracket is 1, which gives the full 8.
    EXPECT_FLOAT_EQ(WhiteRate(), 5.6f);
    stove->progress = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(WhiteRate(), 8.0f) << "steam follows the cook progress every frame";
    // The stove stands at height 0, so the smoke's height is just the default smokeHeight of 0.52.
    EXPECT_NEAR(vfx->WhiteSmoke()->GetTransform().Position().y, 0.52f, 1e-5f);

    // The cooking flag is still set here, so this also shows that burning wins over cooking.
    stove->burning = true;
    stove->progress = 0.0f;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateBlackFire);
    EXPECT_FALSE(vfx->WhiteSmoke()->IsPlaying());
    EXPECT_TRUE(vfx->BlackSmoke()->IsPlaying());
    EXPECT_TRUE(vfx->FireRoot()->ActiveSelf());
    // Progress was put back to 0, yet black smoke has its full base rate of 9: only steam is
    // scaled by cook progress.
    EXPECT_FLOAT_EQ(BlackRate(), 9.0f);
    // The flame sits above the smoke's origin, not above the counter: 0.52 + 0.12 = 0.64.
    EXPECT_NEAR(vfx->FireRoot()->GetTransform().Position().y, 0.64f, 1e-5f);

    settings.particleIntensity = 0.5f;
    Frame();
    // Half intensity halves both effects: 9 * 0.5 = 4.5 puffs a second, and a flame alpha of 1 *
    // 0.5. The state does not change, so the new scale has to be applied without a state switch.
    EXPECT_FLOAT_EQ(BlackRate(), 4.5f);
    EXPECT_FLOAT_EQ(vfx->FireMaterial()->GetColor("_BaseColor").a, 0.5f);

    stove->cooking = false;
    stove->burning = false;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateOff);
    EXPECT_FALSE(vfx->BlackSmoke()->IsPlaying());
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());
}

// Without a burn phase the burning flag is ignored, and the cooking flag alone decides between
// steam and nothing.
TEST_F(StoveVfxControllerTest, AnOvenNeverBurnsAndIntensityZeroHidesEverythingUntilRaised) {
    stove->hasBurnPhase = false;
    Activate();
    stove->cooking = true;
    stove->burning = true;
    Frame();
    EXPECT_EQ(vfx->SmokeState(), StoveVfxRules::StateWhite);
    EXPECT_FALSE(vfx->FireRoot()->ActiveSelf());

    // Zero intensity resolves to the off state rather than to a rate of 0, so the system is
    // stopped as well. The stove's flags stay untouched, which is why raising the intensity brings
    // the steam back by itself.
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
    // On a dedicated server the accessors return null, so code that uses them has to check first.
    // The height is still raised from 0.2 to the floor of 0.45, so that step does not depend on
    // the effects being built.
    EXPECT_FALSE(vfx->VfxReady());
    EXPECT_EQ(vfx->WhiteSmoke(), nullptr);
    EXPECT_EQ(vfx->FireRoot(), nullptr);
    EXPECT_FLOAT_EQ(vfx->smokeHeight, 0.45f);
}

// Covers both ways of aiming the flame. Normally it faces the camera's horizontal direction, but a
// camera straight above has none, so the reverse of the camera's own horizontal forward is used
// instead.
TEST_F(StoveVfxControllerTest, TheFlameTurnsOnlyAboutUpAndFacesAwayFromAnOverheadCamerasForward) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Platform::Render::Camera::MainCameraTag);
    cameraObject->AddComponent<Platform::Render::Camera>();
    cameraObject->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // Right above the flame, looking down and a little along world +z.
    cameraObject->GetTransform().SetRotation(Platform::Engine::Quaternion::Euler(80.0f, 0.0f, 0.0f));
    // Guards the setup: pitched down by 80 degrees, the forward vector keeps a z of cos 80, about
    // 0.17. With no horizontal part left, the fallback would have nothing to aim by.
    ASSERT_GT(cameraObject->GetTransform().Forward().z, 0.1f);
    MainCameraCache::Reset();
    Activate();
    // Burning alone is enough for the fire state; cooking does not have to be set.
    stove->burning = true;
    Frame();
    const Vector3 facing = vfx->FireRoot()->GetTransform().Forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "opposite of the camera's horizontal forward";

    // Now the camera is off to the side. The flame stands at x = 0 and z = 0, so the horizontal
    // direction to the camera is (5, 0, 0), or (1, 0, 0) at length one, and the camera's rotation
    // no longer matters.
    cameraObject->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    Frame(0.6);
    const Vector3 toSide = vfx->FireRoot()->GetTransform().Forward();
    EXPECT_NEAR(toSide.x, 1.0f, 1e-3f);
}

// The assets are static and need no stove, so this test never activates one. Comparing the
// pointers proves that a second call returns the same object and not an equal copy.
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
    // Spoils the shared material on purpose. The next SmokeMaterial() call has to repair the queue
    // on its way out, because every stove draws with this one instance.
    material->SetRenderQueue(2000);
    EXPECT_GE(StoveVfxController::SmokeMaterial()->RenderQueue(), 3000) << "made transparent again";
    const auto quad = StoveVfxController::FireQuadMesh();
    EXPECT_EQ(quad->VertexCount(), 4);
    // Two triangles that share the diagonal from corner 0 to corner 2. The order of the indices
    // sets which side counts as the front.
    EXPECT_EQ(quad->AllTriangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
}

// Mixes a usable template, one without a rate and one without a renderer, to show that each effect
// falls back on its own and a poor template does not spoil the others.
TEST_F(StoveVfxControllerTest, AuthoredEffectsAreUsedWhenTheyHoldWhatTheyNeed) {
    const Platform::Engine::ObjectTemplate white{"Steam", [](GameObject& root) {
        root.AddComponent<Platform::Fx::ParticleSystem>()->Emission().rateOverTime = 12.0f;
    }};
    const Platform::Engine::ObjectTemplate blackWithoutRate{"Soot", [](GameObject& root) {
        root.AddComponent<Platform::Fx::ParticleSystem>()->Emission().rateOverTime = 0.0f;
    }};
    const Platform::Engine::ObjectTemplate emptyFlame{"NoFlame", [](GameObject&) {}};
    // The prefab fields are plain pointers that own nothing, so the templates must outlive the
    // controller's use of them. Here they live on the test's stack.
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
    // The authored rate takes the place of the built-in 8 in the same formula: 12 * 1 * (0.7 +
    // 0.3) = 12.
    EXPECT_FLOAT_EQ(WhiteRate(), 12.0f);
    EXPECT_EQ(StoveVfxController::TemplateRate(0.005f, 8.0f), 8.0f);
}

// Pins the look of the smoke that is built without a template. Both colours share every setting
// except start size and start colour, so one loop checks them against the same numbers.
TEST_F(StoveVfxControllerTest, BuiltSmokeRisesFromABoxDriftsFadesAndGrows) {
    Activate();
    struct Case {
        const char* name;
        Platform::Fx::ParticleSystem* system;
        float size;
        Platform::Engine::Color color;
    };
    const Case cases[] = {
        {"white", vfx->WhiteSmoke(), 0.6f, StoveVfxRules::WhiteSmokeStartColor()},
        {"black", vfx->BlackSmoke(), 0.64f, StoveVfxRules::BlackSmokeStartColor},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.system, nullptr) << c.name;
        const Platform::Fx::MainModule& main = c.system->Main();
        // The system must not start by itself; the controller plays it when the state calls for
        // smoke.
        EXPECT_FALSE(main.playOnAwake) << c.name;
        EXPECT_TRUE(main.loop) << c.name;
        EXPECT_EQ(main.maxParticles, 20) << c.name;
        EXPECT_FLOAT_EQ(main.gravityModifier.constant, -0.22f) << c.name;
        // Puffs start at a random size around the base: 0.54 to 0.81 for white and 0.576 to 0.864
        // for black.
        EXPECT_FLOAT_EQ(main.startSize.constantMin, 0.9f * c.size) << c.name;
        EXPECT_FLOAT_EQ(main.startSize.constantMax, 1.35f * c.size) << c.name;
        EXPECT_EQ(main.cullingMode, Platform::Fx::CullingMode::AlwaysSimulate) << c.name;

        const Platform::Fx::ShapeModule& shape = c.system->Shape();
        EXPECT_EQ(shape.shapeType, Platform::Fx::ShapeType::Box) << c.name;
        EXPECT_EQ(shape.scale, Vector3(0.36f, 0.18f, 0.36f)) << c.name;
        EXPECT_FLOAT_EQ(shape.randomDirectionAmount, 0.15f) << c.name;
        const Platform::Fx::VelocityOverLifetimeModule& velocity = c.system->VelocityOverLifetime();
        EXPECT_TRUE(velocity.enabled) << c.name;
        EXPECT_EQ(velocity.space, Platform::Fx::SimulationSpace::World) << c.name;
        EXPECT_FLOAT_EQ(velocity.y.constantMin, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(velocity.y.constantMax, 2.0f) << c.name;
        EXPECT_FLOAT_EQ(velocity.x.constantMin, -0.55f) << c.name;
        EXPECT_FLOAT_EQ(velocity.z.constantMax, 0.55f) << c.name;
        const Platform::Fx::NoiseModule& noise = c.system->Noise();
        EXPECT_TRUE(noise.enabled) << c.name;
        EXPECT_FLOAT_EQ(noise.strength.constant, 0.18f) << c.name;
        EXPECT_FLOAT_EQ(noise.frequency, 0.4f) << c.name;
        EXPECT_FLOAT_EQ(noise.scrollSpeed.constant, 0.25f) << c.name;

        // The fade's alpha is the envelope the rules give, in the smoke's own colour.
        const Platform::Fx::Gradient& fade = c.system->ColorOverLifetime().color.gradient;
        // The samples hit the envelope's keys at 0, 0.12, 0.5 and 1 as well as points between
        // them. At 0.06, halfway from 0.28 to 1, the alpha is 0.64, so a gradient with a missing
        // or shifted key would show up.
        for (float t : {0.0f, 0.06f, 0.12f, 0.3f, 0.5f, 0.75f, 1.0f}) {
            EXPECT_NEAR(fade.Evaluate(t).a, StoveVfxRules::SmokeColorOverLifetimeEnvelopeAlpha(t), 1e-5f)
                << c.name << " at " << t;
        }
        // Alpha is set to 1 on both sides, so this compares the colour alone; the loop above has
        // already covered the fade.
        EXPECT_TRUE(
            Platform::Engine::Color::Approximately(fade.Evaluate(0.3f).WithAlpha(1.0f), c.color.WithAlpha(1.0f)))
            << c.name;
        const Platform::Fx::MinMaxCurve& size = c.system->SizeOverLifetime().size;
        EXPECT_NEAR(size.Evaluate(0.0f), 0.55f, 1e-5f) << c.name;
        EXPECT_NEAR(size.Evaluate(0.3f), 1.05f, 1e-5f) << c.name;
        EXPECT_NEAR(size.Evaluate(1.0f), 1.55f, 1e-5f) << c.name;

        const Platform::Fx::ParticleSystemRenderer* renderer = c.system->Renderer();
        ASSERT_NE(renderer, nullptr) << c.name;
        EXPECT_EQ(renderer->SharedMaterial(), StoveVfxController::SmokeMaterial()) << c.name;
        EXPECT_FLOAT_EQ(renderer->SortingFudge(), 2.0f) << c.name;
        EXPECT_EQ(renderer->ShadowCasting(), Platform::Render::ShadowCastingMode::Off) << c.name;
        EXPECT_TRUE(renderer->EnableGpuInstancing()) << c.name;
    }
}

// Twenty frames of 0.05 seconds make one second of cooking. At progress 0 the rate is 5.6 a
// second, so some puffs are due by then, well below the cap of 20.
TEST_F(StoveVfxControllerTest, SteamBuildsUpWhileCookingAndVanishesAtOnceWhenDone) {
    Activate();
    stove->cooking = true;
    for (int frame = 0; frame < 20; ++frame) {
        Frame(0.05);
    }
    const int puffs = vfx->WhiteSmoke()->ParticleCount();
    EXPECT_GT(puffs, 0);
    EXPECT_LE(puffs, 20) << "never more than the system's cap";
    stove->cooking = false;
    Frame();
    EXPECT_EQ(vfx->WhiteSmoke()->ParticleCount(), 0) << "stopped smoke is cleared, not left to fade";

    // A smoke renderer that lost its material gets the shared one back.
    vfx->BlackSmoke()->Renderer()->SetSharedMaterial(nullptr);
    // The stove is idle and its black smoke stopped, so the material is restored in every state
    // and not just when smoke starts.
    Frame();
    EXPECT_EQ(vfx->BlackSmoke()->Renderer()->SharedMaterial(), StoveVfxController::SmokeMaterial());
}

// A template brings only its own rate here. The box shape, the climb and the shared material
// checked below are put on by the controller, which also keeps the copy from playing by itself.
TEST_F(StoveVfxControllerTest, AuthoredSmokeIsHardenedAndItsRateReadFromAnyMode) {
    const Platform::Engine::ObjectTemplate white{"Steam", [](GameObject& root) {
        auto* system = root.AddComponent<Platform::Fx::ParticleSystem>();
        system->Emission().rateOverTime = Platform::Fx::MinMaxCurve::Range(3.0f, 6.0f);
    }};
    vfx->whiteSmokePrefab = &white;
    Activate();
    Platform::Fx::ParticleSystem* steam = vfx->WhiteSmoke();
    ASSERT_NE(steam, nullptr);
    // The larger end of the range 3 to 6 becomes the base rate.
    EXPECT_FLOAT_EQ(vfx->BaseWhiteRate(), 6.0f);
    EXPECT_FALSE(steam->IsPlaying()) << "stopped until the stove cooks";
    EXPECT_FALSE(steam->Main().playOnAwake);
    EXPECT_EQ(steam->Main().cullingMode, Platform::Fx::CullingMode::AlwaysSimulate);
    EXPECT_EQ(steam->Shape().shapeType, Platform::Fx::ShapeType::Box);
    EXPECT_TRUE(steam->VelocityOverLifetime().enabled);
    EXPECT_EQ(steam->Renderer()->SharedMaterial(), StoveVfxController::SmokeMaterial());

    using Platform::Fx::AnimationCurve;
    using Platform::Fx::MinMaxCurve;
    struct Case {
        const char* name;
        MinMaxCurve rate;
        float expected;
    };
    // The curve's keys 1, 5 and 2 are multiplied by 2, so its samples are 2, 10 and 4 and the
    // largest is 10. For two curves the upper one counts, which reaches 7 at time 1. A rate of
    // 0.01 is not above the limit, so it gives the fallback of 8, as does a curve that stays at 0.
    const Case cases[] = {
        {"constant", 12.0f, 12.0f},
        {"two constants, larger first", MinMaxCurve::Range(2.0f, 1.0f), 2.0f},
        {"curve", MinMaxCurve::FromCurve(2.0f, AnimationCurve({{0.0f, 1.0f}, {0.5f, 5.0f}, {1.0f, 2.0f}})), 10.0f},
        {"two curves", MinMaxCurve::Between(1.0f, AnimationCurve::Constant(0.0f, 1.0f, 1.0f),
                                            AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 7.0f)), 7.0f},
        {"too small", 0.01f, 8.0f},
        {"flat curve", MinMaxCurve::FromCurve(1.0f, AnimationCurve::Constant(0.0f, 1.0f, 0.0f)), 8.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(StoveVfxController::TemplateRate(c.rate, 8.0f), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Counters
