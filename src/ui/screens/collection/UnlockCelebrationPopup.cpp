/*
 * Celebrates unlocked achievements one at a time, in the order they were reported. ShowCelebration
 * puts a record in a static queue; if a popup is already up, only its count of waiting records
 * changes, otherwise ProcessNextInQueue takes the oldest record and creates a popup for it. Close
 * either refills the same popup with the next record or, with the queue empty, hides it. Filling
 * sets the texts, icon and reward, plays a cue and, for records with progress, runs the bar from
 * zero; a full bar leads on to the milestone text.
 */
#include "ui/screens/collection/UnlockCelebrationPopup.h"

#include <string>

#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/screens/collection/HNProgressBar.h"
#include "ui/screens/collection/UnlockCelebrationRules.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;
using Rules = UnlockCelebrationRules;

// Holds only the records still waiting: the one on show has already been taken off, so the size is
// the number for the "+n more" label.
std::deque<UnlockCelebrationData> UnlockCelebrationPopup::AchievementQueue;

namespace {

constexpr const char* LogPrefix = "[UnlockCelebrationPopup] ";
constexpr float ColumnWidth = 557.81f;

// A handle rather than a pointer, so that a popup destroyed elsewhere reads as null here. The
// static sits in a function and is therefore made on first use, not during static initialisation.
Handle<UnlockCelebrationPopup>& Current() {
    static Handle<UnlockCelebrationPopup> current;
    return current;
}

// A column child of fixed size.
Canvas::RectTransform* Sized(Platform::Engine::Component* component, Vector2 size) {
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(component->GetGameObject());
    rect.SetSizeDelta(size);
    HNUIFactory::SetLayoutSize(component, size.x, size.y);
    return &rect;
}

Canvas::Text* Outlined(const std::string& name, Canvas::RectTransform* parent, const std::string& text, float size,
                       Canvas::TextAlignment alignment = Canvas::TextAlignment::Center) {
    Canvas::Text* label = CollectionUiKit::CreateOutlinedText(name, parent, text, size, alignment);
    // Names and other texts come from data, so markup characters in them are shown as typed rather
    // than read as tags.
    label->richText = false;
    return label;
}

Canvas::Text* Plain(const std::string& name, Canvas::RectTransform* parent, const std::string& text, float size,
                    Color color, Canvas::TextAlignment alignment = Canvas::TextAlignment::Center) {
    Canvas::Text* label = HNUIFactory::CreateText(name, parent, text, size, color, HNTheme::FontBlack(), alignment);
    label->richText = false;
    return label;
}

// Between left and right edges inset from the reward panel, top to bottom below its top.
void PlaceRewardText(Canvas::Text* label, float top, float bottom) {
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(label->GetGameObject());
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    // Offsets are measured from the parent's top corners with y upwards, so both depths are
    // negated: top 24.79 and bottom 56.88 give a strip 32.09 high. The left inset of 131.25 clears
    // the card frame, which ends at 16.04 + 98.44 = 114.48.
    rect.SetOffsetMin({131.25f, -bottom});
    rect.SetOffsetMax({-16.04f, -top});
}

}  // namespace

UnlockCelebrationPopup* UnlockCelebrationPopup::CurrentPopup() { return Current().Get(); }

void UnlockCelebrationPopup::ResetStatics() {
    AchievementQueue.clear();
    Current() = Handle<UnlockCelebrationPopup>();
}

UnlockCelebrationPopup* UnlockCelebrationPopup::ShowCelebration(const UnlockCelebrationData& data,
                                                                Canvas::RectTransform* parent) {
    // Queued before the check, so that the count on an open popup already includes this record.
    AchievementQueue.push_back(data);
    Utils::Log(std::string(LogPrefix) + "Achievement queued. Queue size: " + std::to_string(AchievementQueue.size()));
    // A popup that is up keeps its record and its place; parent is not used then. One that exists
    // but is inactive doesn't count as up and is forgotten below, so that a new one is created in
    // its stead.
    if (UnlockCelebrationPopup* current = Current().Get(); current != nullptr && current->GetGameObject().ActiveInHierarchy()) {
        current->UpdateQueueIndicator();
        return current;
    }
    Current() = Handle<UnlockCelebrationPopup>();
    return ProcessNextInQueue(parent);
}

