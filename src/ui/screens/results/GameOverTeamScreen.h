#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "ui/screens/results/ResultsDocumentScreen.h"
#include "ui/screens/results/ResultsElementRef.h"

namespace Platform::Tween {
class ValueTween;
}
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// The screen every co-operative or solo match ends on: deliveries, failed
// orders and score counting up, up to three stars against their thresholds,
// the coins the backend granted, the players, an optional watch-an-ad match
// bonus, and Next, which runs the results leave sequence. A document built
// from "UI/Results/ResultsScreen"; it holds only what its binding calls give
// it. Main thread only.
class GameOverTeamScreen : public ResultsDocumentScreen {
public:
    static constexpr const char* ObjectName = "GameOverTeamScreen";
    static constexpr const char* TemplatePath = "UI/Results/ResultsScreen";
    static constexpr const char* StyleSheetPath = "UI/Results/ResultsStyles";
    static constexpr const char* PanelName = "Game Over Panel (owned)";
    static constexpr const char* Surface = "game_over_team";
    static constexpr std::int32_t MissingThreshold = 2147483647;
    static constexpr float RewardFontSize = 46.0f;
    static constexpr float MessageFontSize = 22.0f;
    // The stage is fitted to any scale, however small.
    static constexpr float MinStageScale = std::numeric_limits<float>::lowest();

    GameOverTeamScreen() : ResultsDocumentScreen(MinStageScale) {}

    // A full-stretch "GameOverTeamScreen" under parent with the screen and
    // its document; the screen registry's builder.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void SetStarThresholds(int t1, int t2, int t3);
    void SetStats(int delivered, int failed, int score);
    void SetReward(int coins);
    void SetUnlockMessage(const std::string& text);
    void ResetStars();
    void ShowStar(int index);
    void ClearPlayers();
    void AddPlayer(const std::string& name, const std::string& characterId);
    void ShowMatchBonusOffer(int baseCoins, int bonusCoins, int bonusGems);
    void HideMatchBonusOffer();
    void SetBonusGems(int gems);
    void SetNextButtonPending(bool pending);

    // What the Next and bonus buttons run.
    void PressNext();
    Platform::Async::Task<void> PressBonus();

    bool IsStarShown(int index) const { return index >= 0 && index < 3 && _shown[static_cast<std::size_t>(index)]; }
    bool BonusOffered() const { return _bonusOffered; }
    bool BonusConsumed() const { return _bonusConsumed; }
    bool BonusInFlight() const { return _bonusInFlight; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildDocument();
    void RefreshTexts() override;
    void RefreshBonusText();
    void ApplyButtonStates();
    void StopCounts();
    Platform::Async::Task<void> RunBonusFlowAsync(std::int32_t generation);

    ResultsElementRef<Platform::UI::Document::Element> _players;
    ResultsElementRef<Platform::UI::Document::Element> _reward;
    ResultsElementRef<Platform::UI::Document::Label> _delivered;
    ResultsElementRef<Platform::UI::Document::Label> _failed;
    ResultsElementRef<Platform::UI::Document::Label> _score;
    ResultsElementRef<Platform::UI::Document::Label> _amount;
    ResultsElementRef<Platform::UI::Document::Button> _bonus;
    ResultsElementRef<Platform::UI::Document::Label> _bonusLabel;
    ResultsElementRef<Platform::UI::Document::Label> _gemAmount;
    ResultsElementRef<Platform::UI::Document::Image> _bonusIcon;
    ResultsElementRef<Platform::UI::Document::Image> _bonusCurrency;
    ResultsElementRef<Platform::UI::Document::Image> _gemIcon;
    ResultsElementRef<Platform::UI::Document::Image> _coinIcon;
    std::array<ResultsElementRef<Platform::UI::Document::Image>, 3> _stars;
    std::array<ResultsElementRef<Platform::UI::Document::Label>, 3> _thresholdLabels;
    std::array<std::int32_t, 3> _thresholds{MissingThreshold, MissingThreshold, MissingThreshold};
    std::array<bool, 3> _shown{false, false, false};
    std::array<std::shared_ptr<Platform::Tween::ValueTween>, 3> _counts;
    std::int32_t _bonusBaseCoins = 0;
    std::int32_t _bonusQuotedCoins = 0;
    std::int32_t _bonusQuotedGems = 0;
    bool _bonusOffered = false;
    bool _bonusInFlight = false;
    bool _bonusConsumed = false;
};

}  // namespace HN::UI::Screens
