/*
 * Builds the results panel between two rounds entirely in code, then fills and animates it from a
 * single call. Build creates the shell and BuildContent adds the widgets, keeping handles to the
 * ones that change later; ShowSummary writes its data through those handles. It calls Show before
 * SetProgress and SetStars, because both look at whether the object is active to choose between a
 * tween and an immediate end value. The running tweens are kept so that a later call can kill them
 * before it changes the same widget. A press of Next ends the flow: the button is disabled, the
 * popup hides and NextPressed is raised.
 */
#include "ui/screens/results/RoundSummaryPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/results/ResultsUiUtil.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr Vector2 PanelSize{825.0f, 616.0f};
// Added to the y position the shell gave the panel, so it is a shift and not a position.
constexpr float PanelRaise = 57.0f;
constexpr Color SuccessGold{0.984f, 0.788f, 0.176f, 1.0f};
constexpr Color FailedGrey{0.79f, 0.79f, 0.79f, 1.0f};
constexpr Color LevelLime{0.85f, 1.0f, 0.0f, 1.0f};
constexpr Color BannerText{0.0f, 0.0f, 0.0f, 1.0f};
// Fill shown from Build until the first SetProgress, which replaces it at once.
constexpr float InitialProgress = 0.3f;

// Dir ends in a slash, so joining is enough: "star" becomes "Textures/UI/KELVO Mode/star".
std::string Art(const char* name) {
    return std::string(RoundSummaryPopup::Dir) + name;
}

// The art name is relative to Dir. The offset is measured from the anchor point, so an anchor of
// {0.5, 1} with a negative y lies below the parent's top edge.
Canvas::Image* ArtImage(const std::string& name, Canvas::RectTransform* parent, const char* art,
                        Vector2 anchor, Vector2 size, Vector2 offset) {
    Canvas::Image* image = HNUIFactory::CreateImage(name, parent, HNUIAssets::LoadSprite(Art(art)));
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(image->GetGameObject()), anchor, size, offset);
    return image;
}

Canvas::RectTransform* RectOf(Canvas::Text* text) {
    return &Canvas::RectTransform::Of(text->GetGameObject());
}

// A big number over its caption, centred at offset in the panel.
Canvas::Text* CountWithCaption(const std::string& numberName, const std::string& captionName,
                               const char* caption, Canvas::RectTransform* panel, Color color,
                               Vector2 offset) {
    Canvas::Text* number =
        HNUIFactory::CreateOutlinedText(numberName, panel, "0", 40.0f, 0.25f, false,
                                        Canvas::TextAlignment::Center, color, HNTheme::FontDisplay());
    HNUIFactory::SetAnchored(RectOf(number), {0.5f, 0.5f}, {220.0f, 50.0f}, offset);
    Canvas::Text* label = HNUIFactory::CreateText(captionName, panel, caption, 16.0f, HNTheme::TextWhite,
                                                  HNTheme::FontBlack(), Canvas::TextAlignment::Center);
    // Half of both heights is 25 + 12 = 37, so a drop of 38 leaves the caption one unit clear of
    // the number.
    HNUIFactory::SetAnchored(RectOf(label), {0.5f, 0.5f}, {220.0f, 24.0f}, {offset.x, offset.y - 38.0f});
    return number;
}

}  // namespace

// Returns the GameObject, not the component; callers fetch the popup with GetComponent.
GameObject* RoundSummaryPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<RoundSummaryPopup>("RoundSummaryPopup", &parent, PanelSize, false);
    popup->BuildContent();
    return &popup->GetGameObject();
}

void RoundSummaryPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    Canvas::RectTransform& root = Canvas::RectTransform::Of(GetGameObject());
    // The button callback outlives this method, so it captures a handle it can test instead of a
    // raw this.
    Handle<RoundSummaryPopup> self(this);

    // Reuses the image the shell put on the panel. White leaves the frame art untinted, and Simple
    // draws the sprite as one piece.
    if (auto* frame = panel->GetGameObject().GetComponent<Canvas::Image>()) {
        HNUIAssets::SetSprite(*frame, HNUIAssets::LoadSprite(Art("panel_frame")));
        frame->type = Canvas::ImageType::Simple;
        frame->color = Color::White();
    }
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, panel->AnchoredPosition().y + PanelRaise});
    // The new frame art takes the place of the shell's own border, which is switched off if it
    // exists.
    if (Platform::Engine::Transform* border = panel->GetTransform().Find("Border")) {
        border->GetGameObject().SetActive(false);
    }

    // Behind the panel, above the dim.
    Canvas::Image* clouds = ResultsUiUtil::CreateFullscreenBackground(&root, Art("cloud_background"));
    // Sibling order is draw order: the clouds go to index 1 and the scenery to 2, so the scenery
    // covers the clouds and both stay under the later siblings. Swapping the two calls' indexes
    // would hide the scenery.
    clouds->GetTransform().SetSiblingIndex(1);
    Canvas::Image* scenery = ResultsUiUtil::CreateFullscreenBackground(&root, Art("background"));
    scenery->GetTransform().SetSiblingIndex(2);

    Canvas::Image* banner =
        ArtImage("DayBanner", panel, "day_banner", {0.5f, 1.0f}, {300.0f, 96.0f}, {0.0f, 10.0f});
    // Placeholder text, overwritten by ShowSummary. The caller supplies the finished string, so
    // this label is not bound to a translation.
    Canvas::Text* day =
        HNUIFactory::CreateLiteralText("DayText", &Canvas::RectTransform::Of(banner->GetGameObject()),
                                       "DAY\n1/12", 28.0f, BannerText, HNTheme::FontDisplay());
    HNUIFactory::FullStretch(RectOf(day));
    DayLabel = day;

    Canvas::Text* score = HNUIFactory::CreateOutlinedText("Score", panel, "Score 1200", 45.0f, 0.35f, true,
                                                          Canvas::TextAlignment::Center, HNTheme::TextWhite,
                                                          HNTheme::FontDisplay());
    // Keeps the word and its number on one line, however long the translated word is.
    score->wordWrap = false;
    HNUIFactory::SetAnchored(RectOf(score), {0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -110.0f});
    ScoreLabel = score;

    ArtImage("CircleFrame", panel, "circle_frame", {0.0f, 1.0f}, {130.0f, 130.0f}, {90.0f, -90.0f});
    // Same anchor and offset as the circle and created after it, so the cupcake sits in the middle
    // of the ring and on top.
    ArtImage("Cupcake", panel, "cupcake", {0.0f, 1.0f}, {96.0f, 96.0f}, {90.0f, -90.0f});
    ArtImage("InnerPanel", panel, "inner_panel", {0.5f, 0.5f}, {640.0f, 250.0f}, {0.0f, -20.0f});

    // Stars are 120 wide and 140 apart, which leaves gaps of 20; the middle one is 25 higher to
    // form an arc.
    constexpr float StarX[StarCount] = {-140.0f, 0.0f, 140.0f};
    constexpr float StarY[StarCount] = {150.0f, 175.0f, 150.0f};
    for (int i = 0; i < StarCount; ++i) {
        Stars[i] = ArtImage("Star" + std::to_string(i + 1), panel, "star", {0.5f, 0.5f}, {120.0f, 120.0f},
                            {StarX[i], StarY[i]});
        // Starts hidden to agree with _starShown, whose entries start as false.
        Stars[i]->GetGameObject().SetActive(false);
    }

    // The boxes are 220 wide and centred at -150 and 150, so they span -260 to -40 and 40 to 260
    // without touching.
    SuccessCountLabel = CountWithCaption("SuccessNumber", "Successful foods", "SUCCESSFUL FOODS", panel,
                                         SuccessGold, {-150.0f, 20.0f});
    FailedCountLabel =
        CountWithCaption("FailedNumber", "Failed foods", "FAILED FOODS", panel, FailedGrey, {150.0f, 20.0f});

    Canvas::Image* bar =
        ArtImage("ProgressBar", panel, "line", {0.5f, 0.5f}, {560.0f, 28.0f}, {0.0f, -80.0f});
    // A horizontal fill with its origin at the left makes the fill amount uncover the line from
    // left to right.
    bar->type = Canvas::ImageType::Filled;
    bar->fillMethod = Canvas::FillMethod::Horizontal;
    bar->fillOrigin = Canvas::FillOrigin::Left;
    bar->SetFillAmount(InitialProgress);
    ProgressBar = bar;

    Canvas::RectTransform* counter = HNUIFactory::CreateRect("DayCounter", panel);
    HNUIFactory::SetAnchored(counter, {1.0f, 1.0f}, {110.0f, 80.0f}, {-90.0f, -90.0f});
    // The layout stacks the title over the level, so neither label needs its own anchoring.
    HNUIFactory::AddVLayout(&counter->GetGameObject(), 0.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, true);
    DayTitleLabel = HNUIFactory::CreateOutlinedText("Day", counter, "Day", 26.0f, 0.35f, false);
    CurrentLevelLabel = HNUIFactory::CreateOutlinedText("Level", counter, "12", 26.0f, 0.35f, false,
                                                        Canvas::TextAlignment::Center, LevelLime);

    Canvas::Image* mvp =
        ArtImage("MvpFrame", panel, "mvp_frame", {0.5f, 0.0f}, {130.0f, 150.0f}, {-250.0f, 40.0f});
    Canvas::RectTransform* mvpRect = &Canvas::RectTransform::Of(mvp->GetGameObject());
    // The default portrait stays until ShowSummary receives a character id that is not empty.
    Canvas::Image* avatar =
        HNUIFactory::CreateImage("Avatar", mvpRect, ResultsUiUtil::CharacterIcon(DefaultPortrait));
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(avatar->GetGameObject()), {0.5f, 0.5f},
                             {97.0f, 97.0f}, {0.0f, 10.0f});
    MvpAvatar = avatar;
    // Player names are outside text: never looked up, rich text off.
    Canvas::Text* mvpName = HNUIFactory::CreateLiteralText("MvpName", mvpRect, "...", 16.0f,
                                                           HNTheme::TextWhite, HNTheme::FontBlack());
    ResultsUiUtil::ApplyOutline(mvpName, ResultsUiUtil::TitleOutlineWidth, true);
    HNUIFactory::SetAnchored(RectOf(mvpName), {0.5f, 0.0f}, {130.0f, 24.0f}, {0.0f, 0.0f});
    MvpUserLabel = mvpName;

    Canvas::Button* next =
        ResultsUiUtil::CreateTexturedButton("NextButton", panel, NextButtonArt, "Next", 44.0f, [self] {
            if (self) {
                self->OnNextPressed();
            }
        });
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(next->GetGameObject()), {0.5f, 0.0f}, {260.0f, 90.0f},
                             {0.0f, -40.0f});
    NextButton = next;
}

