/*
 * Shows one achievement with its progress and its reward card in a popup whose controls are all
 * built in code. CreatePopup makes the shell, and BuildContent and BuildReward fill it with
 * placeholder texts and keep the controls in fields; SetData then writes the real values into
 * them. ShowDetail builds, fills and presents in that order, while Build stops after the first
 * step. Whether the achievement is unlocked sets the look of the progress row and is passed to the
 * display policy, which decides if the reward card is revealed.
 */
#include "ui/screens/collection/AchievementDetailPopup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Loc.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "save/CollectionDisplayPolicy.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionAchievementItem.h"
#include "ui/screens/collection/CollectionListRules.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/screens/collection/HNProgressBar.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Save::CollectionDisplayPolicy;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

// The width shared by all rows of the column. In the progress row, the 376.2 bar on the left and
// the 77 label on the right leave a gap of 13.2.
constexpr float ColumnWidth = 466.4f;

// The size is set on the rect and again as its layout size, so that the column's layout and the
// rect agree.
Canvas::RectTransform* Section(const std::string& name, Canvas::RectTransform* column, float height) {
    Canvas::RectTransform* section = HNUIFactory::CreateRect(name, column);
    section->SetSizeDelta({ColumnWidth, height});
    HNUIFactory::SetLayoutSize(section, ColumnWidth, height);
    return section;
}

