#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/collection/CardInfo.h"
#include "ui/screens/collection/UnlockCelebrationData.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class HNProgressBar;

// Celebrates newly unlocked achievements one at a time: a process-wide queue
// shown by one popup, which "AWESOME!" advances to the next record and closes
// when none is left. The progress bar fills over a second and a full one ends
// in a rising "<NAME> COMPLETED!". Destroyed when hidden; main thread only.
class UnlockCelebrationPopup : public BasePopupPanel {
public:
    static constexpr float PanelW = 612.5f;
    static constexpr float PanelH = 700.0f;
    static constexpr const char* PanelArt = "Textures/LayerLab/PanelFrame02_Round_White_bg";
    static constexpr const char* GlowArt = "Textures/LayerLab/CardFrame02_Glow";
    static constexpr const char* RewardPanelArt = "Textures/LayerLab/Label_Round01_White";
    static constexpr const char* ButtonArt = "Textures/LayerLab/Button01_Yellow";
    static constexpr Platform::Engine::Color GoldColor{1.0f, 0.843137f, 0.0f, 1.0f};
    static constexpr Platform::Engine::Color SkyTextColor{0.5f, 0.8f, 1.0f, 1.0f};
    static constexpr float BarSeconds = 1.0f;
    static constexpr float MilestoneSeconds = 1.0f;
    static constexpr float MilestoneRise = 50.0f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> AchievementNameLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> AchievementIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> GlowEffect;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DescriptionLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RewardContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> CardIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardName;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardRarity;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardDesc;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> QueueLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> ProgressSection;
    Platform::Engine::Handle<HNProgressBar> ProgressBar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ProgressLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PercentLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MilestoneCelebrationLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;

    // Records waiting for "AWESOME!", oldest first (no limit, no de-duplication).
    static std::deque<UnlockCelebrationData> AchievementQueue;

    // Queues data; the popup showing the queue (created when none shows).
    static UnlockCelebrationPopup* ShowCelebration(const UnlockCelebrationData& data,
                                                   Platform::UI::Canvas::RectTransform* parent);
    // A popup on its placeholders, for the screen registry.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static UnlockCelebrationPopup* CreatePopup(Platform::UI::Canvas::RectTransform& parent);
    // Shows the head of the queue; none when the queue is empty.
    static UnlockCelebrationPopup* ProcessNextInQueue(Platform::UI::Canvas::RectTransform* parent);
    static UnlockCelebrationPopup* CurrentPopup();
    // The start-up reset: an empty queue and no popup.
    static void ResetStatics();

    void ShowAchievementData(const UnlockCelebrationData& data);
    void UpdateQueueIndicator();
    void OnClosePressed();
    const std::optional<UnlockCelebrationData>& CurrentData() const { return _currentData; }
    // Forgets this popup as the one showing the queue.
    void OnDestroy() override;

private:
    void BuildContent();
    void BuildProgress(Platform::UI::Canvas::RectTransform* column);
    void BuildReward(Platform::UI::Canvas::RectTransform* column);
    void BuildOverlays(Platform::UI::Canvas::RectTransform* panel);
    void SetData();
    void UpdateAchievementInfo();
    void UpdateProgressDisplay();
    void UpdateRewardUi(const std::optional<CardInfo>& card);
    void AnimateProgressBar(float targetRatio);
    void PlayMilestoneCelebration();

    std::optional<UnlockCelebrationData> _currentData;
    std::shared_ptr<Platform::Tween::Sequence> _barTween;
    std::shared_ptr<Platform::Tween::Sequence> _milestoneTween;
};

}  // namespace HN::UI::Screens
