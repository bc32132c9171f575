/*
 * Runs the countdown overlay against a fake match and checks when it plays, goes dark or fails.
 * Tests set a countdown, start the overlay through the presentation link and step frames, in which
 * the overlay reads the fake and moves its video. The clip store is shared, so the fixture adds a
 * clip before each test and empties the store afterwards.
 */
#include "gameplay/presentation/hud/MatchCountdownOverlay.h"

#include <gtest/gtest.h>

#include <limits>

#include "gameplay/presentation/hud/HudPresentationLink.h"
#include "gameplay/presentation/hud/HudTestFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoClipStore.h"
#include "platform/video/VideoPlayer.h"

namespace Hobnook::Gameplay::HUD {
namespace {

class MatchCountdownOverlayTest : public Testing::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Platform::Video::VideoClip::Facts facts;
        facts.lengthSeconds = 3.0f;
        Platform::Video::VideoClipStore::Shared().Add(MatchCountdownOverlay::ClipResource,
                                                      Platform::Video::VideoClip::Create("Countdown", facts));
        // Without an active match the first Update would finish the countdown.
        match->active = true;
    }
    void TearDown() override {
        Platform::Video::VideoClipStore::Shared().Clear();
        HudTest::TearDown();
    }

    // The source can be set only after the link has built the overlay, and it must be set before a
    // Frame, or Update would fall back to the kitchen's source.
    MatchCountdownOverlay& Started(float countdown) {
        match->countdown = countdown;
        link.PlayCountdownOverlay();
        MatchCountdownOverlay* overlay = MatchCountdownOverlay::Instance();
        overlay->SetMatchSource(match);
        return *overlay;
    }

    HudPresentationLink link;
};

TEST_F(MatchCountdownOverlayTest, BuildsOneSortedCanvasKeptAcrossScenes) {
    MatchCountdownOverlay& overlay = Started(4.0f);
    // Played again while the countdown is active: the same overlay must remain.
    link.PlayCountdownOverlay();
    EXPECT_EQ(MatchCountdownOverlay::Instance(), &overlay);
    auto* canvas = overlay.GetGameObject().GetComponent<Platform::UI::Canvas::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 90);
    EXPECT_EQ(overlay.GetGameObject().Name(), "[MatchCountdown]");
    EXPECT_TRUE(overlay.IsActive());
}

TEST_F(MatchCountdownOverlayTest, StaysDarkAboveThreeSecondsThenLocksToThreeMinusSecondsLeft) {
    MatchCountdownOverlay& overlay = Started(4.0f);
    Frame();  // the player prepares
    Frame();
    EXPECT_FALSE(overlay.HasStarted());
    EXPECT_FALSE(overlay.ImageVisible());
    match->countdown = 1.5f;
    Frame();
    EXPECT_TRUE(overlay.HasStarted());
    // 3 - 1.5 gives 1.5, and the 1.0 set further down gives 2.0.
    EXPECT_DOUBLE_EQ(overlay.Player()->ExternalReferenceTime(), 1.5);
    // The frame above starts the player. The image follows only when Present runs after a video
    // frame has been reported.
    Frame();
    EXPECT_TRUE(overlay.ImageVisible());
    match->countdown = 1.0f;
    Frame();
    EXPECT_DOUBLE_EQ(overlay.Player()->ExternalReferenceTime(), 2.0);
}

TEST_F(MatchCountdownOverlayTest, GoesDarkAtZeroNotANumberOrAnInactiveMatch) {
    const float ends[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (const float end : ends) {
        // Passes share one overlay; the Finish at the end of a pass is what allows the next Begin.
        MatchCountdownOverlay& overlay = Started(2.0f);
        Frame();
        Frame();
        Frame();
        // Going dark proves something only if the video had been playing.
        ASSERT_TRUE(overlay.HasStarted()) << end;
        match->countdown = end;
        Frame();
        EXPECT_FALSE(overlay.IsActive()) << end;
        EXPECT_FALSE(overlay.ImageVisible()) << end;
        EXPECT_TRUE(overlay.Audio()->Mute()) << end;
    }
    MatchCountdownOverlay& overlay = Started(2.0f);
    Frame();
    // The countdown still stands at 2, so only the inactive match can end it.
    match->active = false;
    Frame();
    EXPECT_FALSE(overlay.IsActive());
}

TEST_F(MatchCountdownOverlayTest, TheGamesClipRegistersOnce) {
    // Removes the fixture's clip, which would make the first registration return false.
    Platform::Video::VideoClipStore::Shared().Clear();
    EXPECT_TRUE(MatchCountdownOverlay::RegisterCountdownClip());
    EXPECT_FALSE(MatchCountdownOverlay::RegisterCountdownClip());
    const auto clip = Platform::Video::VideoClipStore::Shared().Load(MatchCountdownOverlay::ClipResource);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 3.0f);
}

TEST_F(MatchCountdownOverlayTest, MissingClipWarnsAndStaysDark) {
    Platform::Video::VideoClipStore::Shared().Clear();
    // Capturing starts before Started, because Begin logs the warning during that call.
    Platform::Engine::LogCapture log;
    MatchCountdownOverlay& overlay = Started(2.0f);
    Frame();
    Frame();
    EXPECT_TRUE(overlay.HasFailed());
    EXPECT_FALSE(overlay.ImageVisible());
    EXPECT_TRUE(log.Contains("[MatchCountdown] Missing transparent countdown video.",
                             Platform::Engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
