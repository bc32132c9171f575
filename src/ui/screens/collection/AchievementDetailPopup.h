/*
 * Declares the popup that shows a single achievement and holds handles to its labels, images,
 * progress bar and reward area. A caller with an achievement at hand goes through ShowDetail,
 * while the screen registry, which has none yet, uses Build and gets back a plain GameObject.
 * SetData takes the achievement, its progress and its reward card together; the progress and
 * reward areas also have update methods of their own.
 */
#pragma once

#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/collection/AchievementInfo.h"
#include "ui/screens/collection/AchievementProgressInfo.h"
#include "ui/screens/collection/CardInfo.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
// Forward declarations are enough because the header uses these types only as handle arguments,
// pointers and references. Code that calls their members must include the real headers.
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class HNProgressBar;

// One achievement in detail: icon, category, description, progress and the
// card it rewards, which stays a mystery ("???") until it is unlocked.
// Destroyed when hidden.
class AchievementDetailPopup : public BasePopupPanel {
public:
    static constexpr float PanelW = 572.0f;
    static constexpr float PanelH = 660.0f;
    static constexpr const char* PanelArt = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr Platform::Engine::Color CompletedGreen{0.3f, 0.9f, 0.3f, 1.0f};
    static constexpr Platform::Engine::Color HiddenRewardGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float StarSide = 20.53f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> IconImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CategoryBadge;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DescriptionLabel;
    Platform::Engine::Handle<HNProgressBar> ProgressBar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ProgressLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RewardSection;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> CardIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardName;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardRarity;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> CardLevelStars;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardDesc;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;

    // Builds, fills and shows a new popup under parent (none: see
    // CollectionUiKit::ResolvePopupParent).
    static AchievementDetailPopup* ShowDetail(const AchievementInfo& achievement,
                                              const std::optional<AchievementProgressInfo>& progress,
                                              const std::optional<CardInfo>& rewardCard,
                                              Platform::UI::Canvas::RectTransform* parent);
    // An empty detail popup, for the screen registry.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Gives back the typed popup, on which SetData can be called, where Build gives only its
    // GameObject.
    static AchievementDetailPopup* CreatePopup(Platform::UI::Canvas::RectTransform& parent);

    // Either optional may be empty: an achievement can lack a progress record, and one with an
    // empty UnlockCardId rewards no card.
    void SetData(const AchievementInfo& achievement, const std::optional<AchievementProgressInfo>& progress,
                 const std::optional<CardInfo>& rewardCard);
    void UpdateProgressUi(const std::optional<AchievementProgressInfo>& progress);
    // The unlock state comes in separately because CardInfo describes only the catalog card and
    // says nothing about the player.
    void UpdateRewardUi(const std::optional<CardInfo>& card, bool unlocked);

private:
    void BuildContent();
    void BuildReward(Platform::UI::Canvas::RectTransform* column);
};

}  // namespace HN::UI::Screens
