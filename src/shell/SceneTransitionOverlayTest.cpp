/*
 * Checks the overlay's cover and reveal against a real runtime whose clock is moved by hand, so
 * sweeps of 1.5 seconds run without waiting. The tests start a routine, step a number of
 * 0.1-second frames and then read the material's floats, the image and the overlay's flags. A
 * routine runs up to its first wait as soon as it is started, which is why some values are checked
 * before any frame is stepped. The log is captured to tell the fallback and the time-out apart
 * from a normal reveal.
 */
#include "shell/SceneTransitionOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;

// A full sweep of 1.5 seconds takes 15 of these frames.
constexpr double FrameSeconds = 0.1;

class SceneTransitionOverlayTest : public ::testing::Test {
protected:
    // The shader is not registered here, so that each test chooses between the shader and the flat
    // fallback.
    void SetUp() override { runtime.RegisterScene("Boot", [](Platform::Engine::Scene&) {}); runtime.LoadScene("Boot"); }
    // Without this a shader registered by one test could still be found by the fallback test,
    // which needs it to be missing.
    void TearDown() override { Platform::Render::Shader::ResetRegistry(); }

    void StepFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.7 / 0.1 comes out just below 7 in binary
        // floating point, and plain truncation would step only 6 frames.
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock->Advance(FrameSeconds);
            runtime.RunFrame();
        }
    }
    // CoverRoutine only hands back a routine, so it is given to the scheduler here, and the handle
    // lets a test ask whether the cover has ended.
    Platform::Engine::RoutineHandle StartCover(SceneTransitionOverlay& wipe) {
        return runtime.Routines().Start(nullptr, wipe.CoverRoutine());
    }
    // Needs a material, so it is only for tests that registered the shader before Ensure.
    float MaterialFloat(SceneTransitionOverlay& wipe, std::string_view property) {
        return wipe.WipeMaterial()->GetFloat(property);
    }

    // Declared before the runtime because members are initialised in this order and the runtime is
    // built from the clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    LogCapture log;
};

TEST_F(SceneTransitionOverlayTest, IsOneTopmostObjectThatStartsOpen) {
    SceneTransitionOverlay::RegisterShader();
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    // A second call has to return the same object, not an equal one, hence the comparison of
    // addresses.
    EXPECT_EQ(&SceneTransitionOverlay::Ensure(), &wipe);
    auto* canvas = wipe.GetGameObject().GetComponent<Platform::UI::Canvas::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 5000);
    EXPECT_EQ(wipe.GetGameObject().Name(), "[SceneTransitionOverlay]");
    EXPECT_EQ(wipe.WipeImage()->GetGameObject().Name(), "Wipe");
    EXPECT_FALSE(wipe.UsesFallback());
    EXPECT_FALSE(wipe.WipeImage()->Enabled());
    EXPECT_FALSE(wipe.IsCovering());
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_Height"), -0.5f);
}

TEST_F(SceneTransitionOverlayTest, CoverSweepsInOverOneAndAHalfSecondsAndBlocksTouches) {
    SceneTransitionOverlay::RegisterShader();
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    const auto cover = StartCover(wipe);
    EXPECT_TRUE(wipe.IsCovering());
    EXPECT_TRUE(wipe.WipeImage()->Enabled());
    EXPECT_TRUE(wipe.WipeImage()->raycastTarget);
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_FlipX"), 0.0f);
    StepFor(0.7);
    // Seven frames are 0.7 of 1.5 seconds, so the height is about 0.153. The tolerance allows for
    // the rounding of seven added frame times.
    EXPECT_NEAR(MaterialFloat(wipe, "_Height"), -0.5f + 1.4f * (0.7f / 1.5f), 1e-4f);
    EXPECT_TRUE(runtime.Routines().IsRunning(cover));
    // Eight more frames make 15 in all, which is exactly the length of the sweep.
    StepFor(0.8);
    EXPECT_FALSE(runtime.Routines().IsRunning(cover));
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_Height"), 0.9f);
}

TEST_F(SceneTransitionOverlayTest, AReadyConditionStillGetsTheFullRevealSweep) {
    SceneTransitionOverlay::RegisterShader();
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    StartCover(wipe);
    StepFor(1.5);
    wipe.RevealWhenReady([] { return true; }, 8.0f);
    // Checked before any frame is stepped: a condition that already holds has the reveal mirrored
    // and under way at once.
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_FlipX"), 1.0f);
    // Fourteen of the 15 frames leave the reveal just short of its end; the two that follow carry
    // it past.
    StepFor(1.4);
    EXPECT_TRUE(wipe.IsCovering());
    EXPECT_TRUE(wipe.WipeImage()->Enabled()) << "touches stay blocked until the reveal ends";
    StepFor(0.2);
    EXPECT_FALSE(wipe.IsCovering());
    EXPECT_FALSE(wipe.WipeImage()->Enabled());
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_Height"), -0.5f);
}

