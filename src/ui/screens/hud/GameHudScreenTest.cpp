/*
 * Checks the match HUD from two sides: plain value rules are tested as pure functions, and the
 * built screen is tested through its labels, buttons and material. The screen tests build a HUD
 * first, then call a setter, press a button or raise a delivery event, and step frames by hand so
 * that tweens and tasks can advance. Voice service, UI manager and feel events are reached through
 * global access points, so a test that installs something there or adds a scene object also
 * removes it. Expected colours and icon paths come from the production constants, which keeps the
 * tests in step with them.
 */
#include "ui/screens/hud/GameHudScreen.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudScoreArrivalPulse.h"
#include "net/lobby/PlayerId.h"
#include "net/voice/FakeVoiceChatService.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/GameHudTestScene.h"
#include "ui/screens/hud/GameHudValueRules.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Gameplay::Feel::GameFeelService;
using Platform::Engine::Color;
using Platform::Engine::Vector3;

class GameHudScreenTest : public GameHudTestScene {
protected:
    // The base scene is set up first, then a small image is written for each of the four voice
    // icons. The voice tests compare sprite names, so these icons have to load before a HUD is
    // built.
    void SetUp() override {
        GameHudTestScene::SetUp();
        for (const char* icon : {GameHudScreen::MicOnIcon, GameHudScreen::MicOffIcon,
                                 GameHudScreen::SpeakerOnIcon, GameHudScreen::SpeakerOffIcon}) {
            WritePng(icon, 4, 4);
        }
    }
    // Enough frames of unscaled time for a count-up or a flight to finish.
    void Settle() {
        // 60 frames of 0.02 s make 1.2 s, well past the 0.35 s score count and the 0.45 s hurt
        // flash. Lengthening those durations beyond 1.2 s would make the tests that rely on this
        // fail.
        for (int i = 0; i < 60; ++i) {
            Frame(0.02f);
        }
    }
    // Finds the image by its object name, because a button can carry other images such as its
    // background. The sprite's name is returned, so tests compare what is drawn and not the state
    // flags behind it.
    static std::string IconOf(Canvas::Button* button) {
        for (Canvas::Image* image : button->GetGameObject().GetComponentsInChildren<Canvas::Image>(true)) {
            if (image->GetGameObject().Name() == "Icon") {
                const auto sprite = HNUIAssets::SpriteOf(*image);
                return sprite != nullptr ? sprite->Name() : "";
            }
        }
        return "";
    }
    // Returns -1 when there is no child called Icon, a value outside the alpha range, so a missing
    // icon cannot pass for a fully transparent one.
    static float IconAlpha(Canvas::Button* button) {
        for (Canvas::Image* image : button->GetGameObject().GetComponentsInChildren<Canvas::Image>(true)) {
            if (image->GetGameObject().Name() == "Icon") {
                return image->color.a;
            }
        }
        return -1.0f;
    }
};