// Shows the oldest waiting record, which isn't always the one just queued. It refills the current
// popup if there is one and creates and presents a popup otherwise; null means that nothing was
// waiting.
UnlockCelebrationPopup* UnlockCelebrationPopup::ProcessNextInQueue(Canvas::RectTransform* parent) {
    if (AchievementQueue.empty()) {
        Current() = Handle<UnlockCelebrationPopup>();
        return nullptr;
    }
    // Copied, because pop_front destroys the element that front refers to.
    const UnlockCelebrationData next = AchievementQueue.front();
    AchievementQueue.pop_front();
    UnlockCelebrationPopup* popup = Current().Get();
    if (popup == nullptr) {
        // CreatePopup makes the new popup the current one, so the next call finds it and takes the
        // path below. parent is used only here.
        popup = CreatePopup(*CollectionUiKit::ResolvePopupParent(parent, "UnlockCelebrationCanvas"));
        popup->ShowAchievementData(next);
        CollectionUiKit::PresentPopup(*popup);
        return popup;
    }
    popup->ShowAchievementData(next);
    // A reused popup is shown again directly and isn't pushed on the manager's stack a second
    // time.
    popup->Show();
    return popup;
}

// The registry's way in: the popup is built and becomes the current one, but no record is taken
// from the queue, so the labels hold their built-in sample texts.
GameObject* UnlockCelebrationPopup::Build(Canvas::RectTransform& parent) {
    return &CreatePopup(parent)->GetGameObject();
}

UnlockCelebrationPopup* UnlockCelebrationPopup::CreatePopup(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<UnlockCelebrationPopup>("UnlockCelebrationPopup", &parent, {PanelW, PanelH}, false);
    popup->DestroyWhenHidden = true;
    if (Canvas::Image* dim = popup->Dim.Get()) {
        dim->color = Color{0.05f, 0.05f, 0.1f, 0.85f};
    }
    HNNineSlice::SkinPanel(popup->MainPanel.Get(), PanelArt, 60.0f, Color::White());
    popup->BuildContent();
    Current() = Handle<UnlockCelebrationPopup>(popup);
    return popup;
}

void UnlockCelebrationPopup::OnDestroy() {
    // An older popup may be destroyed after a newer one has become current; clearing without the
    // check would make the newer one be forgotten.
    if (Current().Get() == this) {
        Current() = Handle<UnlockCelebrationPopup>();
    }
    BasePopupPanel::OnDestroy();
}

// ---- building ----

void UnlockCelebrationPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    Canvas::RectTransform* column = HNUIFactory::FullStretch(HNUIFactory::CreateRect("VBoxContainer", panel));
    column->Stretch(27.34f, 82.03f, 27.34f, 16.41f);
    // The vertical layout stacks the children in the order they are created, so the calls below,
    // BuildProgress and BuildReward among them, must stay in the order of the rows on screen.
    HNUIFactory::AddVLayout(&column->GetGameObject(), 8.75f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, false);

    TitleLabel = Outlined("TitleLabel", column, "ACHIEVEMENT UNLOCKED!", 35.0f);
    Sized(TitleLabel.Get(), {ColumnWidth, 48.13f});

    Canvas::RectTransform* glowBox = HNUIFactory::CreateRect("IconGlowContainer", column);
    Sized(glowBox, {ColumnWidth, 109.38f});
    Canvas::Image* glow = HNUIFactory::CreateImage("GlowEffect", glowBox, HNUIAssets::LoadSprite(GlowArt),
                                                   Color{1.0f, 0.843137f, 0.0f, 0.3f});
    glow->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(glow->GetGameObject()), {0.5f, 0.5f}, {131.25f, 131.25f});
    GlowEffect = glow;
    Canvas::Image* icon = HNUIFactory::CreateImage("AchIcon", glowBox);
    icon->raycastTarget = false;
    icon->SetEnabled(false);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f}, {87.5f, 87.5f});
    AchievementIcon = icon;

    Canvas::Text* name = Outlined("AchNameLabel", column, "Achievement Name", 30.63f);
    name->color = GoldColor;
    Sized(name, {ColumnWidth, 40.83f});
    AchievementNameLabel = name;

    Canvas::Text* description =
        Plain("DescriptionLabel", column, "Achievement description goes here...", 17.5f, HNTheme::TextDark);
    HNUIFactory::ApplyOutline(description, CollectionUiKit::OutlineWidth, false, Color::Black());
    description->wordWrap = true;
    Sized(description, {492.19f, 51.04f});
    DescriptionLabel = description;

    BuildProgress(column);
    Canvas::Image* divider = HNUIFactory::CreateImage("Divider", column, nullptr, Color{0.0f, 0.0f, 0.0f, 0.2f});
    divider->raycastTarget = false;
    Sized(divider, {ColumnWidth, 2.19f});
    Sized(Plain("RewardLabel", column, "REWARD", 17.5f, Color{0.7f, 0.7f, 0.7f, 1.0f}), {ColumnWidth, 23.33f});
    BuildReward(column);
    // Parented to the panel instead of the column, so the layout doesn't move them; made last,
    // they also draw over the column.
    BuildOverlays(panel);
}

void UnlockCelebrationPopup::BuildProgress(Canvas::RectTransform* column) {
    Canvas::RectTransform* section = HNUIFactory::CreateRect("ProgressSection", column);
    Sized(section, {ColumnWidth, 70.0f});
    ProgressSection = section;
    Canvas::Text* progress = Outlined("ProgressLabel", section, "45 / 100", 19.69f, Canvas::TextAlignment::Right);
    Canvas::RectTransform& progressRect = Canvas::RectTransform::Of(progress->GetGameObject());
    // The two texts stand on either side of the centre line: this one ends 21.88 left of it, the
    // percentage starts 21.88 right of it, and so 43.76 stays free between them.
    HNUIFactory::SetAnchored(&progressRect, {0.5f, 1.0f}, {116.67f, 26.25f}, {-21.88f, 0.0f});
    progressRect.SetPivot({1.0f, 1.0f});
    ProgressLabel = progress;
    Canvas::Text* percent = Plain("PercentLabel", section, "45%", 17.5f, SkyTextColor, Canvas::TextAlignment::Left);
    Canvas::RectTransform& percentRect = Canvas::RectTransform::Of(percent->GetGameObject());
    HNUIFactory::SetAnchored(&percentRect, {0.5f, 1.0f}, {87.5f, 26.25f}, {21.88f, 0.0f});
    percentRect.SetPivot({0.0f, 1.0f});
    PercentLabel = percent;
    HNProgressBar* bar = CollectionUiKit::CreateProgressBar("ProgressBar", section, 437.5f, 26.25f, true);
    Canvas::RectTransform& barRect = Canvas::RectTransform::Of(bar->GetGameObject());
    // The bar takes 4.38 to 30.63 above the section's bottom; the texts, 26.25 high at the top of
    // the 70 high section, start at 43.75, so they don't meet.
    HNUIFactory::SetAnchored(&barRect, {0.5f, 0.0f}, {437.5f, 26.25f}, {0.0f, 4.38f});
    barRect.SetPivot({0.5f, 0.0f});
    ProgressBar = bar;
}

