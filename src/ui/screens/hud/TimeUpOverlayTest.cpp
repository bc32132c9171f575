/*
 * Plays the banner through the HUD screen in fixed steps and records what happens on the way: the
 * smallest and largest tilt, how often the end event came and at what time. Watch has to drive the
 * frames, since time or tilt outside it goes unrecorded.
 */
#include "ui/screens/hud/TimeUpOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/HudOverlayTestScene.h"

namespace HN::UI::Screens {
namespace {

class TimeUpOverlayTest : public Testing::HudOverlayTestScene {
protected:
    void SetUp() override {
        HudOverlayTestScene::SetUp();
        MakeHud(false);
        timeUp = screen->TimeUp.Get();
        ASSERT_NE(timeUp, nullptr);
        timeUp->AnimationDone.Subscribe([this] {
            ++done;
            doneAt = elapsed;
        });
    }
    void Watch(float seconds) {
        RunFor(seconds, [this] {
            elapsed += Step;
            minTilt = std::min(minTilt, timeUp->SwingDegrees());
            maxTilt = std::max(maxTilt, timeUp->SwingDegrees());
        });
    }

    TimeUpOverlay* timeUp = nullptr;
    int done = 0;
    float elapsed = 0.0f;
    float doneAt = -1.0f;
    float minTilt = 0.0f;
    float maxTilt = 0.0f;
};

TEST_F(TimeUpOverlayTest, TheBannerGrowsSwingsAndShrinksIn2Point85Seconds) {
    Platform::Engine::LogCapture log;
    EXPECT_EQ(timeUp->Label->text, "Time up");
    screen->ShowTimeUp();
    EXPECT_TRUE(timeUp->Content->GetGameObject().ActiveSelf());
    EXPECT_EQ(timeUp->Content->GetTransform().LocalScale().x, 0.0f);
    Watch(0.3f);
    EXPECT_NEAR(timeUp->Content->GetTransform().LocalScale().x, 1.0f, 0.01f);
    // Together with the first 0.3 s this makes 3.1 s, past the end at 2.85 s.
    Watch(2.8f);
    EXPECT_NEAR(maxTilt, TimeUpOverlay::WobbleDegrees, 0.05f);
    EXPECT_NEAR(minTilt, -TimeUpOverlay::WobbleDegrees, 0.05f) << "the swing goes both ways, never round";
    EXPECT_EQ(done, 1);
    // The end can only be noticed on a step, so the tolerance is one step.
    EXPECT_NEAR(doneAt, 2.85f, Step + 0.001f);
    EXPECT_FALSE(timeUp->Content->GetGameObject().ActiveSelf());
    EXPECT_TRUE(timeUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("[GameHudScreen] Time-up animation done"));
}

TEST_F(TimeUpOverlayTest, ShowingItAgainRestartsAndRaisesOnce) {
    screen->ShowTimeUp();
    Watch(2.0f);
    screen->ShowTimeUp();
    // Counts from the restart. The first run was cut at 2.0 s and would have ended within these 4
    // s, so a single event shows that it raised none.
    elapsed = 0.0f;
    Watch(4.0f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(doneAt, 2.85f, Step + 0.001f);
}

}  // namespace
}  // namespace HN::UI::Screens
