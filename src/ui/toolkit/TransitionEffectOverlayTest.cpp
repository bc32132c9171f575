/*
 * Runs the overlay on a real canvas with a manual clock and checks its height, material,
 * mirroring, touch blocking and completion actions. Each test calls BuildOverlay, which lays out
 * the canvas and runs one frame, and then moves time with Run. The dot shader is registered for
 * every test, and the test for a missing shader empties the registry again before it builds.
 */
#include "ui/toolkit/TransitionEffectOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UiShaders.h"

namespace HN::UI {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::LogCapture;
using Platform::Engine::Vector2;

class TransitionEffectOverlayTest : public ToolkitTestScene {
protected:
    // The base fixture comes first here and last in TearDown, so the shader registry is filled and
    // emptied while the fixture's store is still set.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        UiShaders::Register();
    }
    void TearDown() override {
        Platform::Render::Shader::ResetRegistry();
        ToolkitTestScene::TearDown();
    }

    TransitionEffectOverlay* BuildOverlay() {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("OverlayCanvas", 0);
        Canvas::Canvas::AttachTo(runtime);
        // Layout is forced before the overlay is built, so that the parent already has its size
        // when Build first reads the cover's.
        Canvas::Canvas::ForceUpdateCanvases();
        Canvas::RectTransform& parent = Canvas::RectTransform::Of(canvas->GetGameObject());
        auto* overlay = TransitionEffectOverlay::Build(parent)->GetComponent<TransitionEffectOverlay>();
        Frame();
        return overlay;
    }
    // Steps in frames of 0.05 seconds until the sum reaches the given time. It can overshoot by up
    // to a frame, so tests pick times clearly short of or past the 1.5 second plays.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }
};

TEST_F(TransitionEffectOverlayTest, BuildsHalfCoveredWithItsOwnMaterialCopy) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    // The starting height 0.2 is the middle of the range: (-0.5 + 0.9) / 2.
    EXPECT_FLOAT_EQ(overlay->Height(), 0.2f);
    EXPECT_FALSE(overlay->Flipped());
    EXPECT_TRUE(overlay->BlocksTouches());
    const auto& material = overlay->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "BubbleTrans (instance)");
    EXPECT_EQ(material->GetColor("_DotColor"), TransitionEffectOverlay::WipeColor);
    EXPECT_FLOAT_EQ(material->GetFloat("_TransparentDot"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Dots"), 10.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_HorizontalMovement"), 0.0f);
    // CreateMaterial sets the clear height first, and Build's SetHeight then replaces it with 0.2.
    EXPECT_FLOAT_EQ(material->GetFloat("_Height"), 0.2f);
    EXPECT_NEAR(material->GetFloat("_AspectRatio"), 1500.0f / 700.0f, 1e-4f);
}

TEST_F(TransitionEffectOverlayTest, PlayInCoversAndBlocksThenPlayOutClearsAndLetsTouchesThrough) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    int covered = 0;
    overlay->PlayIn([&covered] { ++covered; });
    EXPECT_TRUE(overlay->IsPlaying());
    // About halfway through the 1.5 seconds, so the height must be strictly between its two ends
    // and the action still pending.
    Run(0.7f);
    EXPECT_GT(overlay->Height(), -0.5f);
    EXPECT_LT(overlay->Height(), 0.9f);
    EXPECT_EQ(covered, 0);
    // Brings the total to about 1.7 seconds, past the end of the play.
    Run(1.0f);
    EXPECT_FLOAT_EQ(overlay->Height(), 0.9f);
    EXPECT_EQ(covered, 1);
    EXPECT_FALSE(overlay->IsPlaying());
    EXPECT_TRUE(overlay->BlocksTouches());
    EXPECT_FALSE(overlay->Flipped());

    overlay->PlayOut();
    // The mirroring changes at once when the play starts, before any frame has run.
    EXPECT_TRUE(overlay->Flipped());
    Run(1.6f);
    EXPECT_FLOAT_EQ(overlay->Height(), -0.5f);
    EXPECT_FALSE(overlay->BlocksTouches());
    // PlayOut was given no action, and it must not run the one from PlayIn again.
    EXPECT_EQ(covered, 1) << "the cover's action ran once";
}

