/*
 * Builds one achievement cell and fills it with data. Create assembles the child elements once and
 * keeps handles to them; SetData then stores the achievement and its progress and refreshes the
 * visible parts. The stored copies are shared state: the progress display, the reward icon and the
 * click handler work from them, so they must be set before any refresh. ReleaseResources drops the
 * copies and the sprites, after which a click raises nothing until SetData is called again.
 */
#include "ui/screens/collection/CollectionAchievementItem.h"

#include <array>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "save/CollectionDisplayPolicy.h"
#include "ui/screens/collection/CollectionListRules.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/screens/collection/HNProgressBar.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Save::CollectionDisplayPolicy;
using Platform::Engine::Handle;

namespace {

// A row of the cell between top and bottom (distances below the top), 110 in from
// the left (past the icon) and 14 from the right.
void PlaceRow(Canvas::Text* label, float top, float bottom) {
    // Both anchors lie on the parent's top edge, where y grows upwards, so distances below the top
    // are negated. The name row, 10 to 40, gets a lower offset of -40 and an upper one of -10,
    // which makes it 30 high and as wide as the cell allows.
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(label->GetGameObject());
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetOffsetMin({110.0f, -bottom});
    rect.SetOffsetMax({-14.0f, -top});
}

}  // namespace

CollectionAchievementItem::Badge CollectionAchievementItem::CategoryBadgeOf(AchievementCategory category) {
    // Indexed by the value of AchievementCategory, so the order must follow the enum: FoodMastery
    // is 4 and finds "Food".
    static constexpr std::array<Badge, 6> Badges = {{
        {"Legendary", {1.0f, 0.84f, 0.0f, 1.0f}},
        {"Rare", {0.3f, 0.5f, 1.0f, 1.0f}},
        {"Epic", {0.6f, 0.3f, 0.9f, 1.0f}},
        {"Social", {0.3f, 0.8f, 0.3f, 1.0f}},
        {"Food", {1.0f, 0.6f, 0.2f, 1.0f}},
        {"Misc", {0.5f, 0.5f, 0.5f, 1.0f}},
    }};
    const int index = static_cast<int>(category);
    // A value outside the enum gets the last badge, "Misc", so that entry must stay at the end.
    if (index < 0 || index >= static_cast<int>(Badges.size())) {
        return Badges.back();
    }
    return Badges[static_cast<std::size_t>(index)];
}

