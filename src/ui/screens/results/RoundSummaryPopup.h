#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/screens/results/IResultsRoundSummary.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Tween {
class Tween;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The summary between the rounds of a multi-round series: the day of the
// series, the round's score, the successful and failed foods, the series
// progress, up to three stars, the MVP and Next. Shown once (ShowSummary) and
// hidden once (Next); the results scene answers NextPressed by starting the
// next round or leaving the series. Next never comes back: the results leave
// it starts owns the rest.
class RoundSummaryPopup : public BasePopupPanel, public IResultsRoundSummary {
public:
    static constexpr const char* Dir = "Textures/UI/KELVO Mode/";
    static constexpr const char* NextButtonArt = "Textures/LayerLab/Button01_Sky";
    static constexpr float ProgressSeconds = 1.5f;
    static constexpr int StarCount = 3;
    static constexpr const char* DefaultPortrait = "Dog";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> DayLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ScoreLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> SuccessCountLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> FailedCountLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> ProgressBar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DayTitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CurrentLevelLabel;
    std::array<Platform::Engine::Handle<Platform::UI::Canvas::Image>, StarCount> Stars;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> MvpAvatar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MvpUserLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextButton;
    // Raised once per accepted press of Next.
    Platform::Engine::EngineEvent<> NextPressed{"[RoundSummaryPopup] NextPressed: "};

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void ShowSummary(const std::string& dayLabel, int score, int successCount, int failedCount,
                     float progress01, int stars, const std::string& mvpName,
                     const std::string& mvpCharacterId) override;
    void SetCurrentLevelText(const std::string& text);
    void SetCurrentLevelText(int round) override { SetCurrentLevelText(std::to_string(round)); }
    void SubscribeNextPressed(std::function<void()> handler) override;

    void OnNextPressed();
    bool IsStarShown(int index) const;

private:
    void BuildContent();
    void SetProgress(float progress01);
    void SetStars(int count);

    std::array<bool, StarCount> _starShown{};
    std::array<std::shared_ptr<Platform::Tween::Tween>, StarCount> _starTweens;
    std::shared_ptr<Platform::Tween::Tween> _progressTween;
};

}  // namespace HN::UI::Screens
