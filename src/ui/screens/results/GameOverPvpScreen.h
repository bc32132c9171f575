/*
 * Declares the two-team results screen as a small store of match state with a document drawn from
 * it. Callers use Build once and then the setters in any order; each setter updates the state and
 * the elements that depend on it. The per-team arrays share one layout, so the same pair of
 * indices finds a stat's label, its running count and its final number.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/screens/results/ResultsDocumentScreen.h"
#include "ui/screens/results/ResultsElementRef.h"

namespace Platform::Tween {
class ValueTween;
}
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Element;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// The end of a two-against-two match: Blue's and Red's tickets side by side
// with their counts, player cards and Win or Lose ribbons, one win or lose
// sound, and Next through the results leave sequence. A document built from
// "UI/Results/PvpResultsScreen". Main thread only.
class GameOverPvpScreen : public ResultsDocumentScreen {
public:
    static constexpr const char* ObjectName = "GameOverPvpScreen";
    static constexpr const char* TemplatePath = "UI/Results/PvpResultsScreen";
    static constexpr const char* StyleSheetPath = "UI/Results/PvpResultsStyles";
    static constexpr const char* PanelName = "PvP Results Panel (owned)";
    static constexpr const char* Surface = "game_over_pvp";
    // Style class switched on for the winning side's element and off for the other; the style
    // sheet must use the same name.
    static constexpr const char* WinnerClass = "winner";
    static constexpr float MinStageScale = 0.01f;

    GameOverPvpScreen() : ResultsDocumentScreen(MinStageScale) {}

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Counts up to the numbers when the screen is active, while ApplyTeamStatsImmediate writes
    // them at once. Both replace whatever count the team had running.
    void SetTeamStats(bool blueTeam, int delivered, int failed, int score);
    void ApplyTeamStatsImmediate(bool blueTeam, int delivered, int failed, int score);
    void SetWinLabels(bool blueWins);
    void ClearWinLabels();
    void ClearPlayers(bool blueTeam);
    void AddPlayer(bool blueTeam, const std::string& name, const std::string& characterId);
    void PlayOutcomeSound(bool localWins);
    void SetNextButtonPending(bool pending);
    void PressNext();

    Platform::UI::Document::Element* PlayerContainerBlue() const { return _playersBlue.Get(); }
    Platform::UI::Document::Element* PlayerContainerRed() const { return _playersRed.Get(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildDocument();
    void RefreshTexts() override;
    void StopCounts(std::size_t team);
    void WriteFinal(std::size_t team);

    ResultsElementRef<Platform::UI::Document::Element> _playersBlue;
    ResultsElementRef<Platform::UI::Document::Element> _playersRed;
    // Indexed by team, then stat: blue is 0 and red 1; delivered, failed and score are 0, 1 and 2.
    std::array<std::array<ResultsElementRef<Platform::UI::Document::Label>, 3>, 2> _stats;
    std::array<std::array<std::shared_ptr<Platform::Tween::ValueTween>, 3>, 2> _counts;
    // Kept apart from the labels, which may show a partial count, so that disabling the screen can
    // restore the true values.
    std::array<std::array<std::int32_t, 3>, 2> _finalStats{};
    // Empty until a winner is recorded, which leaves both ribbons blank instead of naming a loser.
    std::optional<bool> _blueWins;
    bool _outcomeSoundPlayed = false;
};

}  // namespace HN::UI::Screens
