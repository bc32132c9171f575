/*
 * Gives the counter visuals' tests a small world to run in: hand-set counters, a manual clock, two
 * registered shaders and a feel service that reads the fixture's own settings. A test changes the
 * public fields of a fake or the settings, calls Frame, and then looks at what the visual made of
 * them. SetUp and TearDown both reset the stove effects' static state, so tests do not depend on
 * their order.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/feel/FeelSettings.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/visuals/CounterViews.h"
#include "gameplay/presentation/visuals/MainCameraCache.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Shader.h"

// Counters as the kitchen replicates them, with their state set by hand, and
// a scene with the shaders the visuals look for.
namespace Hobnook::Gameplay::Counters::Testing {

// The defaults describe an idle board with no chops required, which keeps the chop bar hidden
// until a test sets both chopping and required. The holder point is the object's own transform, so
// no child object is needed.
class FakeCutting : public Platform::Engine::Component, public ICuttingCounterView {
public:
    bool IsChopping() const override { return chopping; }
    int ChopProgress() const override { return progress; }
    int RequiredChops() const override { return required; }
    Platform::Engine::Transform& HolderPoint() const override { return GetTransform(); }
    bool chopping = false;
    int progress = 0;
    int required = 0;
};

// Progress and the two plate counts are independent fields, and nothing here clamps them, so a
// test can ask for more plates than a stack has slots.
class FakeSink : public Platform::Engine::Component, public ISinkCounterView {
public:
    bool IsWashing() const override { return washing; }
    float WashProgress01() const override { return progress; }
    int DirtyPlates() const override { return dirty; }
    int CleanPlates() const override { return clean; }
    Platform::Engine::Transform& HolderPoint() const override { return GetTransform(); }
    bool washing = false;
    float progress = 0.0f;
    int dirty = 0;
    int clean = 0;
};

// Has a burn phase by default, so it stands for a stove; a test that wants an oven clears
// hasBurnPhase.
class FakeStove : public Platform::Engine::Component, public IStoveCounterView {
public:
    bool IsCooking() const override { return cooking; }
    bool IsBurning() const override { return burning; }
    float CookProgress01() const override { return progress; }
    bool HasBurnPhase() const override { return hasBurnPhase; }
    Platform::Engine::Transform& HolderPoint() const override { return GetTransform(); }
    bool IsDedicatedServer() const override { return dedicatedServer; }
    bool cooking = false;
    bool burning = false;
    float progress = 0.0f;
    bool hasBurnPhase = true;
    bool dedicatedServer = false;
};

// Visuals find a fake through FindCounterView, so the fake and the visual have to sit on the same
// object.
class CounterVisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        using Platform::Render::Shader;
        using Platform::Render::ShaderPropertyKind;
        Shader::Register("Particles/Standard Unlit", {{"_MainTex", ShaderPropertyKind::Texture},
                                                      {"_Color", ShaderPropertyKind::Color},
                                                      {"_Mode", ShaderPropertyKind::Float}});
        // This is the first name the progress bars try for their material. Registering _BaseColor
        // matters, because the bars' FillColor reads that property back.
        Shader::Register("Universal Render Pipeline/Unlit", {{"_BaseColor", ShaderPropertyKind::Color},
                                                             {"_Cull", ShaderPropertyKind::Float}});
        StoveVfxController::ResetStaticsOnDomainReload();
        feel = Feel::GameFeelService::Ensure();
        // The service is handed a pointer, not a copy made here, so tests can flip a field such as
        // reduceMotion halfway through.
        feel->SetFeelSettings(&settings);
    }
    void TearDown() override {
        Platform::Render::Shader::ResetRegistry();
        StoveVfxController::ResetStaticsOnDomainReload();
    }
    // The clock moves before the frame runs, so the frame already sees the new time. At the
    // default step, twelve frames make 0.2 s.
    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declared ahead of the runtime so that it is destroyed after it, since members go in reverse
    // order and the service holds its address.
    Feel::FeelSettings settings;
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Feel::GameFeelService* feel = nullptr;
};

}  // namespace Hobnook::Gameplay::Counters::Testing