// May be called again while the popup is up: texts are replaced, the bar runs again from zero, and
// stars already showing keep still.
void RoundSummaryPopup::ShowSummary(const std::string& dayLabel, int score, int successCount, int failedCount,
                                    float progress01, int stars, const std::string& mvpName,
                                    const std::string& mvpCharacterId) {
    if (DayLabel) {
        DayLabel->text = dayLabel;
    }
    // Bound rather than assigned, so the text is built again when the language changes. The score
    // is captured by value because the parameter is gone by then. The trailing space belongs to
    // the lookup key: 1200 gives "Score 1200".
    Loc::BindDynamic(ScoreLabel.Get(), [score] { return Loc::Tr("Score ") + std::to_string(score); });
    Loc::Bind(DayTitleLabel.Get(), "DAY");
    if (SuccessCountLabel) {
        SuccessCountLabel->text = std::to_string(successCount);
    }
    if (FailedCountLabel) {
        FailedCountLabel->text = std::to_string(failedCount);
    }
    if (MvpUserLabel) {
        MvpUserLabel->text = mvpName;
    }
    // An empty id leaves the present sprite alone, which is the default portrait or the one set by
    // an earlier call.
    if (!mvpCharacterId.empty() && MvpAvatar) {
        HNUIAssets::SetSprite(*MvpAvatar, ResultsUiUtil::CharacterIcon(mvpCharacterId));
    }
    // Must come before the two calls below: on an inactive popup they would set the end values
    // without any animation.
    Show();
    SetProgress(progress01);
    SetStars(stars);
}