// From x to the right edge of the section, top to bottom below its top (bottom < 0: to its bottom).
void PlaceColumn(Canvas::Text* label, float x, float top, float bottom) {
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(label->GetGameObject());
    // With a bottom of zero or more, both anchors lie on the top edge and the height is fixed:
    // 2.93 to 24.93 gives 22. With a negative bottom, the lower anchor moves to the section's
    // bottom edge and the label stretches with it.
    rect.SetAnchors({0.0f, bottom < 0.0f ? 0.0f : 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    // Offsets count upwards from the anchor, so depths below the top are negated. They are set
    // after the anchors and the pivot, because they are measured from those anchors.
    rect.SetOffsetMin({x, bottom < 0.0f ? 0.0f : -bottom});
    rect.SetOffsetMax({0.0f, -top});
}

// Works byte by byte, so it suits plain ASCII names. The unsigned char matters: std::toupper is
// undefined for the negative values a plain char may hold.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// The data is set before the popup is presented, so the placeholder texts are not what the player
// sees. The popup is destroyed once hidden, so a caller must not keep the returned pointer beyond
// that.
AchievementDetailPopup* AchievementDetailPopup::ShowDetail(const AchievementInfo& achievement,
                                                           const std::optional<AchievementProgressInfo>& progress,
                                                           const std::optional<CardInfo>& rewardCard,
                                                           Canvas::RectTransform* parent) {
    AchievementDetailPopup* popup =
        CreatePopup(*CollectionUiKit::ResolvePopupParent(parent, "AchievementDetailCanvas"));
    popup->SetData(achievement, progress, rewardCard);
    CollectionUiKit::PresentPopup(*popup);
    return popup;
}

// Returns the popup with its placeholder texts still in place and not presented; SetData has to be
// called to show an achievement.
GameObject* AchievementDetailPopup::Build(Canvas::RectTransform& parent) {
    return &CreatePopup(parent)->GetGameObject();
}

AchievementDetailPopup* AchievementDetailPopup::CreatePopup(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<AchievementDetailPopup>("AchievementDetailPopup", &parent, {PanelW, PanelH}, false);
    // ShowDetail builds a new popup each time, so one that stayed alive after hiding would only
    // pile up.
    popup->DestroyWhenHidden = true;
    HNNineSlice::SkinPanel(popup->MainPanel.Get(), PanelArt, 30.0f, Color::White());
    popup->BuildContent();
    return popup;
}

// The column is a vertical layout, so the order of creation here is the order on screen: title,
// icon row, progress row, separator, reward.
void AchievementDetailPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    // The close callback keeps a handle and not a bare pointer, so a press that comes after the
    // popup is gone finds nothing and does nothing.
    const Handle<AchievementDetailPopup> self(this);
    CloseButton = CollectionUiKit::CreateCloseButton(panel,
                                                     [self] {
                                                         if (AchievementDetailPopup* live = self.Get()) {
                                                             live->Hide();
                                                         }
                                                     },
                                                     52.8f);

    Canvas::RectTransform* column = HNUIFactory::FullStretch(HNUIFactory::CreateRect("VBoxContainer", panel));
    column->Stretch(52.8f, 26.4f, 52.8f, 26.4f);
    HNUIFactory::AddVLayout(&column->GetGameObject(), 13.2f, std::nullopt, Canvas::ChildAlignment::UpperCenter, false);

    Canvas::Text* title = CollectionUiKit::CreateOutlinedText("TitleLabel", column, "Achievement Name", 26.4f);
    // The title and the description come from achievement data; with rich text off, any markup in
    // them shows as plain characters.
    title->richText = false;
    Canvas::RectTransform::Of(title->GetGameObject()).SetSizeDelta({ColumnWidth, 39.6f});
    HNUIFactory::SetLayoutSize(title, ColumnWidth, 39.6f);
    TitleLabel = title;

    Canvas::RectTransform* iconSection = Section("IconSection", column, 88.0f);
    Canvas::Image* icon = HNUIFactory::CreateImage("IconRect", iconSection);
    // The x position is half the width (70.4 / 2 = 35.2), which puts the icon's left edge on that
    // of the section. The progress bar below uses the same rule with 188.1.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.0f, 0.5f}, {70.4f, 70.4f},
                             {35.2f, 0.0f});
    // Off until SetData has a path to show; an achievement without an icon leaves it off.
    icon->SetEnabled(false);
    IconImage = icon;
    Canvas::Text* badge = CollectionUiKit::CreateOutlinedText("CategoryBadge", iconSection, "Category", 15.4f,
                                                              Canvas::TextAlignment::TopLeft);
    // The text starts at 83.6, which is the icon's width of 70.4 and a gap of 13.2. The
    // description below uses the same x.
    PlaceColumn(badge, 83.6f, 2.93f, 24.93f);
    CategoryBadge = badge;
    Canvas::Text* description = CollectionUiKit::CreateOutlinedText(
        "DescriptionLabel", iconSection, "Achievement description goes here...", 15.4f, Canvas::TextAlignment::TopLeft);
    description->wordWrap = true;
    description->richText = false;
    // The negative bottom lets the wrapped text take the rest of the 88 high section, about 60
    // units.
    PlaceColumn(description, 83.6f, 27.87f, -1.0f);
    DescriptionLabel = description;

    Canvas::RectTransform* progressSection = Section("ProgressSection", column, 24.2f);
    HNProgressBar* bar = CollectionUiKit::CreateProgressBar("ProgressBar", progressSection, 376.2f, 22.0f, false);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(bar->GetGameObject()), {0.0f, 0.5f}, {376.2f, 22.0f},
                             {188.1f, 0.0f});
    ProgressBar = bar;
    Canvas::Text* progress = CollectionUiKit::CreateOutlinedText("ProgressLabel", progressSection, "25/50", 15.4f,
                                                                 Canvas::TextAlignment::Right);
    // Mirrors the bar: anchored to the right edge and moved back by half its width of 77, so it
    // ends flush with the section.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(progress->GetGameObject()), {1.0f, 0.5f}, {77.0f, 22.0f},
                             {-38.5f, 0.0f});
    ProgressLabel = progress;

    Canvas::Image* separator =
        HNUIFactory::CreateImage("HSeparator", column, nullptr, Color{1.0f, 1.0f, 1.0f, 0.35f});
    // Decoration only, so it must not take part in hit tests.
    separator->raycastTarget = false;
    Canvas::RectTransform::Of(separator->GetGameObject()).SetSizeDelta({ColumnWidth, 2.2f});
    HNUIFactory::SetLayoutSize(separator, ColumnWidth, 2.2f);

    BuildReward(column);
}