TEST(GameHudValueRules, TheClockRoundsWholeSecondsUp) {
    struct Case {
        float seconds;
        const char* text;
    };
    // A started second counts as a whole one: 59.2 becomes 60 and shows 01:00, and 119.99 becomes
    // 120 and shows 02:00. So 00:00 appears only once no time is left. Negative and not-a-number
    // inputs also have to give 00:00.
    const Case cases[] = {{59.2f, "01:00"},  {0.4f, "00:01"},  {0.0f, "00:00"},    {-3.0f, "00:00"},
                          {180.0f, "03:00"}, {61.0f, "01:01"}, {119.99f, "02:00"}, {std::nanf(""), "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameHudValueRules::ClockText(c.seconds), c.text) << c.seconds;
    }
}

// The cooldown flag wins over the progress value: 0.3 gives an empty disc when not cooling. While
// cooling, the progress is clamped to 0..1, so 1.5 gives 1 and -0.5 gives 0.
TEST(GameHudValueRules, TheDashDiscFillsOnlyWhileCooling) {
    EXPECT_FLOAT_EQ(GameHudValueRules::DashFill(0.3f, false), 0.0f);
    EXPECT_FLOAT_EQ(GameHudValueRules::DashFill(0.3f, true), 0.3f);
    EXPECT_FLOAT_EQ(GameHudValueRules::DashFill(1.5f, true), 1.0f);
    EXPECT_FLOAT_EQ(GameHudValueRules::DashFill(-0.5f, true), 0.0f);
}

// Without the versus bar the team is ignored and both teams map to the co-op score, since the team
// labels are not on show then.
TEST(GameHudValueRules, FlyingScoresGoToTheDeliveringTeamOnlyWithTheVersusBar) {
    using Target = GameHudValueRules::ScoreTarget;
    EXPECT_EQ(GameHudValueRules::FlyingScoreTarget(true, TeamType::Red), Target::RedScore);
    EXPECT_EQ(GameHudValueRules::FlyingScoreTarget(true, TeamType::Blue), Target::BlueScore);
    EXPECT_EQ(GameHudValueRules::FlyingScoreTarget(false, TeamType::Red), Target::CoopScore);
    EXPECT_EQ(GameHudValueRules::FlyingScoreTarget(false, TeamType::Blue), Target::CoopScore);
}

TEST_F(GameHudScreenTest, BuildMakesTheNamedHierarchy) {
    MakeHud(false);
    // The lookup includes inactive objects because parts of the HUD start hidden, and a plain
    // search could miss them.
    for (const char* name : {"GameHudScreen", "TimerAndScore", "TimerPair", "TimerRow", "TimeLabel",
                             "ScoreLabel", "OrdersContainer", "ActionButtons", "Interact", "Dash", "Switch",
                             "Chop", "VoiceChatControl", "Mic", "Audio", "Setting", "Hurt", "Ping"}) {
        EXPECT_NE(Platform::Engine::GameObject::FindIncludingInactive(name), nullptr) << name;
    }
    EXPECT_FALSE(screen->ThrowButton->GetGameObject().ActiveSelf()) << "throw starts hidden on top of chop";
    EXPECT_FALSE(screen->PvpScoreParent->ActiveSelf());
    EXPECT_FALSE(screen->BlueTeamSlot->ActiveSelf());
    EXPECT_EQ(screen->TimeLabel->text, "03:00");
    EXPECT_FLOAT_EQ(screen->DashCooldownFill->FillAmount(), 0.0f);
    EXPECT_EQ(screen->DashCooldownFill->fillMethod, Canvas::FillMethod::Radial360);
    // This is an ASSERT because the next line dereferences the material; a missing one must end
    // the test here and not crash it.
    ASSERT_NE(screen->HurtMaterial(), nullptr) << "the vignette gets its own material copy";
    EXPECT_FLOAT_EQ(screen->HurtMaterial()->GetFloat("_Intensity"), 0.0f);
    // The clock text has to sit directly under TimerPair, not merely somewhere below it, so the
    // check looks at the immediate parent.
    EXPECT_EQ(
        Canvas::RectTransform::Of(screen->TimeLabel->GetGameObject()).ParentRect()->GetGameObject().Name(),
        "TimerPair");
    EXPECT_GT(screen->TimeLabel->outlineWidth, 0.0f);
}

TEST_F(GameHudScreenTest, TheFirstScoreIsShownAtOnceAndLaterOnesCountWithAFlash) {
    MakeHud(false);
    screen->SetScore(12);
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 12");
    EXPECT_FALSE(screen->ScoreCountRunning()) << "no count-up for the first value";
    // The colour is read before any flash starts, so the later comparisons prove that the label
    // returns to its own colour.
    const Color normal = screen->ScoreLabel->color;

    // Going from 12 to 10 is the first change, so it starts a count. The flash colour is applied
    // inside the call itself, which is why it can be checked before a frame has run.
    screen->SetScore(10);
    EXPECT_TRUE(screen->ScoreCountRunning());
    EXPECT_EQ(screen->ScoreLabel->color, GameHudValueRules::FallFlash) << "a falling score flashes red";
    Settle();
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 10");
    EXPECT_EQ(screen->ScoreLabel->color, normal) << "the colour comes back";

    screen->SetScore(15);
    EXPECT_EQ(screen->ScoreLabel->color, GameHudValueRules::RiseFlash) << "a rising score flashes green";
    // 0.05 s is about a seventh of the 0.35 s count. With the OutQuart ease that is already some
    // 46 percent of the way, so a count from 10 to 15 stands near 12 and has not reached its end.
    Frame(0.05f);
    EXPECT_NE(screen->ScoreLabel->text, "Score: 15") << "still counting";
    // No frame is stepped between disabling and the checks, so the final text and the normal
    // colour must be in place as soon as the call returns.
    screen->SetEnabled(false);
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 15") << "disabling settles the count at once";
    EXPECT_EQ(screen->ScoreLabel->color, normal);
    EXPECT_FALSE(screen->ScoreCountRunning());

    // The screen is still disabled here. A count started now might not advance, so the setter has
    // to write 20 directly.
    screen->SetScore(20);
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 20") << "a disabled screen shows new values at once";
}

TEST_F(GameHudScreenTest, TheDayFormatSwitchesBackWithoutAFlash) {
    MakeHud(false);
    screen->SetDayScore(2, 5, 30);
    EXPECT_EQ(screen->ScoreLabel->text, "Day 2/5 - Score: 30");
    const Color normal = screen->ScoreLabel->color;
    // The score stays 30, yet the call must not be dropped as a repeat, because the label still
    // has the day format. It runs a count from 30 to 30, which has no flash and ends in the plain
    // text.
    screen->SetScore(30);
    EXPECT_EQ(screen->ScoreLabel->color, normal) << "same score: no flash";
    Settle();
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 30");
}

TEST_F(GameHudScreenTest, TeamScoresCountOnEveryLabelThatExists) {
    MakeHud(false);
    // The first team value is written straight to both the slot label and the bar label, so no
    // frame is needed before reading them.
    screen->SetBlueTeamScore(4);
    EXPECT_EQ(screen->BlueTeamScoreLabel->text, "4");
    EXPECT_EQ(screen->PvpBlueScoreLabel->text, "4");
    // A saved HUD that lost its slot label still counts on the bar.
    Platform::Engine::Object::DestroyImmediate(&screen->RedTeamScoreLabel->GetGameObject());
    // The first call only records the starting value 1; the second one is the change that starts a
    // count and a flash. With the slot label destroyed, the bar label alone has to carry both.
    screen->SetRedTeamScore(1);
    screen->SetRedTeamScore(9);
    EXPECT_EQ(screen->PvpRedScoreLabel->color, GameHudValueRules::RiseFlash);
    Settle();
    EXPECT_EQ(screen->PvpRedScoreLabel->text, "9");
}

TEST_F(GameHudScreenTest, TheHurtFlashRisesAndFalls) {
    MakeHud(false);
    screen->PlayHurtFlash();
    // 10 frames of 0.02 s reach exactly the 0.2 s rise time. The tolerance of 0.05 allows for
    // small timing differences around the peak, and the 0.25 s fall then finishes inside Settle.
    for (int i = 0; i < 10; ++i) {
        Frame(0.02f);
    }
    EXPECT_NEAR(screen->HurtMaterial()->GetFloat("_Intensity"), 1.0f, 0.05f) << "peak after 0.2 s";
    Settle();
    EXPECT_FLOAT_EQ(screen->HurtMaterial()->GetFloat("_Intensity"), 0.0f);
}

TEST_F(GameHudScreenTest, DeliveryScoresFlyToTheLocalTeamsLabel) {
    MakeHud(false);
    // Versus mode has to be on before the event is raised, because the target label is chosen at
    // the moment the score is spawned.
    screen->SetPvpMode(true);
    GameFeelService::DeliveryTeamScoreJuice().Raise(20, Vector3(0.0f, 0.0f, 0.0f), false, TeamType::Red);
    ASSERT_NE(Platform::Engine::GameObject::Find("AnimatedScoreLabel"), nullptr);
    // A blue delivery worth 0 points is raised while the red score is still in flight. Blue must
    // end without an arrival pulse, which shows that a zero delta is dropped before any label is
    // made.
    GameFeelService::DeliveryTeamScoreJuice().Raise(0, Vector3(0.0f, 0.0f, 0.0f), false, TeamType::Blue);
    Settle();
    using Hobnook::Gameplay::HUD::HudScoreArrivalPulse;
    EXPECT_NE(screen->PvpRedScoreLabel->GetComponent<HudScoreArrivalPulse>(), nullptr)
        << "red flew to RedScore";
    EXPECT_EQ(screen->PvpBlueScoreLabel->GetComponent<HudScoreArrivalPulse>(), nullptr)
        << "a delivery of 0 points flies nothing";
    EXPECT_EQ(Platform::Engine::GameObject::Find("AnimatedScoreLabel"), nullptr)
        << "the flight destroys its label";

    // With the versus bar hidden again, even a red delivery goes to the shared score label. The
    // perfect flag gives the flying object a different name and a font size of 56.
    screen->SetPvpMode(false);
    GameFeelService::DeliveryTeamScoreJuice().Raise(5, Vector3(0.0f, 0.0f, 0.0f), true, TeamType::Red);
    Platform::Engine::GameObject* perfect = Platform::Engine::GameObject::Find("AnimatedScoreLabelPerfect");
    ASSERT_NE(perfect, nullptr);
    EXPECT_EQ(perfect->GetComponentInChildren<Canvas::Text>()->fontSize, 56.0f);
    Settle();
    EXPECT_NE(screen->ScoreLabel->GetComponent<HudScoreArrivalPulse>(), nullptr) << "co-op: to the score";
}

TEST_F(GameHudScreenTest, APlaceholderHudControllerOwnsTheVoiceButtonsAndTheFlyingScores) {
    MakeHud(false);
    ASSERT_TRUE(screen->OwnsVoiceButtons());
    Platform::Engine::GameObject* legacy = Platform::Engine::GameObject::Create("LegacyHud");
    auto* controller = legacy->AddComponent<Hobnook::Gameplay::HUD::HudController>();
    // Guards the premise of the test: a new controller must have its placeholder interface on by
    // default, or the checks below would prove nothing.
    ASSERT_TRUE(controller->buildPlaceholderUi);
    // The capture is opened just before the refresh, so the message has to come from this
    // ownership change.
    Platform::Engine::LogCapture log;
    screen->RefreshVoiceChromeOwnership();
    EXPECT_FALSE(screen->MicButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->SpeakerButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->PauseButton->GetGameObject().ActiveSelf()) << "settings stay";
    EXPECT_FALSE(screen->OwnsVoiceButtons());
    EXPECT_TRUE(log.Contains("[GameHudScreen] Voice chrome deferred to visible legacy HudController"));
    GameFeelService::DeliveryTeamScoreJuice().Raise(20, Vector3(0.0f, 0.0f, 0.0f), false, TeamType::Blue);
    EXPECT_EQ(Platform::Engine::GameObject::Find("AnimatedScoreLabel"), nullptr);

    // The level scene turns the placeholder off: the live HUD takes over.
    controller->buildPlaceholderUi = false;
    screen->RefreshVoiceChromeOwnership();
    EXPECT_TRUE(screen->MicButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->OwnsVoiceButtons());
    Platform::Engine::Object::DestroyImmediate(legacy);
}

TEST_F(GameHudScreenTest, WithoutAVoiceServiceTheMicShowsMutedAndTheSpeakerOnBothDimmed) {
    MakeHud(false);
    ASSERT_TRUE(screen->OwnsVoiceButtons());
    EXPECT_TRUE(screen->HudMicMuted());
    EXPECT_FALSE(screen->HudVolumeMuted());
    // The expected name is taken from the sprite loaded through the same path, so the test does
    // not depend on how loading names a sprite.
    EXPECT_EQ(IconOf(screen->MicButton.Get()), HNUIAssets::LoadSprite(GameHudScreen::MicOffIcon)->Name());
    EXPECT_EQ(IconOf(screen->SpeakerButton.Get()),
              HNUIAssets::LoadSprite(GameHudScreen::SpeakerOnIcon)->Name());
    EXPECT_FLOAT_EQ(IconAlpha(screen->MicButton.Get()), 0.45f);
    EXPECT_FLOAT_EQ(IconAlpha(screen->SpeakerButton.Get()), 0.45f);
    EXPECT_TRUE(static_cast<bool>(Hobnook::Net::Voice::VoiceChat::HeadphoneConfirmProvider))
        << "the HUD offers its headphone question";
}

TEST_F(GameHudScreenTest, TheSpeakerToggleGoesThroughVoiceOnlyWhileTheScreenOwnsTheButtons) {
    Hobnook::Net::Voice::FakeVoiceChatService service;
    service.BindAsync(Hobnook::Net::Lobby::PlayerId("me"), "L1");
    // The service is bound and made active before the HUD is built, so the icons are at full alpha
    // right after building, without a further refresh.
    Hobnook::Net::Voice::VoiceChat::SetActiveForTests(&service);
    MakeHud(false);
    EXPECT_FLOAT_EQ(IconAlpha(screen->MicButton.Get()), 1.0f) << "voice is ready";
    EXPECT_TRUE(screen->HudMicMuted()) << "the service's microphone starts muted";

    screen->SpeakerButton->Press();
    // The toggle is asynchronous, so two frames are stepped to let it finish before the state and
    // the icon are read.
    Frame();
    Frame();
    EXPECT_TRUE(screen->HudVolumeMuted());
    EXPECT_EQ(IconOf(screen->SpeakerButton.Get()),
              HNUIAssets::LoadSprite(GameHudScreen::SpeakerOffIcon)->Name());

    Platform::Engine::GameObject* legacy = Platform::Engine::GameObject::Create("LegacyHud");
    legacy->AddComponent<Hobnook::Gameplay::HUD::HudController>();
    screen->RefreshVoiceChromeOwnership();
    // The call count is taken after the refresh, so anything the refresh itself asks of the
    // service is not blamed on the button presses.
    const std::size_t calls = service.Calls().size();
    screen->SpeakerButton->Press();
    screen->MicButton->Press();
    Frame();
    Frame();
    EXPECT_EQ(service.Calls().size(), calls) << "a screen that does not own the buttons leaves voice alone";
    EXPECT_TRUE(screen->HudVolumeMuted());
    Platform::Engine::Object::DestroyImmediate(legacy);
    // The service is a local variable, so the global pointer has to be cleared before the test
    // returns and the object goes away.
    Hobnook::Net::Voice::VoiceChat::SetActiveForTests(nullptr);
}

TEST_F(GameHudScreenTest, TheHeadphoneQuestionAnswersNoOnceWhenItsPopupClosesWithoutAChoice) {
    Platform::Async::Task<bool> answer = GameHudScreen::ConfirmHeadphoneAsync();
    Frame();
    // The task must still be pending with one popup open; otherwise closing the popup would not be
    // what produced the answer.
    ASSERT_FALSE(answer.IsCompleted()) << "waiting for the player";
    ASSERT_EQ(UIManager::Instance().PopupCount(), 1);
    UIManager::Instance().ClearPopups();
    Frame();
    Frame(0.5f);
    // Completion is asserted before the result is read, since a pending task has no answer to
    // give.
    ASSERT_TRUE(answer.IsCompleted()) << "the mic toggle is never left waiting";
    EXPECT_FALSE(answer.Result());
}

TEST_F(GameHudScreenTest, TouchButtonsRaiseTheirEventsAfterTheirAction) {
    MakeHud(false);
    int interact = 0, chop = 0, dash = 0, swap = 0, pause = 0;
    screen->InteractRequested.Subscribe([&interact] { ++interact; });
    screen->ChopRequested.Subscribe([&chop] { ++chop; });
    screen->DashRequested.Subscribe([&dash] { ++dash; });
    screen->ChangeCharRequested.Subscribe([&swap] { ++swap; });
    screen->PauseRequested.Subscribe([&pause] { ++pause; });
    screen->InteractButton->Press();
    screen->ChopButton->Press();
    screen->DashButton->Press();
    screen->SwitchButton->Press();
    // Logging is captured from here on because only the pause button tries to open the settings
    // popup. Its event still has to be raised when that popup cannot be found.
    Platform::Engine::LogCapture log;
    screen->PauseButton->Press();
    EXPECT_EQ(interact + chop + dash + swap + pause, 5) << "each once: handlers are never attached twice";
    EXPECT_TRUE(log.Contains("SettingPopup is not registered")) << "no settings popup in this build: said so";
}

TEST_F(GameHudScreenTest, SwapHidesWithOneLocalCharacterOrNone) {
    MakeHud(false);
    // One step of 0.2 s is longer than the 0.1 s button poll interval, so the context buttons have
    // been evaluated before they are checked. Interact and dash stay visible even without a
    // character.
    Frame(0.2f);
    EXPECT_FALSE(screen->SwitchButton->GetGameObject().ActiveSelf()) << "no characters: nothing to swap to";
    EXPECT_FALSE(screen->ChopButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->ThrowButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->InteractButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->DashButton->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