CollectionAchievementItem* CollectionAchievementItem::Create(Canvas::RectTransform* parent) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("AchievementItem", parent);
    root->SetSizeDelta(ItemSize);
    auto* item = root->GetGameObject().AddComponent<CollectionAchievementItem>();

    Canvas::Image* background = HNNineSlice::CreateNineImage("Background", root, BackgroundArt, 18.0f);
    Canvas::RectTransform* frame = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(background->GetGameObject()));
    item->Background = background;

    Canvas::Image* icon = HNUIFactory::CreateImage("IconRect", frame);
    CollectionUiKit::PlaceTopLeft(Canvas::RectTransform::Of(icon->GetGameObject()), 14.0f, 32.0f, 84.0f, 84.0f);
    icon->raycastTarget = false;
    // Off until SetData supplies an icon, so a cell without data shows no blank square.
    icon->SetEnabled(false);
    item->IconImage = icon;

    Canvas::Text* name = CollectionUiKit::CreateOutlinedText("NameLabel", frame, "", 21.0f, Canvas::TextAlignment::Left);
    name->wordWrap = false;
    name->overflow = Canvas::TextOverflow::Ellipsis;
    // Catalog text is shown literally, so characters that look like markup stay visible.
    name->richText = false;
    PlaceRow(name, 10.0f, 40.0f);
    item->NameLabel = name;

    Canvas::Text* badge = CollectionUiKit::CreateOutlinedText("CategoryBadge", frame, "", 15.0f,
                                                              Canvas::TextAlignment::Left);
    PlaceRow(badge, 42.0f, 64.0f);
    item->CategoryBadge = badge;

    Canvas::Text* description = CollectionUiKit::CreateOutlinedText("DescriptionLabel", frame, "", 16.5f,
                                                                    Canvas::TextAlignment::TopLeft);
    description->wordWrap = true;
    description->overflow = Canvas::TextOverflow::Ellipsis;
    description->richText = false;
    PlaceRow(description, 66.0f, 154.0f);
    item->DescriptionLabel = description;

    // The width is passed as 0 because the anchors and offsets below stretch the bar with the
    // cell. Its height comes out as 51 - 24 = 27, the same as the value passed here.
    HNProgressBar* bar = CollectionUiKit::CreateProgressBar("ProgressBar", frame, 0.0f, 27.0f, false);
    Canvas::RectTransform& barRect = Canvas::RectTransform::Of(bar->GetGameObject());
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetOffsetMin({14.0f, 24.0f});
    barRect.SetOffsetMax({-110.0f, 51.0f});
    item->ProgressBar = bar;

    Canvas::Text* progress = CollectionUiKit::CreateOutlinedText("ProgressLabel", frame, "15/50", 18.0f,
                                                                 Canvas::TextAlignment::Right);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(progress->GetGameObject()), {1.0f, 0.0f}, {90.0f, 27.0f},
                             {-14.0f, 24.0f});
    // With the pivot in the bottom right corner, the 90 wide label covers 104 to 14 from the right
    // edge. The bar stops at 110, which leaves a gap of 6; change these numbers together.
    Canvas::RectTransform::Of(progress->GetGameObject()).SetPivot({1.0f, 0.0f});
    item->ProgressLabel = progress;

    Canvas::Image* reward = HNUIFactory::CreateImage("UnlockRewardIcon", frame);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(reward->GetGameObject()), {1.0f, 1.0f}, {42.0f, 42.0f},
                             {-8.0f, -8.0f});
    Canvas::RectTransform::Of(reward->GetGameObject()).SetPivot({1.0f, 1.0f});
    reward->raycastTarget = false;
    // Hidden from the start, so the reward isn't given away before UpdateRewardIcon has checked
    // the unlock state.
    reward->GetGameObject().SetActive(false);
    item->UnlockRewardIcon = reward;

    Canvas::Image* lock = HNUIFactory::CreateImage("LockOverlay", frame, nullptr, Platform::Engine::Color{0.0f, 0.0f, 0.0f, 80.0f / 255.0f});
    // The overlay covers the whole cell but is only decoration, so it takes no part in hit
    // testing; locked achievements can be clicked too.
    lock->raycastTarget = false;
    Canvas::RectTransform* lockRect = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(lock->GetGameObject()));
    Canvas::Image* lockIcon = HNUIFactory::CreateImage("LockIcon", lockRect, HNUIAssets::LoadSprite(LockIconArt));
    lockIcon->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(lockIcon->GetGameObject()), {0.5f, 0.5f}, {60.0f, 60.0f});
    item->LockOverlay = lockRect;

    // The callback holds a handle instead of the raw pointer, so a cell that is gone by the time
    // it runs is noticed. A cell without data is skipped as well, as there is no achievement to
    // pass on.
    const Handle<CollectionAchievementItem> self(item);
    item->Button = HNNineSlice::CreateFlatButton(frame, [self] {
        CollectionAchievementItem* live = self.Get();
        if (live != nullptr && live->_achievement.has_value()) {
            live->AchievementClicked.Raise(*live->_achievement, live->_progress);
        }
    });
    return item;
}