// The card picture runs from 38.13 down to 258.13, with name, rarity and stars in a column to its
// right. That column starts at 237.6, which is the picture's width of 220 and a gap of 17.6. A
// change to the picture's size therefore means moving the column and the description too.
void AchievementDetailPopup::BuildReward(Canvas::RectTransform* column) {
    Canvas::RectTransform* section = Section("RewardSection", column, 337.33f);
    RewardSection = section;
    Canvas::Text* heading = CollectionUiKit::CreateOutlinedText("RewardTitle", section, "Complete to earn this reward",
                                                                17.6f);
    PlaceColumn(heading, 0.0f, 0.0f, 26.4f);

    Canvas::Image* icon = HNUIFactory::CreateImage("CardIcon", section);
    CollectionUiKit::PlaceTopLeft(Canvas::RectTransform::Of(icon->GetGameObject()), 0.0f, 38.13f, 220.0f, 220.0f);
    icon->SetEnabled(false);
    CardIcon = icon;

    Canvas::Text* name = CollectionUiKit::CreateOutlinedText("CardName", section, "", 19.8f, Canvas::TextAlignment::TopLeft);
    name->wordWrap = true;
    PlaceColumn(name, 237.6f, 88.0f, 136.4f);
    CardName = name;
    Canvas::Text* rarity = CollectionUiKit::CreateOutlinedText("CardRarity", section, "RARITY", 15.4f,
                                                               Canvas::TextAlignment::TopLeft);
    PlaceColumn(rarity, 237.6f, 139.33f, 161.33f);
    CardRarity = rarity;
    // Left empty here; UpdateRewardUi fills it with stars once the card is known.
    Canvas::RectTransform* stars = HNUIFactory::CreateRect("CardLevel", section);
    CollectionUiKit::PlaceTopLeft(*stars, 237.6f, 165.73f, 88.0f, 23.47f);
    HNUIFactory::AddHLayout(&stars->GetGameObject(), 2.93f, std::nullopt, Canvas::ChildAlignment::MiddleLeft, false);
    CardLevelStars = stars;
    Canvas::Text* description = CollectionUiKit::CreateOutlinedText("CardDesc", section, "Card description...", 14.3f,
                                                                    Canvas::TextAlignment::TopLeft);
    description->wordWrap = true;
    // Starts below the picture, 269.87 against its end at 258.13, and spans the full width down to
    // the section's bottom.
    PlaceColumn(description, 0.0f, 269.87f, -1.0f);
    CardDesc = description;
}

void AchievementDetailPopup::SetData(const AchievementInfo& achievement,
                                     const std::optional<AchievementProgressInfo>& progress,
                                     const std::optional<CardInfo>& rewardCard) {
    if (Canvas::Text* title = TitleLabel.Get()) {
        title->text = achievement.Name;
    }
    if (Canvas::Text* badge = CategoryBadge.Get()) {
        const CollectionAchievementItem::Badge shown = CollectionAchievementItem::CategoryBadgeOf(achievement.Category);
        badge->text = shown.text;
        badge->color = shown.color;
    }
    if (Canvas::Text* description = DescriptionLabel.Get()) {
        description->text = achievement.Description;
    }
    if (Canvas::Image* icon = IconImage.Get(); icon != nullptr && !achievement.IconPath.empty()) {
        CollectionUiKit::ShowIcon(*icon, achievement.IconPath);
    }
    UpdateProgressUi(progress);
    // An achievement without a progress entry counts as locked when the policy is asked about the
    // reward.
    UpdateRewardUi(rewardCard, progress.has_value() && progress->IsUnlocked);
}

