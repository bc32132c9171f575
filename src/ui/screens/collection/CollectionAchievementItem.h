/*
 * Declares the tile for a single achievement: handles to the widgets it shows and its own copies
 * of the data behind them. SetData receives the achievement, its optional progress and a resolver
 * that maps a reward card's id to a string for its icon. The accessors and IsUnlocked read the
 * stored copies, so they answer from the tile's state and not from the profile. Both copies start
 * empty.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/collection/AchievementInfo.h"
#include "ui/screens/collection/AchievementProgressInfo.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class HNProgressBar;

// One achievement in the collection grid: icon, name, category badge,
// description, progress and, once unlocked, the icon of its reward card.
class CollectionAchievementItem : public Platform::Engine::Component {
public:
    using RewardIconResolver = std::function<std::string(const std::string& cardId)>;
    using Color = Platform::Engine::Color;

    static constexpr Platform::Engine::Vector2 ItemSize{360.0f, 225.0f};
    static constexpr Color CompletedGreen{0.3f, 0.9f, 0.3f, 1.0f};
    static constexpr Color LockedIconTint{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr const char* BackgroundArt = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* LockIconArt = "Textures/LayerLab/Icon_PictoIcon_Lock_l";

    // The text is a bare pointer that the badge does not own, so it must point to storage that
    // outlives the badge, such as a string literal.
    struct Badge {
        const char* text;
        Color color;
    };
    // The badge of a category; one outside the table reads "Misc" in grey.
    static Badge CategoryBadgeOf(AchievementCategory category);

    Platform::Engine::Handle<Platform::UI::Canvas::Image> Background;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> IconImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> NameLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CategoryBadge;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DescriptionLabel;
    Platform::Engine::Handle<HNProgressBar> ProgressBar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ProgressLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> UnlockRewardIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> LockOverlay;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> Button;
    // The progress travels as an optional, so a listener has to handle an achievement that has no
    // progress record.
    Platform::Engine::EngineEvent<const AchievementInfo&, const std::optional<AchievementProgressInfo>&>
        AchievementClicked{"[CollectionAchievementItem] AchievementClicked: "};

    static CollectionAchievementItem* Create(Platform::UI::Canvas::RectTransform* parent);

    // The resolver has no field here and goes on to UpdateRewardIcon by reference, so it only has
    // to live for the duration of the call.
    void SetData(const AchievementInfo& achievement, std::optional<AchievementProgressInfo> progress,
                 const RewardIconResolver& resolveRewardIcon);
    void ReleaseResources();

    const std::optional<AchievementInfo>& Achievement() const { return _achievement; }
    const std::optional<AchievementProgressInfo>& Progress() const { return _progress; }
    // False both for a missing record and for a record that is still locked; a caller that must
    // tell them apart checks Progress().
    bool IsUnlocked() const { return _progress.has_value() && _progress->IsUnlocked; }

private:
    void UpdateProgressDisplay();
    void UpdateRewardIcon(const RewardIconResolver& resolveRewardIcon);

    std::optional<AchievementInfo> _achievement;
    std::optional<AchievementProgressInfo> _progress;
};

}  // namespace HN::UI::Screens