void UnlockCelebrationPopup::BuildReward(Canvas::RectTransform* column) {
    Canvas::RectTransform* section = HNUIFactory::CreateRect("RewardSection", column);
    Sized(section, {ColumnWidth, 164.06f});
    RewardContainer = section;
    Canvas::Image* panelImage = HNNineSlice::CreateNineImage("RewardPanel", section, RewardPanelArt, 24.0f);
    Canvas::RectTransform* rewardPanel = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(panelImage->GetGameObject()));
    // Leaves a panel 153.12 high (164.06 less 5.47 twice). The three texts take the strips 24.79
    // to 56.88, 59.79 to 83.13 and 86.04 to 147.29 below its top, so moving one means checking its
    // neighbours.
    rewardPanel->Stretch(10.94f, 5.47f, 10.94f, 5.47f);
    Canvas::Image* frame = HNUIFactory::CreateImage("CardFrame", rewardPanel, HNUIAssets::LoadSprite(GlowArt));
    frame->raycastTarget = false;
    Canvas::RectTransform& frameRect = Canvas::RectTransform::Of(frame->GetGameObject());
    HNUIFactory::SetAnchored(&frameRect, {0.0f, 0.5f}, {98.44f, 142.19f}, {16.04f, 0.0f});
    frameRect.SetPivot({0.0f, 0.5f});
    Canvas::Image* cardIcon = HNUIFactory::CreateImage("CardIcon", &frameRect);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(cardIcon->GetGameObject()))->Stretch(10.94f, 10.94f, 10.94f, 10.94f);
    cardIcon->raycastTarget = false;
    cardIcon->SetEnabled(false);
    CardIcon = cardIcon;
    Canvas::Text* cardName = Outlined("CardName", rewardPanel, "Card Name", 24.06f, Canvas::TextAlignment::TopLeft);
    PlaceRewardText(cardName, 24.79f, 56.88f);
    CardName = cardName;
    Canvas::Text* rarity = Plain("CardRarity", rewardPanel, "Rare", 17.5f, SkyTextColor, Canvas::TextAlignment::TopLeft);
    PlaceRewardText(rarity, 59.79f, 83.13f);
    CardRarity = rarity;
    Canvas::Text* description = Plain("CardDesc", rewardPanel, "Card Description goes here...", 15.31f,
                                      Color{0.6f, 0.6f, 0.6f, 1.0f}, Canvas::TextAlignment::TopLeft);
    description->wordWrap = true;
    PlaceRewardText(description, 86.04f, 147.29f);
    CardDesc = description;
}

void UnlockCelebrationPopup::BuildOverlays(Canvas::RectTransform* panel) {
    Canvas::Text* queue = Outlined("QueueLabel", panel, "+0 more", 19.69f, Canvas::TextAlignment::Right);
    queue->color = GoldColor;
    Canvas::RectTransform& queueRect = Canvas::RectTransform::Of(queue->GetGameObject());
    HNUIFactory::SetAnchored(&queueRect, {1.0f, 1.0f}, {116.67f, 32.81f}, {-16.04f, -10.94f});
    queueRect.SetPivot({1.0f, 1.0f});
    queue->GetGameObject().SetActive(false);
    QueueLabel = queue;

    Canvas::Text* milestone = Outlined("MilestoneCelebrationLabel", panel, "100 COMPLETED!", 35.0f);
    milestone->color = GoldColor;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(milestone->GetGameObject()), {0.5f, 0.5f}, {437.5f, 43.75f});
    milestone->GetGameObject().SetActive(false);
    MilestoneCelebrationLabel = milestone;

    Canvas::Image* background = nullptr;
    Canvas::Button* button =
        CollectionUiKit::CreateSlicedButton("CloseButton", panel, ButtonArt, {240.63f, 54.69f}, &background);
    Canvas::RectTransform& buttonRect = Canvas::RectTransform::Of(background->GetGameObject());
    buttonRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    buttonRect.SetPivot({0.5f, 0.0f});
    buttonRect.SetAnchoredPosition({0.0f, 19.69f});
    Canvas::Text* caption = Outlined("Label", &buttonRect, "AWESOME!", 26.25f);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(caption->GetGameObject()));
    caption->raycastTarget = false;
    // Puts the caption first among the background's children, beneath the flat button that covers
    // it; with its raycasts off as well, clicks reach the button and not the text.
    caption->GetTransform().SetSiblingIndex(0);
    const Handle<UnlockCelebrationPopup> self(this);
    button->onClick.Subscribe([self] {
        if (UnlockCelebrationPopup* live = self.Get()) {
            live->OnClosePressed();
        }
    });
    CloseButton = button;
}