TEST_F(SceneTransitionOverlayTest, ACoverDuringARevealSnapsToCoveredWithoutASecondSweep) {
    SceneTransitionOverlay::RegisterShader();
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    StartCover(wipe);
    StepFor(1.5);
    wipe.RevealWhenReady([] { return true; }, 8.0f);
    StepFor(0.7);
    ASSERT_TRUE(wipe.IsRevealRunning());
    // After 0.7 seconds the reveal has come down from 0.9 to about 0.247, so the snap back to 0.9
    // checked below is a real change.
    ASSERT_LT(MaterialFloat(wipe, "_Height"), 0.5f);

    const auto cover = StartCover(wipe);
    EXPECT_FALSE(runtime.Routines().IsRunning(cover)) << "the cover ends in the same frame";
    EXPECT_FALSE(wipe.IsRevealRunning());
    EXPECT_TRUE(wipe.IsCovering());
    EXPECT_TRUE(wipe.WipeImage()->Enabled());
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_Height"), 0.9f);
    // Twice the length of a sweep: a reveal that was still alive would by then have reached -0.5
    // and cleared the covering flag.
    StepFor(3.0);
    EXPECT_FLOAT_EQ(MaterialFloat(wipe, "_Height"), 0.9f) << "the cancelled reveal does not go on";
    EXPECT_TRUE(wipe.IsCovering());
}

TEST_F(SceneTransitionOverlayTest, AReadyCheckThatThrowsRevealsAtOnce) {
    SceneTransitionOverlay::RegisterShader();
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    StartCover(wipe);
    StepFor(1.5);
    // The time-out of 30 seconds is far longer than the 1.6 seconds stepped, so only the thrown
    // exception can have let the reveal through.
    wipe.RevealWhenReady([]() -> bool { throw std::runtime_error("no round yet"); }, 30.0f);
    StepFor(1.6);
    EXPECT_FALSE(wipe.IsCovering());
    EXPECT_FALSE(log.Contains("reveal timed out"));
}

TEST_F(SceneTransitionOverlayTest, WithoutTheShaderAFlatColourWipeStillCoversAndReveals) {
    // RegisterShader is left out on purpose, which makes Ensure take the fallback.
    SceneTransitionOverlay& wipe = SceneTransitionOverlay::Ensure();
    EXPECT_TRUE(log.Contains("[SceneTransition] HN/UI/BubbleTransition shader missing \u2014 flat fallback",
                             LogLevel::Error));
    EXPECT_TRUE(wipe.UsesFallback());
    EXPECT_EQ(wipe.WipeMaterial(), nullptr);
    EXPECT_EQ(wipe.WipeImage()->color, SceneTransitionOverlay::FallbackColor);
    StartCover(wipe);
    EXPECT_TRUE(wipe.WipeImage()->Enabled());
    StepFor(1.5);
    bool ready = false;
    // The condition refers to the local flag, so flipping the flag later is seen at the next poll.
    wipe.RevealWhenReady([&] { return ready; }, 8.0f);
    // Longer than a whole sweep but shorter than the 8-second time-out, so a reveal that ignored
    // the condition would already have finished.
    StepFor(2.0);
    EXPECT_TRUE(wipe.IsCovering()) << "the fallback still waits for readiness";
    ready = true;
    // One frame notices the flag and 15 more sweep, so 17 frames leave one to spare.
    StepFor(1.7);
    EXPECT_FALSE(wipe.IsCovering());
    EXPECT_FALSE(wipe.WipeImage()->Enabled());
}

TEST_F(SceneTransitionOverlayTest, SweepHeightIsLinearAndClamped) {
    EXPECT_FLOAT_EQ(SceneTransitionOverlay::SweepHeightAt(-0.5f, 0.9f, 0.0f), -0.5f);
    EXPECT_FLOAT_EQ(SceneTransitionOverlay::SweepHeightAt(-0.5f, 0.9f, 0.75f), 0.2f);
    EXPECT_FLOAT_EQ(SceneTransitionOverlay::SweepHeightAt(-0.5f, 0.9f, 5.0f), 0.9f);
    // The reveal runs the same formula with the ends swapped, so the height falls instead of
    // rising.
    EXPECT_FLOAT_EQ(SceneTransitionOverlay::SweepHeightAt(0.9f, -0.5f, 1.5f), -0.5f);
}

}  // namespace
}  // namespace Hobnook::Core