void RoundSummaryPopup::SetCurrentLevelText(const std::string& text) {
    if (CurrentLevelLabel) {
        CurrentLevelLabel->text = text;
    }
}

void RoundSummaryPopup::SubscribeNextPressed(std::function<void()> handler) {
    NextPressed.Subscribe(std::move(handler));
}

// The range test runs first, so the array is never read out of bounds; an index of -1 or 3 gives
// false. A star counts as shown from the start of its pop, not from its end.
bool RoundSummaryPopup::IsStarShown(int index) const {
    return index >= 0 && index < StarCount && _starShown[static_cast<std::size_t>(index)];
}

void RoundSummaryPopup::SetProgress(float progress01) {
    // An old tween left running would go on writing the fill amount and fight with the new value.
    if (_progressTween != nullptr) {
        _progressTween->Kill();
        _progressTween = nullptr;
    }
    Canvas::Image* bar = ProgressBar.Get();
    if (bar == nullptr) {
        return;
    }
    // std::clamp would pass NaN through, so values that are not finite become 0, and that includes
    // positive infinity. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    const float target = std::isfinite(progress01) ? std::clamp(progress01, 0.0f, 1.0f) : 0.0f;
    if (!GetGameObject().ActiveInHierarchy()) {
        bar->SetFillAmount(target);
        return;
    }
    // Each visible run starts from empty, even if the bar already stood at the target.
    bar->SetFillAmount(0.0f);
    auto tween = Canvas::CanvasTweens::FillAmount(*bar, target, ProgressSeconds);
    tween->SetEase(Platform::Tween::Ease::OutQuart);
    // Unscaled time keeps the bar moving when the game's time scale is slowed or zero.
    tween->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    // Ties the tween to the bar's object, so it does not go on after that object is destroyed.
    tween->SetLink(bar->GetGameObject());
    _progressTween =
        Platform::Tween::TweenDriver::Shared().Play(std::shared_ptr<Platform::Tween::Tween>(tween));
}

// Brings the stars to the wanted count by changing only those whose state differs. A count of zero
// or less hides them all, and one above StarCount shows all three.
void RoundSummaryPopup::SetStars(int count) {
    const bool animate = GetGameObject().ActiveInHierarchy();
    for (int i = 0; i < StarCount; ++i) {
        Canvas::Image* star = Stars[static_cast<std::size_t>(i)].Get();
        if (star == nullptr) {
            continue;
        }
        auto& tween = _starTweens[static_cast<std::size_t>(i)];
        bool& shown = _starShown[static_cast<std::size_t>(i)];
        if (i >= count) {
            shown = false;
            if (tween != nullptr) {
                tween->Kill();
                tween = nullptr;
            }
            // A pop killed halfway leaves the star at a partial scale, so it is put back to full
            // size before it is hidden.
            star->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            star->GetGameObject().SetActive(false);
            continue;
        }
        // Going from 2 to 3 stars skips indexes 0 and 1 here, so only the third pops in.
        if (shown) {
            continue;
        }
        shown = true;
        star->GetGameObject().SetActive(true);
        if (tween != nullptr) {
            tween->Kill();
            tween = nullptr;
        }
        if (animate) {
            // Kept so that a lower count can stop the pop before it ends.
            tween = ResultsUiUtil::StarPopIn(star);
        } else {
            star->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
}

// Handles a press from the button or from a direct call. The button's interactable flag is the one
// guard against a second press.
void RoundSummaryPopup::OnNextPressed() {
    Canvas::Button* next = NextButton.Get();
    if (next == nullptr || !next->interactable) {
        return;
    }
    // Cleared before Hide and Raise, so a press that arrives during either of them returns at the
    // check above.
    next->interactable = false;
    Log::Info("[RoundSummaryPopup] Continue next round");
    // NextPressed is a member, so the handle is tested after Hide in case the popup did not
    // survive it.
    Handle<RoundSummaryPopup> self(this);
    Hide();
    if (self) {
        NextPressed.Raise();
    }
}

}  // namespace HN::UI::Screens