// ---- showing a record ----

void UnlockCelebrationPopup::ShowAchievementData(const UnlockCelebrationData& data) {
    // Stored first, since the next three calls read _currentData without checking that it is set.
    _currentData = data;
    SetData();
    UpdateAchievementInfo();
    UpdateProgressDisplay();
    UpdateQueueIndicator();
}

void UnlockCelebrationPopup::SetData() {
    const UnlockCelebrationData& data = *_currentData;
    if (Canvas::Text* name = AchievementNameLabel.Get()) {
        name->text = data.Name;
    }
    if (Canvas::Image* icon = AchievementIcon.Get(); icon != nullptr && !data.IconPath.empty()) {
        CollectionUiKit::ShowIcon(*icon, data.IconPath);
    }
    UpdateRewardUi(data.RewardCard);
    if (auto* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::StarClaim);
    }
    Utils::Log(std::string(LogPrefix) + "Celebrating achievement: " + data.Id);
}

void UnlockCelebrationPopup::UpdateAchievementInfo() {
    Canvas::Text* label = DescriptionLabel.Get();
    if (label == nullptr) {
        return;
    }
    const std::string text = Rules::DescriptionText(_currentData->Description, _currentData->UnlockCondition);
    // With no text the label is switched off, so the column closes the gap instead of keeping an
    // empty row.
    label->GetGameObject().SetActive(!text.empty());
    label->text = text;
}

void UnlockCelebrationPopup::UpdateProgressDisplay() {
    Canvas::RectTransform* section = ProgressSection.Get();
    const UnlockCelebrationData& data = *_currentData;
    // Compares the characters, not pointers, as Type is a std::string. Types other than this one
    // get the progress section, which is switched on again below because a reused popup may have
    // had it hidden by the record before.
    if (data.Type == UnlockCelebrationData::OneShot) {
        if (section != nullptr) {
            section->GetGameObject().SetActive(false);
        }
        return;
    }
    if (section != nullptr) {
        section->GetGameObject().SetActive(true);
    }
    if (Canvas::Text* progress = ProgressLabel.Get()) {
        progress->text = Rules::ProgressText(data.ProgressCurrent, data.ProgressTarget);
    }
    if (Canvas::Text* percent = PercentLabel.Get()) {
        percent->text = Rules::PercentText(data.ProgressCurrent, data.ProgressTarget);
    }
    // The labels show the final numbers at once; the bar is moved only on an active popup and
    // otherwise keeps its ratio.
    if (IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy()) {
        AnimateProgressBar(Rules::TargetRatio(data.ProgressCurrent, data.ProgressTarget));
    }
}

void UnlockCelebrationPopup::UpdateRewardUi(const std::optional<CardInfo>& card) {
    Canvas::RectTransform* container = RewardContainer.Get();
    if (container != nullptr) {
        // Set for both cases, as a reused popup may go from a record with a card to one without,
        // or back. Without a card the labels keep their old texts out of sight.
        container->GetGameObject().SetActive(card.has_value());
    }
    if (!card.has_value()) {
        return;
    }
    if (Canvas::Image* icon = CardIcon.Get()) {
        CollectionUiKit::ShowIcon(*icon, card->IconPath);
    }
    if (Canvas::Text* name = CardName.Get()) {
        name->text = card->CardName;
    }
    if (Canvas::Text* rarity = CardRarity.Get()) {
        rarity->text = CardRarityPalette::RarityName(card->Rarity);
    }
    if (Canvas::Text* description = CardDesc.Get()) {
        description->text = card->Description;
    }
}

