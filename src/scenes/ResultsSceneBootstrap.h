#pragma once

#include <functional>
#include <optional>

#include "ads/rules/LevelSubmitOutcome.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace HN::UI::Screens {
class GameOverPvpScreen;
class GameOverTeamScreen;
class IResultsRoundSummary;
}  // namespace HN::UI::Screens

namespace Hobnook::Core {

// The "Results" scene's component. On start it frees the results leave
// guard and shows the screen the last match record asks for: the co-op
// results (also without a record), the versus results, or the round summary
// of a multi-round series. The co-op screen's level result is submitted to
// the backend and the granted coins (and the match-bonus offer the server
// allows) appear once the backend answered for this very level.
class ResultsSceneBootstrap : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "ResultsSceneBootstrap";
    static constexpr const char* RoundSummaryScreen = "RoundSummaryPopup";

    using Submitter = std::function<Platform::Async::Task<std::optional<Config::LevelSubmitOutcome>>(int level1Based,
                                                                                                     int stars)>;
    // Empty restores LevelProgressionService::SubmitCoopResultWithOutcomeAsync.
    static void SetSubmitter(Submitter submitter);

    void Start() override;

    void ShowTeam();
    void ShowPvp();
    void ShowRoundSummary();

    static void BindTeamScreen(HN::UI::Screens::GameOverTeamScreen& screen);
    static void BindPvpScreen(HN::UI::Screens::GameOverPvpScreen& screen);
    static void BindRoundSummary(HN::UI::Screens::IResultsRoundSummary& summary);
    // The stars the co-op screen shows: the larger of the recorded and the computed ones.
    static int ResolveTeamStars();
    static Platform::Async::Task<void> BindRewardAfterSubmitAsync(
        Platform::Engine::Handle<HN::UI::Screens::GameOverTeamScreen> screen, int levelIndex1Based, int stars);

    // The round summary's Next.
    static void OnRoundSummaryContinue();

    HN::UI::Screens::IResultsRoundSummary* RoundSummary() const { return _roundSummary; }

private:
    HN::UI::Screens::IResultsRoundSummary* _roundSummary = nullptr;
};

}  // namespace Hobnook::Core
