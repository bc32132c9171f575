#include "platform/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fx/ParticleSystemRenderer.h"

namespace Platform::Fx {
namespace {

using Platform::Engine::GameObject;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : runtime(clock) {
        runtime.SetMaximumDeltaTime(10.0f);
        runtime.RunFrame();
        system = MakeSystem("FeelPS_DeliverCoin");
    }

    ParticleSystem* MakeSystem(const std::string& name, Platform::Engine::Transform* parent = nullptr) {
        auto* made = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        MainModule& main = made->Main();
        main.playOnAwake = false;
        main.duration = 0.2f;
        main.loop = false;
        main.startLifetime = 1.0f;
        main.maxParticles = 24;
        made->Emission().rateOverTime = 0.0f;
        made->Emission().bursts = {EmissionBurst{0.0f, 16}};
        // Added to an active object it began playing at once, as systems do.
        made->Stop(true, StopBehavior::StopEmittingAndClear);
        return made;
    }

    void RunFrame(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
    EXPECT_TRUE(system->IsStopped());
    system->Play();
    EXPECT_EQ(system->ParticleCount(), 16) << "a burst at time 0 comes out with the play";
    EXPECT_TRUE(system->IsEmitting());
    RunFrame(0.5);
    EXPECT_EQ(system->ParticleCount(), 16);
    EXPECT_FALSE(system->IsEmitting()) << "the 0.2 s duration is over";
    EXPECT_TRUE(system->IsPlaying()) << "still playing while particles live";
    RunFrame(0.6);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, RateOverTimeAndLoopingRefireBursts) {
    MainModule& main = system->Main();
    main.loop = true;
    main.duration = 1.0f;
    main.startLifetime = 10.0f;
    main.maxParticles = 1000;
    system->Emission().rateOverTime = 20.0f;
    system->Emission().bursts = {EmissionBurst{0.0f, 6}};
    system->Play();
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 6 + 10);
    system->Simulate(0.75f);
    EXPECT_EQ(system->ParticleCount(), 6 + 25 + 6) << "the next cycle's burst fires again";
    EXPECT_NEAR(system->Time(), 0.25f, 1e-4f);
    EXPECT_TRUE(system->IsEmitting());

    system->Emission().enabled = false;
    system->Simulate(1.0f);
    EXPECT_EQ(system->ParticleCount(), 37) << "a disabled emission adds nothing";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    // Stop and clear, cap at n, play and emit n at once: n particles, not 2n.
    const int n = 22;
    system->Stop(true, StopBehavior::StopEmittingAndClear);
    system->Main().maxParticles = n;
    system->Emission().bursts = {EmissionBurst{0.0f, n}};
    system->Play();
    system->Emit(n);
    EXPECT_EQ(system->ParticleCount(), n);
    system->Emit(-5);
    EXPECT_EQ(system->ParticleCount(), n);
    system->Clear();
    system->Emit(3);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, StopClearsWithChildrenAndPauseHolds) {
    ParticleSystem* child = MakeSystem("Sparks", &system->GetTransform());
    system->Play();
    EXPECT_TRUE(child->IsPlaying()) << "play reaches the children";
    system->Pause();
    system->Simulate(5.0f);
    EXPECT_EQ(system->ParticleCount(), 16) << "a paused system does not age";
    EXPECT_TRUE(child->IsPaused());
    system->Play();
    EXPECT_FALSE(system->IsPaused());

    system->Stop(false);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying()) << "stop lets living particles finish";
    EXPECT_TRUE(child->IsEmitting()) << "without children only the system stops";
    system->Stop(true, StopBehavior::StopEmittingAndClear);
    for (const ParticleSystem* each : {system, child}) {
        EXPECT_EQ(each->ParticleCount(), 0);
        EXPECT_FALSE(each->IsPlaying());
    }
}

TEST_F(ParticleSystemTest, StopActionsRunWhenTheLastParticleDies) {
    int stopped = 0;
    system->Main().stopAction = StopAction::Callback;
    system->SystemStopped.Subscribe([&stopped](ParticleSystem&) { ++stopped; });
    system->Play();
    system->Simulate(1.5f);
    EXPECT_EQ(stopped, 1);

    ParticleSystem* flash = MakeSystem("Flash");
    flash->Main().stopAction = StopAction::Disable;
    flash->Play();
    RunFrame(2.0);
    EXPECT_FALSE(flash->GetGameObject().ActiveSelf());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabledAndFramesDriveIt) {
    GameObject* object = GameObject::Create("RunDust");
    object->SetActive(false);
    auto* dust = object->AddComponent<ParticleSystem>();
    dust->Main().startLifetime = 0.5f;
    dust->Emission().rateOverTime = 18.9f;
    object->SetActive(true);
    EXPECT_TRUE(dust->IsPlaying());
    RunFrame(0.25);
    EXPECT_EQ(dust->ParticleCount(), 4);
    ASSERT_NE(dust->Renderer(), nullptr) << "a system brings its renderer";
    EXPECT_EQ(dust->Renderer()->RenderMode(), ParticleRenderMode::Billboard);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeKeepsItsOwnGradient) {
    Gradient shared;
    shared.SetKeys({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system->ColorOverLifetime().enabled = true;
    system->ColorOverLifetime().color = shared;
    system->Play();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    shared.SetKeys({{red, 0.0f}, {red, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    const Color halfway = system->ColorOverLifetime().color.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(halfway.g, 1.0f) << "refilling the caller's gradient leaves the playing burst alone";
    EXPECT_FLOAT_EQ(halfway.a, 0.5f);
}

}  // namespace
}  // namespace Platform::Fx
