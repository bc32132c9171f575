/*
 * Steps a HUD frame by frame and checks the emote button, its picker, the cooldown wipe and the
 * idle preview. The fixture installs a four-emote source, a fixed random pick and a validator
 * before it builds the HUD, so ids, sprite names and refusals are known in advance. Played emotes
 * reach playedIds through a subscription, which lets a test tell an accepted pick from a refused
 * one. Source, pick, validator and subscription are static state, so TearDown has to undo them
 * before the next test.
 */
#include "ui/screens/hud/EmoteHudWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/hud/HudOverlayTestScene.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Audio::AudioCueId;
using Hobnook::Gameplay::Player::PlayerController;

// Four emotes; "cry" has no sprite sheet.
class FakeEmotes : public IHudEmoteSource {
public:
    // Indexed by emote id together with frameCounts, so both lists must keep the same length.
    std::vector<std::string> keys{"wave", "laugh", "cry", "angry"};
    std::vector<int> frameCounts{3, 2, 0, 4};
    int Count() const override { return static_cast<int>(keys.size()); }
    std::string Key(int id) const override { return keys.at(static_cast<std::size_t>(id)); }
    // Id 2 has a frame count of 0, so the loop does not run and the list comes back empty: the
    // case of an emote without a sheet.
    Frames LoadFrames(int id) const override {
        Frames frames;
        for (int i = 0; i < frameCounts.at(static_cast<std::size_t>(id)); ++i) {
            frames.push_back(HNUIAssets::LoadSprite(FramePath(id, i)));
        }
        return frames;
    }
    // For id 1, frame 0 this gives "Textures/Emotes/laugh_0"; FrameName is the last part, which is
    // what the tests compare with the icon's sprite.
    std::string FramePath(int id, int frame) const { return "Textures/Emotes/" + FrameName(id, frame); }
    std::string FrameName(int id, int frame) const { return Key(id) + "_" + std::to_string(frame); }
};

class EmoteHudWidgetTest : public Testing::HudOverlayTestScene {
protected:
    void SetUp() override {
        HudOverlayTestScene::SetUp();
        // The images must exist before MakeHud, since the frames are loaded from these paths.
        for (int id = 0; id < emotes.Count(); ++id) {
            for (int frame = 0; frame < emotes.frameCounts[static_cast<std::size_t>(id)]; ++frame) {
                WritePng(emotes.FramePath(id, frame), 4, 4);
            }
        }
        EmoteHudWidget::SetEmoteSource(&emotes);
        // Ignores the count and picks id 0, so an idle preview in these tests plays "wave".
        EmoteHudWidget::SetRandomPick([](int) { return 0; });
        PlayerController::ResetEmoteStatics();
        // Ids 0 to 2 pass; id 3, "angry", is offered by the picker but refused here.
        PlayerController::SetEmoteValidator([](int id) { return id >= 0 && id < 3; });
        played = PlayerController::EmotePlayed().Subscribe(
            [this](PlayerController*, int id) { playedIds.push_back(id); });
        MakeHud(false);
        widget = screen->Emote();
        ASSERT_NE(widget, nullptr);
        Frame(0.02f);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does.
        PlayerController::EmotePlayed().Unsubscribe(played);
        PlayerController::ResetEmoteStatics();
        // Drops the static pointer to emotes, which is a member of this fixture.
        EmoteHudWidget::ResetStatics();
        HudOverlayTestScene::TearDown();
    }

    // Gives the HUD an active character to play emotes. Tests that leave this out cover the case
    // of nobody to ask.
    void AddLocalCook() {
        cook = Platform::Engine::GameObject::Create("Cook")->AddComponent<PlayerController>();
        characters.Register(cook);
        characters.Activate(cook);
    }
    std::string IconSprite() const { return widget->ButtonIcon()->sprite; }
    float Fill() const { return widget->CooldownFill()->FillAmount(); }
    bool ButtonReady() const { return widget->GetButton()->interactable; }

    FakeEmotes emotes;
    EmoteHudWidget* widget = nullptr;
    PlayerController* cook = nullptr;
    std::uint64_t played = 0;
    std::vector<int> playedIds;
};

