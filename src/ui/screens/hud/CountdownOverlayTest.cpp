/*
 * Checks the countdown's digits, sounds and finishing time by running frames through Watch, which
 * adds up the time and records what the label shows. The tests cover a full count, a count from
 * zero, a restart in mid count, and a time scale of 0, the last together with the time-up overlay.
 * Expected times are worked out from the overlay's own constants, with one frame of tolerance.
 */
#include "ui/screens/hud/CountdownOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/ChallengeCardRevealOverlay.h"
#include "ui/screens/hud/HudOverlayTestScene.h"
#include "ui/screens/hud/TimeUpOverlay.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Audio::AudioCueId;

class CountdownOverlayTest : public Testing::HudOverlayTestScene {
protected:
    void SetUp() override {
        HudOverlayTestScene::SetUp();
        MakeHud(false);
        countdown = screen->Countdown.Get();
        ASSERT_NE(countdown, nullptr);
        countdown->CountdownFinished.Subscribe([this] {
            ++finished;
            // Takes the time Watch has added up so far, so the reading is only as fine as one
            // frame; -1 means the count has not finished.
            finishedAt = elapsed;
        });
    }
    // Frames while recording each new digit shown and when the count finished.
    void Watch(float seconds) {
        RunFor(seconds, [this] {
            elapsed += Step;
            Platform::UI::Canvas::Text* label = countdown->Label.Get();
            // A text is stored only when it differs from the last one stored and the label is
            // active, so a digit held for many frames gives one entry.
            if (label->GetGameObject().ActiveSelf() && (digits.empty() || digits.back() != label->text)) {
                digits.push_back(label->text);
            }
        });
    }

    CountdownOverlay* countdown = nullptr;
    int finished = 0;
    float elapsed = 0.0f;
    float finishedAt = -1.0f;
    std::vector<std::string> digits;
};

TEST_F(CountdownOverlayTest, TheHudBuildsItHiddenAndShowsTheCountFromThree) {
    EXPECT_FALSE(countdown->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->TimeUp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->ChallengeCardReveal->GetGameObject().ActiveSelf());
    screen->ShowCountdown();
    EXPECT_TRUE(countdown->GetGameObject().ActiveSelf());
    Watch(3.0f);
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(cues.Count(AudioCueId::CountDown), 3) << "one sound per digit";
    EXPECT_EQ(finished, 1);
    // Three digits of 0.75 s and the 0.3 s outro make 2.55 s. The end is noticed on a frame, hence
    // a tolerance of one step plus a little for rounding.
    EXPECT_NEAR(finishedAt, 3 * CountdownOverlay::DigitSeconds + CountdownOverlay::OutroSeconds,
                Step + 0.001f)
        << "2.55 s in all";
    EXPECT_TRUE(countdown->GetGameObject().ActiveSelf()) << "the overlay stays, its label hidden";
    EXPECT_FALSE(countdown->Label->GetGameObject().ActiveSelf());
    EXPECT_EQ(countdown->Label->color.a, 1.0f);
}

TEST_F(CountdownOverlayTest, FromZeroNoDigitPlaysAndItEndsAfterTheOutro) {
    countdown->ShowCountdown(0);
    Watch(1.0f);
    EXPECT_EQ(cues.Count(AudioCueId::CountDown), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt, CountdownOverlay::OutroSeconds, Step + 0.001f);
    // No callback sets the text in a count from zero, so the "3" the label was built with is what
    // Watch sees.
    EXPECT_EQ(digits, (std::vector<std::string>{"3"})) << "the label's current text shrinks away";
}

TEST_F(CountdownOverlayTest, ARestartMidCountFinishesOnceFromTheNewStart) {
    countdown->ShowCountdown(3);
    // At 1.0 s the 3 has sounded, at 0.26 s, and the 2 is showing since 0.75 s, but its own sound
    // is not due until 1.01 s. That is why one cue is counted from the interrupted run.
    Watch(1.0f);
    ASSERT_EQ(finished, 0);
    countdown->ShowCountdown(2);
    // Zeroed after the restart so that finishedAt measures the new count alone: 2 × 0.75 + 0.3 =
    // 1.8 s.
    elapsed = 0.0f;
    Watch(4.0f);
    EXPECT_EQ(finished, 1) << "the interrupted count never finishes";
    EXPECT_NEAR(finishedAt, 2 * CountdownOverlay::DigitSeconds + CountdownOverlay::OutroSeconds,
                Step + 0.001f);
    EXPECT_EQ(cues.Count(AudioCueId::CountDown), 1 + 2) << "3 sounded once before the restart, then 2 and 1";
}

TEST_F(CountdownOverlayTest, BothOverlaysFreezeWhileTheTimeScaleIsZero) {
    int timeUpDone = 0;
    screen->TimeUp->AnimationDone.Subscribe([&timeUpDone] { ++timeUpDone; });
    screen->ShowCountdown();
    screen->ShowTimeUp();
    // Stops in mid animation, so there is a digit and a tilt that could change if either overlay
    // ignored the time scale.
    Watch(0.5f);
    runtime.SetTimeScale(0.0f);
    const std::string shown = countdown->Label->text;
    const float tilt = screen->TimeUp->SwingDegrees();
    Watch(10.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(timeUpDone, 0);
    EXPECT_EQ(countdown->Label->text, shown);
    EXPECT_EQ(screen->TimeUp->SwingDegrees(), tilt);
    runtime.SetTimeScale(1.0f);
    // The countdown has about 2.05 s left of its 2.55 s, so 3 s are enough if it resumes where it
    // stopped.
    Watch(3.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timeUpDone, 1);
}

}  // namespace
}  // namespace HN::UI::Screens