// Handles three cases: no entry, unlocked, and still in progress. The label's text is bound as a
// function, not set directly, so "Completed!" is translated when that function runs.
void AchievementDetailPopup::UpdateProgressUi(const std::optional<AchievementProgressInfo>& progress) {
    HNProgressBar* bar = ProgressBar.Get();
    Canvas::Text* label = ProgressLabel.Get();
    if (!progress.has_value()) {
        if (bar != nullptr) {
            bar->SetRatio(0.0f);
        }
        // Without an entry the target is unknown, hence the question mark.
        Loc::BindDynamic(label, [] { return std::string("0/?"); });
        return;
    }
    if (progress->IsUnlocked) {
        if (bar != nullptr) {
            // The flag decides and not the numbers: an unlocked entry that stands at 40 of 50
            // still shows a full bar.
            bar->SetRatio(1.0f);
            bar->SetFillColor(CompletedGreen);
        }
        Loc::BindDynamic(label, [] { return Loc::Tr("Completed!"); });
        if (label != nullptr) {
            label->color = CompletedGreen;
        }
        return;
    }
    if (bar != nullptr) {
        // The bar takes a ratio, so a percentage of 50 becomes 0.5.
        bar->SetRatio(static_cast<float>(progress->GetProgressPercentage()) / 100.0f);
        // The fill and label colours are set here too, so that green from an earlier completed
        // achievement does not remain if SetData is called again.
        bar->SetFillColor(CollectionUiKit::PlainFill);
    }
    const std::string text = CollectionListRules::ProgressText(progress->CurrentValue, progress->TargetValue);
    // The text is captured by copy, because the bound function outlives this local variable.
    Loc::BindDynamic(label, [text] { return text; });
    if (label != nullptr) {
        label->color = Color::White();
    }
}

void AchievementDetailPopup::UpdateRewardUi(const std::optional<CardInfo>& card, bool unlocked) {
    Canvas::RectTransform* section = RewardSection.Get();
    if (!card.has_value()) {
        if (section != nullptr) {
            // Hides the whole section, heading included, so that no placeholder card is shown for
            // an achievement without a reward.
            section->GetGameObject().SetActive(false);
        }
        return;
    }
    if (section != nullptr) {
        // An earlier call without a card may have switched the section off.
        section->GetGameObject().SetActive(true);
    }
    // Decided once and used for every field below, so real card details and spoiler texts are not
    // mixed.
    const bool reveal = CollectionDisplayPolicy::ShouldRevealRewardSpoiler(unlocked);
    if (Canvas::Image* icon = CardIcon.Get()) {
        // A hidden card passes an empty path, so that its picture does not give it away.
        CollectionUiKit::ShowIcon(*icon, reveal ? card->IconPath : "");
        icon->color = Color::White();
    }
    if (Canvas::Text* name = CardName.Get()) {
        name->text = reveal ? card->CardName : CollectionDisplayPolicy::SpoilerCardName;
    }
    if (Canvas::Text* rarity = CardRarity.Get()) {
        // While hidden, the rarity line carries the locked title in grey, because the colour of
        // the rarity would be a hint in itself.
        rarity->text = reveal ? UpperCase(CardRarityPalette::RarityName(card->Rarity))
                              : CollectionDisplayPolicy::LockedRewardTitle;
        rarity->color = reveal ? CardRarityPalette::TextColor(card->Rarity) : HiddenRewardGrey;
    }
    if (Canvas::RectTransform* stars = CardLevelStars.Get()) {
        // Levels outside 0 to 3 are brought into range: 5 shows three stars and -1 shows none. A
        // hidden card shows none, whatever its level.
        CollectionUiKit::RebuildStars(*stars, reveal ? std::clamp(card->StarLevel, 0, 3) : 0, StarSide);
    }
    if (Canvas::Text* description = CardDesc.Get()) {
        description->text = reveal ? card->Description : CollectionDisplayPolicy::SpoilerCardDescription;
    }
}

}  // namespace HN::UI::Screens