TEST_F(EmoteHudWidgetTest, TheButtonOpensAPickerOfEveryEmoteAndRestsOnLaugh) {
    EXPECT_EQ(widget->GetGameObject().Name(), "Emote");
    EXPECT_EQ(widget->CellCount(), 4);
    EXPECT_EQ(widget->IconEmote(), 1) << "the button rests on \"laugh\"";
    EXPECT_EQ(IconSprite(), emotes.FrameName(1, 0));
    EXPECT_FALSE(widget->Picker()->GetGameObject().ActiveSelf());

    EXPECT_EQ(Platform::UI::UiDriver::Click("Emote"), Platform::UI::UiLayer::Canvas);
    EXPECT_TRUE(widget->IsOpen());
    EXPECT_TRUE(widget->Picker()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(widget->Catcher()->ActiveSelf());
    EXPECT_EQ(cues.Count(AudioCueId::UiClick), 1);
    // Half a second lets the opening scale settle at 1.
    RunFor(0.5f);
    EXPECT_NEAR(widget->Picker()->GetTransform().LocalScale().x, 1.0f, 0.01f);

    widget->Close();
    // The catcher goes off at once, while the picker stays active until its fade has ended.
    EXPECT_FALSE(widget->Catcher()->ActiveSelf());
    RunFor(0.3f);
    EXPECT_FALSE(widget->Picker()->GetGameObject().ActiveSelf()) << "hidden once faded";
}

TEST_F(EmoteHudWidgetTest, WithoutALocalCharacterThePickerShakesAndStaysOpen) {
    widget->Open();
    RunFor(0.3f);
    // Counted after Open, so that the click of opening is not taken for one from Pick.
    const int clicks = cues.Count(AudioCueId::UiClick);
    widget->Pick(0);
    EXPECT_TRUE(widget->IsOpen());
    EXPECT_EQ(cues.Count(AudioCueId::UiClick), clicks) << "no sound";
    EXPECT_TRUE(playedIds.empty());
    // A short frame catches the shake while it is still under way.
    Frame(0.05f);
    EXPECT_NE(widget->Picker()->GetTransform().LocalPosition().x, 0.0f) << "shaking sideways";
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(ButtonReady()) << "no cooldown";
}

TEST_F(EmoteHudWidgetTest, AnAcceptedEmoteStartsTheCooldownWipe) {
    AddLocalCook();
    widget->Open();
    widget->Pick(0);
    EXPECT_EQ(playedIds, (std::vector<int>{0}));
    EXPECT_FALSE(widget->IsOpen());
    EXPECT_FALSE(ButtonReady());
    EXPECT_EQ(widget->IconEmote(), 0) << "the button shows the picked emote";
    // 0.01 s of 0.8 s leaves a fill of 0.9875, inside the tolerance around 1; the next frame
    // brings the total to 0.40 s and a fill of 0.5, the last one to 0.81 s, past the end.
    Frame(0.01f);
    EXPECT_NEAR(Fill(), 1.0f, 0.02f) << "full at once";
    Frame(0.39f);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "half way";
    EXPECT_FALSE(ButtonReady());
    Frame(0.41f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(ButtonReady()) << "ready again after 0.8 s";
}

TEST_F(EmoteHudWidgetTest, ARefusedEmoteClosesThePickerWithoutACooldown) {
    AddLocalCook();
    // Refused by the validator, and refused by the character's own 0.8 s limit.
    widget->Open();
    widget->Pick(3);
    EXPECT_FALSE(widget->IsOpen()) << "closed also when refused";
    EXPECT_TRUE(playedIds.empty());
    EXPECT_EQ(cues.Count(AudioCueId::UiClick), 2) << "the open and the pick";
    Frame(0.01f);
    EXPECT_TRUE(ButtonReady());
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(widget->IconEmote(), 1) << "the icon did not change";

    widget->Open();
    widget->Pick(0);
    Frame(0.4f);
    widget->Open();
    // The validator accepts id 2, so what refuses it here is the character's limit, 0.4 s after
    // the first emote.
    widget->Pick(2);
    EXPECT_EQ(playedIds, (std::vector<int>{0})) << "within the character's limit";
    EXPECT_EQ(widget->IconEmote(), 0);
    // 0.4 + 0.45 = 0.85 s after the accepted emote. Had the refused pick restarted the cooldown,
    // the button would stay locked until 1.2 s.
    Frame(0.45f);
    EXPECT_TRUE(ButtonReady()) << "the refused pick did not restart the cooldown";
}

TEST_F(EmoteHudWidgetTest, TheIdlePreviewWaitsWhileThePickerIsOpen) {
    widget->Open();
    // Well past the 2.25 s after which the first preview would be due.
    RunFor(5.0f);
    EXPECT_FALSE(widget->IdlePreviewRunning()) << "never while open";
    EXPECT_EQ(widget->IconEmote(), 1);
    widget->Close();
    Frame(0.05f);
    EXPECT_TRUE(widget->IdlePreviewRunning()) << "due long ago: starts now";
    EXPECT_EQ(widget->IconEmote(), 0);
    std::vector<std::string> shown;
    // Three frames at 12 per second last 0.25 s, so 0.3 s covers the whole run. Repeats of the
    // same sprite are folded into one entry.
    RunFor(0.3f, [&] {
        if (shown.empty() || shown.back() != IconSprite()) {
            shown.push_back(IconSprite());
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{emotes.FrameName(0, 0), emotes.FrameName(0, 1),
                                               emotes.FrameName(0, 2), emotes.FrameName(0, 0)}))
        << "three frames at 12 per second, then back to the first";
    EXPECT_FALSE(widget->IdlePreviewRunning());
    // The interval counts from the start of the preview: 0.3 + 4.0 = 4.3 s is still short of 4.5
    // s, and the next 0.2 s reaches it.
    RunFor(4.0f);
    EXPECT_FALSE(widget->IdlePreviewRunning()) << "the next one only 4.5 s later";
    RunFor(0.2f);
    EXPECT_TRUE(widget->IdlePreviewRunning());
}

TEST_F(EmoteHudWidgetTest, EnsureTwiceKeepsOneWidgetAndGrowsTheColumnOnce) {
    Platform::UI::Canvas::RectTransform* column =
        widget->GetTransform().Parent() != nullptr
            ? &Platform::UI::Canvas::RectTransform::Of(widget->GetTransform().Parent()->GetGameObject())
            : nullptr;
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetGameObject().Name(), "VoiceChatControl");
    // The button adds its size and the column spacing, 70 + 8 = 78, to the column's height of 226.
    EXPECT_EQ(column->SizeDelta().y, 226.0f + 78.0f);
    // With a widget already under the screen, the column argument makes no difference, and the
    // height must not grow a second time.
    EXPECT_EQ(EmoteHudWidget::Ensure(screen, column), widget);
    EXPECT_EQ(EmoteHudWidget::Ensure(screen, nullptr), widget);
    EXPECT_EQ(column->SizeDelta().y, 226.0f + 78.0f);
    EXPECT_EQ(EmoteHudWidget::Ensure(nullptr, column), nullptr);
}

TEST_F(EmoteHudWidgetTest, AnEmoteWithoutASheetHasNoCellIconButStillSends) {
    AddLocalCook();
    Platform::Engine::GameObject* cell = nullptr;
    // The picker is still closed and its object inactive, so the search has to include inactive
    // objects.
    for (Platform::UI::Canvas::RectTransform* rect :
         widget->Picker()->GetGameObject().GetComponentsInChildren<Platform::UI::Canvas::RectTransform>(
             true)) {
        if (rect->GetGameObject().Name() == "Cell_cry") {
            cell = &rect->GetGameObject();
        }
    }
    ASSERT_NE(cell, nullptr);
    Platform::UI::Canvas::Image* icon = nullptr;
    for (Platform::UI::Canvas::Image* image :
         cell->GetComponentsInChildren<Platform::UI::Canvas::Image>(true)) {
        if (image->GetGameObject().Name() == "Icon") {
            icon = image;
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->Enabled());
    widget->Open();
    // Raises the cell's own click handler instead of calling Pick, so the link from cell to emote
    // id is tested too.
    cell->GetComponent<Platform::UI::Canvas::Button>()->onClick.Raise();
    EXPECT_EQ(playedIds, (std::vector<int>{2}));
    EXPECT_FALSE(widget->ButtonIcon()->Enabled()) << "the button shows it as no picture";
}

// A catalogue without emotes.
class NoEmotes : public IHudEmoteSource {
public:
    int Count() const override { return 0; }
    std::string Key(int) const override { return ""; }
    Frames LoadFrames(int) const override { return {}; }
};

TEST_F(EmoteHudWidgetTest, WithoutEmotesThePickerIsEmptyAndTheButtonIdle) {
    // SetUp has already built a HUD from the four emotes; it must go before one is built from the
    // new source.
    Platform::Engine::Object::DestroyImmediate(hudRoot);
    hudRoot = nullptr;
    NoEmotes none;
    EmoteHudWidget::SetEmoteSource(&none);
    MakeHud(false);
    widget = screen->Emote();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->CellCount(), 0);
    // Longer than both the 2.25 s first delay and the 4.5 s interval, so a preview would have
    // shown itself.
    RunFor(6.0f);
    EXPECT_FALSE(widget->IdlePreviewRunning());
    EXPECT_FALSE(widget->ButtonIcon()->Enabled());
    // Destroyed here, while the local source the widget was built from is still alive.
    Platform::Engine::Object::DestroyImmediate(hudRoot);
    hudRoot = nullptr;
}

TEST_F(EmoteHudWidgetTest, ByDefaultThePickerOffersTheGamesNineEmotesRestingOnLaugh) {
    Platform::Engine::Object::DestroyImmediate(hudRoot);
    hudRoot = nullptr;
    // Null brings back the game's own catalogue.
    EmoteHudWidget::SetEmoteSource(nullptr);
    MakeHud(false);
    widget = screen->Emote();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->CellCount(), 9);
    EXPECT_EQ(widget->IconEmote(), 7) << "\"laugh\" in the catalogue";
    // One second at 12 frames per second is frame 12, still inside the 16 frames, so no wrap is
    // involved.
    EXPECT_EQ(EmoteHudWidget::FrameAt(1.0f, 12.0f, 16), 12);
}

}  // namespace
}  // namespace HN::UI::Screens