void UnlockCelebrationPopup::UpdateQueueIndicator() {
    Canvas::Text* label = QueueLabel.Get();
    if (label == nullptr) {
        return;
    }
    const int waiting = static_cast<int>(AchievementQueue.size());
    label->GetGameObject().SetActive(waiting > 0);
    if (waiting > 0) {
        // The count is fixed in the binding, so each change of the queue needs another call here:
        // one waiting record gives "+1 more".
        Loc::BindDynamic(label, [waiting] { return Loc::Tr("+%d more", {waiting}); });
    }
}

void UnlockCelebrationPopup::AnimateProgressBar(float targetRatio) {
    HNProgressBar* bar = ProgressBar.Get();
    if (bar == nullptr) {
        return;
    }
    // Back to empty at once, since the bar may still show 0.5 from its creation or the ratio of
    // the record before.
    bar->SetRatio(0.0f);
    const Handle<HNProgressBar> barHandle(bar);
    auto fill = Platform::Tween::Tweens::FloatFromTo(0.0f, targetRatio, BarSeconds, [barHandle](float value) {
        if (HNProgressBar* live = barHandle.Get()) {
            live->SetRatio(value);
        }
    });
    fill->SetEase(Platform::Tween::Ease::OutQuad);
    const Handle<UnlockCelebrationPopup> self(this);
    // The callback comes after the fill in the sequence, so the milestone waits until the bar has
    // arrived. A target of 0.45 stops there with no milestone; 1.0 goes on to it.
    HNTween::Restart(_barTween, GetGameObject())->Append(fill).AppendCallback([self, targetRatio] {
        UnlockCelebrationPopup* live = self.Get();
        if (live != nullptr && targetRatio >= 1.0f) {
            live->PlayMilestoneCelebration();
        }
    });
}

void UnlockCelebrationPopup::PlayMilestoneCelebration() {
    Canvas::Text* label = MilestoneCelebrationLabel.Get();
    if (label == nullptr || !_currentData.has_value()) {
        return;
    }
    label->text = Rules::MilestoneText(_currentData->Name, _currentData->ProgressTarget);
    label->GetGameObject().SetActive(true);
    if (!IsActiveAndEnabled() || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(label->GetGameObject());
    // Position and colour are read before the tween changes them and put back in its last
    // callback; otherwise the next milestone on this label would start MilestoneRise higher.
    const Vector2 start = rect.AnchoredPosition();
    const Color restColor = label->color;
    label->color.a = 1.0f;
    const Handle<Canvas::Text> text(label);
    auto rise = Platform::Tween::Tweens::FloatFromTo(0.0f, 1.0f, MilestoneSeconds, [text, start](float t) {
        if (Canvas::Text* live = text.Get()) {
            Canvas::RectTransform::Of(live->GetGameObject()).SetAnchoredPosition({start.x, start.y + MilestoneRise * t});
            live->color.a = 1.0f - t;
        }
    });
    rise->SetEase(Platform::Tween::Ease::Linear);
    HNTween::Restart(_milestoneTween, GetGameObject())->Append(rise).AppendCallback([text, start, restColor] {
        if (Canvas::Text* live = text.Get()) {
            live->GetGameObject().SetActive(false);
            Canvas::RectTransform::Of(live->GetGameObject()).SetAnchoredPosition(start);
            live->color = restColor;
        }
    });
}

void UnlockCelebrationPopup::OnClosePressed() {
    Utils::Log(std::string(LogPrefix) + "Close pressed. Queue size: " + std::to_string(AchievementQueue.size()));
    if (AchievementQueue.empty()) {
        // Forgotten before Hide, so that a record reported while the popup is closing gets a popup
        // of its own instead of being queued behind one that is going away.
        Current() = Handle<UnlockCelebrationPopup>();
        Hide();
        return;
    }
    Canvas::RectTransform* parent = GetTransform().Parent() != nullptr
                                        ? &Canvas::RectTransform::Of(GetTransform().Parent()->GetGameObject())
                                        : nullptr;
    // Goes on in the same popup. With A on show and B and C waiting ("+2 more"), the first press
    // shows B and "+1 more", the second C with the label hidden, and the third hides the popup.
    ProcessNextInQueue(parent);
}

}  // namespace HN::UI::Screens