TEST_F(TransitionEffectOverlayTest, ARestartDropsTheEarlierPlaysAction) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    int first = 0;
    int second = 0;
    overlay->PlayIn([&first] { ++first; });
    // Stops the first play a third of the way in, before its action is due.
    Run(0.5f);
    overlay->PlayIn([&second] { ++second; });
    EXPECT_FLOAT_EQ(overlay->Height(), -0.5f) << "restarted from its start value";
    // Longer than either play would need, so the first action would have shown up here had its
    // tween survived.
    Run(2.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TransitionEffectOverlayTest, CoverageSetsTheHeightAndTouchesPassAtTheThreshold) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    overlay->SetCoverage(0.5f, true);
    // 0.5 * 1.4 - 0.5 = 0.2.
    EXPECT_NEAR(overlay->Height(), 0.2f, 1e-6f);
    EXPECT_FALSE(overlay->Flipped());
    // Coverage above 1 holds at fully covered, and coming from the right turns the mirroring on.
    overlay->SetCoverage(2.0f, false);
    EXPECT_FLOAT_EQ(overlay->Height(), 0.9f);
    EXPECT_TRUE(overlay->Flipped());
    overlay->SetHeight(-0.45f, false);
    EXPECT_FALSE(overlay->BlocksTouches());
    overlay->SetHeight(-0.44f, false);
    EXPECT_TRUE(overlay->BlocksTouches());
}

// Mirroring turns the cover about its centre: whichever way it faces, its
// corners are the screen's corners.
TEST_F(TransitionEffectOverlayTest, TheMirroredCoverStillCoversTheScreen) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    overlay->SetHeight(0.5f, true);
    Frame();
    Canvas::RectTransform& cover = Canvas::RectTransform::Of(overlay->Cover->GetGameObject());
    EXPECT_FLOAT_EQ(cover.GetGameObject().GetTransform().LocalScale().x, -1.0f);
    // The bounds start inverted, so the first corner replaces all four. Taking minimum and maximum
    // also makes the check independent of corner order, which mirroring changes.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& corner : cover.GetWorldCorners()) {
        const Vector2 screen = Canvas::RectTransformUtility::WorldToScreenPoint(corner);
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
    }
    EXPECT_NEAR(minX, 0.0f, 0.01f);
    EXPECT_NEAR(maxX, 1500.0f, 0.01f);
    EXPECT_NEAR(minY, 0.0f, 0.01f);
    EXPECT_NEAR(maxY, 700.0f, 0.01f);
}

TEST_F(TransitionEffectOverlayTest, WithoutTheShaderItStaysAPlainCoverThatStillBlocksByHeight) {
    // The registry has to be emptied before the build, because the material is made inside Build
    // and is not looked up again later.
    Platform::Render::Shader::ResetRegistry();
    // Capturing starts before the build so that the warning logged during it is caught.
    LogCapture log;
    TransitionEffectOverlay* overlay = BuildOverlay();
    EXPECT_EQ(overlay->Material(), nullptr);
    EXPECT_TRUE(log.Contains("[TransitionEffectOverlay] HN/UI/BubbleTrans shader missing."));
    overlay->PlayIn();
    Run(1.6f);
    // The play has raised the height to 0.9 with no material to draw it, and blocking depends on
    // the height only.
    EXPECT_TRUE(overlay->BlocksTouches());
    EXPECT_TRUE(overlay->Cover->raycastTarget);
}

TEST_F(TransitionEffectOverlayTest, DestroyingTheOverlayStopsItsPlay) {
    TransitionEffectOverlay* overlay = BuildOverlay();
    int done = 0;
    overlay->PlayIn([&done] { ++done; });
    // The handle reports whether the object still exists, which the raw overlay pointer cannot do
    // once it is destroyed.
    Platform::Engine::Handle<Platform::Engine::GameObject> object(&overlay->GetGameObject());
    overlay->DestroyOverlay();
    // Runs past the full play time, so an action that survived the destruction would have fired.
    Run(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace HN::UI