void CollectionAchievementItem::SetData(const AchievementInfo& achievement,
                                        std::optional<AchievementProgressInfo> progress,
                                        const RewardIconResolver& resolveRewardIcon) {
    // Stored first, because the unlock check and the two update calls below take no achievement or
    // progress of their own.
    _achievement = achievement;
    _progress = progress;
    const bool unlocked = IsUnlocked();
    GetGameObject().SetName("Achievement_" + achievement.Id);
    if (Canvas::Image* icon = IconImage.Get()) {
        CollectionUiKit::ShowIcon(*icon, achievement.IconPath);
        // A locked achievement keeps its icon and is only tinted, whereas its reward icon is held
        // back.
        icon->color = unlocked ? Color::White() : LockedIconTint;
    }
    if (Canvas::Text* name = NameLabel.Get()) {
        name->text = achievement.Name;
    }
    if (Canvas::Text* badge = CategoryBadge.Get()) {
        const Badge shown = CategoryBadgeOf(achievement.Category);
        badge->text = shown.text;
        badge->color = shown.color;
    }
    if (Canvas::Text* description = DescriptionLabel.Get()) {
        description->text = CollectionListRules::ShortDescription(achievement.Description);
    }
    UpdateProgressDisplay();
    UpdateRewardIcon(resolveRewardIcon);
    if (Canvas::RectTransform* lock = LockOverlay.Get()) {
        lock->GetGameObject().SetActive(!unlocked);
    }
}

// Picks one of three displays: completed, in progress, or no progress known. The unlocked state is
// tested first and wins over the numbers, so an unlocked achievement shows a full bar even if its
// current value is below the target.
void CollectionAchievementItem::UpdateProgressDisplay() {
    HNProgressBar* bar = ProgressBar.Get();
    Canvas::Text* label = ProgressLabel.Get();
    if (IsUnlocked()) {
        if (bar != nullptr) {
            bar->SetRatio(1.0f);
            bar->SetFillColor(CompletedGreen);
        }
        Loc::BindDynamic(label, [] { return Loc::Tr("Completed!"); });
        if (label != nullptr) {
            label->color = CompletedGreen;
        }
        return;
    }
    if (_progress.has_value()) {
        if (bar != nullptr) {
            // The bar follows the whole percentage, so 30 gives a ratio of 0.3 and it moves in
            // steps of 0.01. The label is made from the unrounded values instead.
            bar->SetRatio(static_cast<float>(_progress->GetProgressPercentage()) / 100.0f);
            // Set again on each refresh, since a cell filled before with a completed achievement
            // would still have a green bar.
            bar->SetFillColor(CollectionUiKit::PlainFill);
        }
        const std::string text = CollectionListRules::ProgressText(_progress->CurrentValue, _progress->TargetValue);
        // The text is captured by value, so the binding doesn't depend on _progress, which a later
        // SetData or ReleaseResources changes.
        Loc::BindDynamic(label, [text] { return text; });
        if (label != nullptr) {
            label->color = Color::White();
        }
        return;
    }
    // Without a progress record the bar is emptied and the target reads as a question mark.
    if (bar != nullptr) {
        bar->SetRatio(0.0f);
    }
    Loc::BindDynamic(label, [] { return std::string("0/?"); });
}

void CollectionAchievementItem::UpdateRewardIcon(const RewardIconResolver& resolveRewardIcon) {
    Canvas::Image* reward = UnlockRewardIcon.Get();
    if (reward == nullptr || !_achievement.has_value()) {
        return;
    }
    const bool reveal = CollectionDisplayPolicy::ShouldRevealRewardSpoiler(IsUnlocked());
    // The resolver is asked only when the reward may be revealed. If it may not, or if no resolver
    // was given, the path stays empty.
    const std::string path = reveal && resolveRewardIcon ? resolveRewardIcon(_achievement->UnlockCardId) : "";
    const bool shown = CollectionUiKit::ShowIcon(*reward, path);
    // Needs both conditions: the reward may be revealed and ShowIcon reported success. Otherwise
    // the whole object is switched off, which also hides a reward left from earlier data.
    reward->GetGameObject().SetActive(reveal && shown);
}

// Lets go of the sprites and the stored data but leaves the cell and its children in place, so
// SetData can fill it again. The label texts are not cleared.
void CollectionAchievementItem::ReleaseResources() {
    if (Canvas::Image* icon = IconImage.Get()) {
        HNUIAssets::SetSprite(*icon, nullptr);
    }
    if (Canvas::Image* reward = UnlockRewardIcon.Get()) {
        HNUIAssets::SetSprite(*reward, nullptr);
    }
    _achievement.reset();
    _progress.reset();
}

}  // namespace HN::UI::Screens
