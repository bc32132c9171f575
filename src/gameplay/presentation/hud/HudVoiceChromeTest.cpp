/*
 * Checks the HUD's microphone, speaker and settings controls. Each test makes a controller and
 * runs a frame before it looks at the labels or presses a button. The voice feature switch and the
 * active voice service are static, so the fixture resets them around each test and turns the
 * feature on by default.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudTestFixture.h"
#include "net/voice/FakeVoiceChatService.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "platform/async/Task.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Net::Voice::VoiceChat;
using Net::Voice::VoiceChatFeature;

class HudVoiceChromeTest : public Testing::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        VoiceChat::ResetStatics();
        VoiceChatFeature::ResetStatics();
        // Enabled after the reset, so that the reset cannot undo it.
        VoiceChatFeature::SetEnabled(true);
    }
    void TearDown() override {
        // A fake service lives on the test's stack, and a failed ASSERT leaves the body before its
        // own clean-up, so the pointer is dropped here too.
        VoiceChat::SetActiveForTests(nullptr);
        VoiceChat::ResetStatics();
        VoiceChatFeature::ResetStatics();
        HudTest::TearDown();
    }
};

TEST_F(HudVoiceChromeTest, NoChromeWithoutTheVoiceFeature) {
    // Overrides the fixture's default before the controller exists.
    VoiceChatFeature::SetEnabled(false);
    HudController& hud = MakeController();
    Frame();
    EXPECT_EQ(hud.MicButton(), nullptr);
    EXPECT_EQ(Platform::Engine::GameObject::Find("VoiceChat"), nullptr);
}

TEST_F(HudVoiceChromeTest, WithoutAServiceTheLabelsAreDimAndAMicPressChangesNothing) {
    HudController& hud = MakeController();
    Frame();
    // ASSERT, since the lines below dereference the label.
    ASSERT_NE(hud.MicLabel(), nullptr);
    EXPECT_EQ(hud.MicLabel()->text, "Mic OFF");
    EXPECT_EQ(hud.SpeakerLabel()->text, "Spk ON");
    EXPECT_FLOAT_EQ(hud.MicLabel()->color.a, 0.45f);
    Platform::Engine::LogCapture log;
    hud.MicButton()->Press();
    Frame();
    EXPECT_EQ(hud.MicLabel()->text, "Mic OFF");
}

TEST_F(HudVoiceChromeTest, LabelsFollowTheActiveServicesMuteStates) {
    Net::Voice::FakeVoiceChatService service;
    (void)service.BindAsync(Net::Lobby::PlayerId("local"), "lobby-1");
    VoiceChat::SetActiveForTests(&service);
    HudController& hud = MakeController();
    Frame();
    ASSERT_NE(hud.MicLabel(), nullptr);
    EXPECT_FLOAT_EQ(hud.MicLabel()->color.a, 1.0f);
    EXPECT_EQ(hud.MicLabel()->text, "Mic OFF");
    (void)service.SetMuteAllAudioAsync(true);
    // No frame runs after the mute call, so the label has to follow the change at once.
    EXPECT_EQ(hud.SpeakerLabel()->text, "Spk OFF");
    VoiceChat::SetActiveForTests(nullptr);
    // Dropping the service also has to dim the label without another frame.
    EXPECT_FLOAT_EQ(hud.MicLabel()->color.a, 0.45f);
}

TEST_F(HudVoiceChromeTest, SettingsButtonRaisesTheEventAndAThrowingHandlerIsLogged) {
    HudController& hud = MakeController();
    Frame();
    int opened = 0;
    // The throwing handler is subscribed first, so a count of 1 shows that its exception does not
    // keep the next handler from running.
    HudController::SettingsOpenRequested().Subscribe(
        []() { throw std::runtime_error("no settings screen"); });
    HudController::SettingsOpenRequested().Subscribe([&opened] { ++opened; });
    Platform::Engine::LogCapture log;
    hud.SettingsButton()->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains("[HudController] SettingsOpenRequested: "));
    EXPECT_TRUE(log.Contains("no settings screen"));
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
