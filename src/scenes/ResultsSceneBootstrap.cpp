/*
 * Turns the last match record into one of three results screens, and sends a co-op result to the
 * backend. Start picks the screen; each Show method builds it under the UI manager's screen root,
 * and the matching Bind method fills it from MatchResult. That record is process-wide, so its
 * fields are read through a check that one exists. The co-op path goes on after the screen is up:
 * a detached coroutine waits for the backend and then adds the coins and perhaps a bonus offer.
 * The round summary's Next advances the series before it clears the record, because the advance
 * needs the recorded round.
 */
#include "scenes/ResultsSceneBootstrap.h"

#include <exception>
#include <string>

#include "ads/rules/MatchBonusOfferPolicy.h"
#include "ads/rules/ServerAdsFlags.h"
#include "backend/LevelProgressionService.h"
#include "gameplay/kitchen/MatchRoundSession.h"
#include "gameplay/kitchen/PvpOrderPolicy.h"
#include "gameplay/kitchen/ResultsBindPolicy.h"
#include "gameplay/kitchen/progression/LevelProgressionPolicy.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/SessionGuard.h"
#include "shell/SceneRouter.h"
#include "shell/match/MatchResult.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/results/GameOverPvpScreen.h"
#include "ui/screens/results/GameOverTeamScreen.h"
#include "ui/screens/results/IResultsRoundSummary.h"
#include "ui/screens/results/ResultsAdsPort.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace Hobnook::Core {

namespace {

using Gameplay::Kitchen::ResultsBindPolicy;
using HN::UI::Screens::GameOverPvpScreen;
using HN::UI::Screens::GameOverTeamScreen;
using HN::UI::Screens::IResultsRoundSummary;
using HN::UI::Screens::ResultsLeaveGuard;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

// A static inside a function is made on first use, so installing a submitter does not depend on
// the order in which source files initialise their globals. It starts empty, which means the real
// service.
ResultsSceneBootstrap::Submitter& InstalledSubmitter() {
    static ResultsSceneBootstrap::Submitter submitter;
    return submitter;
}

Platform::Async::Task<std::optional<Config::LevelSubmitOutcome>> Submit(int level, int stars) {
    if (InstalledSubmitter()) {
        return InstalledSubmitter()(level, stars);
    }
    return Backend::LevelProgressionService::SubmitCoopResultWithOutcomeAsync(level, stars);
}

// The static fields can be read without a record but then describe no match, so the fallback
// replaces them. A recorded zero is kept: only HasValue decides, not the value.
int RecordedOr(int value, int fallback) { return MatchResult::HasValue ? value : fallback; }

// Stands for a threshold that is not known, which the co-op screen shows as a dash and not as a
// number.
constexpr int Missing = GameOverTeamScreen::MissingThreshold;

}  // namespace

void ResultsSceneBootstrap::SetSubmitter(Submitter submitter) { InstalledSubmitter() = std::move(submitter); }

void ResultsSceneBootstrap::Start() {
    // The guard is process-wide. A leave begun on an earlier visit and never ended would otherwise
    // make this visit's Next do nothing.
    ResultsLeaveGuard::Reset();
    // The record is asked for its screen only when there is one; without it the co-op screen is
    // shown with zeros.
    const ResultsScreenKind kind = MatchResult::HasValue ? MatchResult::ResolveScreen() : ResultsScreenKind::TeamFinal;
    switch (kind) {
        case ResultsScreenKind::RoundSummary:
            ShowRoundSummary();
            break;
        case ResultsScreenKind::PvpFinal:
            ShowPvp();
            break;
        case ResultsScreenKind::TeamFinal:
            ShowTeam();
            break;
    }
}

int ResultsSceneBootstrap::ResolveTeamStars() {
    if (!MatchResult::HasValue) {
        return 0;
    }
    // With thresholds 100, 200 and 300, a score of 250 computes to 2 stars and beats a recorded 1.
    // A score of 50 computes to none, so a recorded 3 stands.
    return std::max(MatchResult::Stars,
                    ResultsBindPolicy::ComputeStars(MatchResult::Score, MatchResult::StarThreshold1,
                                                    MatchResult::StarThreshold2, MatchResult::StarThreshold3));
}

void ResultsSceneBootstrap::ShowTeam() {
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    GameObject* root = GameOverTeamScreen::Build(*ui.ScreenRoot());
    // The built object is shown even if it carries no such component; it is then left unfilled and
    // nothing is submitted.
    if (GameOverTeamScreen* screen = root->GetComponent<GameOverTeamScreen>()) {
        screen->ClearPlayers();
        BindTeamScreen(*screen);
    }
    ui.ShowScreen(root);
}

void ResultsSceneBootstrap::BindTeamScreen(GameOverTeamScreen& screen) {
    // Resolved once, so the stars drawn, the event sent and the result submitted are the same
    // number.
    const int stars = ResolveTeamStars();
    screen.SetStarThresholds(RecordedOr(MatchResult::StarThreshold1, Missing),
                             RecordedOr(MatchResult::StarThreshold2, Missing),
                             RecordedOr(MatchResult::StarThreshold3, Missing));
    screen.SetStats(RecordedOr(MatchResult::Delivered, 0), RecordedOr(MatchResult::Failed, 0),
                    RecordedOr(MatchResult::Score, 0));
    // No coins are shown until the backend has answered; BindRewardAfterSubmitAsync puts in the
    // real amount.
    screen.SetReward(0);
    screen.ResetStars();
    // Star positions count from 0, so a result of 2 stars shows positions 0 and 1 and leaves 2
    // empty.
    for (int star = 0; star < 3; ++star) {
        if (ResultsBindPolicy::ShouldShowStar(star, stars)) {
            screen.ShowStar(star);
        }
    }
    screen.ClearPlayers();
    if (MatchResult::HasValue) {
        for (const Net::Lobby::RosterMember& player : MatchResult::Players()) {
            screen.AddPlayer(player.Name, player.CharacterId);
        }
    }
    // Read whether or not there is a record. Without one the submission still goes out, for the
    // selected level with 0 stars.
    const int level = LevelSession::SelectedCoopIndex1Based;
    // Only whether a level was unlocked matters here, not which one. It is worked out locally, so
    // the event does not wait for the backend.
    const bool unlocked =
        Gameplay::Kitchen::LevelProgressionPolicy::ResolveUnlockedLevel(level, stars, LevelSession::CoopLevelCount()) > 0;
    Telemetry::AnalyticsEvents::TrackRoundResultScreenShown(level, stars, unlocked, 0);
    // Detached, so the screen appears without waiting for the network. The coroutine gets a handle
    // and not a reference, because the player may leave and the screen be destroyed before the
    // answer comes.
    Platform::Async::DetachedTask::Start("results reward after submit",
                                         BindRewardAfterSubmitAsync(Platform::Engine::Handle<GameOverTeamScreen>(&screen),
                                                                    level, stars));
}

Platform::Async::Task<void> ResultsSceneBootstrap::BindRewardAfterSubmitAsync(
    Platform::Engine::Handle<GameOverTeamScreen> screen, int levelIndex1Based, int stars) {
    std::optional<Config::LevelSubmitOutcome> outcome;
    bool failed = false;
    // A submission that throws costs the player's screen only its reward: the warning is logged
    // and the results stay up with zero coins.
    try {
        outcome = co_await Submit(levelIndex1Based, stars);
    } catch (const std::exception& error) {
        Log::Warning(std::string("[ResultsSceneBootstrap] submit threw: ") + error.what());
        failed = true;
    }
    // Resolved after the wait and not before it, since the screen can be destroyed while the
    // coroutine is suspended.
    GameOverTeamScreen* shown = screen.Get();
    // The level check keeps an answer about another level off this screen: an outcome for level 3
    // changes nothing on the results of level 2. No outcome, or a screen that is gone, ends here
    // too.
    if (failed || shown == nullptr || !outcome || outcome->Level() != levelIndex1Based) {
        co_return;
    }
    shown->SetReward(outcome->CoinsRewarded());
    const std::int32_t quoted = Config::MatchBonusOfferPolicy::QuotedAmount(*outcome);
    // The coins above are shown in any case. The offer also needs the server to have ads enabled,
    // the match-bonus flag to be on and the quoted amount to pass the policy.
    if (Config::MatchBonusOfferPolicy::ShouldOffer(HN::UI::Screens::ResultsAdsPort::Current().AreAdsEnabledByServer(),
                                                   Config::ServerAdsFlags::MatchBonusEnabled(), true, quoted)) {
        shown->ShowMatchBonusOffer(outcome->CoinsRewarded(), outcome->MatchBonusCoins(), outcome->MatchBonusGems());
    }
}

void ResultsSceneBootstrap::ShowPvp() {
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    GameObject* root = GameOverPvpScreen::Build(*ui.ScreenRoot());
    if (GameOverPvpScreen* screen = root->GetComponent<GameOverPvpScreen>()) {
        screen->ClearPlayers(true);
        screen->ClearPlayers(false);
        BindPvpScreen(*screen);
    }
    ui.ShowScreen(root);
}

void ResultsSceneBootstrap::BindPvpScreen(GameOverPvpScreen& screen) {
    // In a versus record the plain fields are Blue's and those starting with Red are the other
    // team's. In the calls below true means Blue.
    const int blue = RecordedOr(MatchResult::Score, 0);
    const int red = RecordedOr(MatchResult::RedScore, 0);
    screen.SetTeamStats(true, RecordedOr(MatchResult::Delivered, 0), RecordedOr(MatchResult::Failed, 0), blue);
    screen.SetTeamStats(false, RecordedOr(MatchResult::RedDelivered, 0), RecordedOr(MatchResult::RedFailed, 0), red);
    screen.ClearPlayers(true);
    screen.ClearPlayers(false);
    bool localFound = false;
    bool localIsBlue = false;
    if (MatchResult::HasValue) {
        for (const Net::Lobby::RosterMember& player : MatchResult::Players()) {
            const std::optional<Gameplay::Kitchen::TeamType> team =
                Gameplay::Kitchen::PvpOrderPolicy::TryTeamFromJoinOrder(player.JoinOrder);
            // A join order without a team, such as 5, gets no card. That player cannot be found as
            // the local one either.
            if (!team) {
                continue;
            }
            const bool isBlue = *team == Gameplay::Kitchen::TeamType::Blue;
            screen.AddPlayer(isBlue, player.Name, player.CharacterId);
            // The empty check matters when the local uid is unknown: two empty strings are equal,
            // and a player without a uid would be taken for the local one.
            if (!player.Uid.empty() && player.Uid == MatchResult::LocalPlayerUid) {
                localFound = true;
                localIsBlue = isBlue;
            }
        }
    }
    // The outcome depends on who is looking. At 120 to 80 Blue gets the winning ribbon for both
    // sides, but at 100 to 100 the ribbon goes to the team the local player is not on, so a tie
    // counts as a loss.
    if (localFound) {
        screen.SetWinLabels(ResultsBindPolicy::PvpBlueRibbonWins(blue, red, localIsBlue));
        screen.PlayOutcomeSound(ResultsBindPolicy::PvpLocalWins(blue, red, localIsBlue));
    } else {
        // Without a local player on a team there is no side to judge from, so there are no ribbons
        // and no outcome sound.
        screen.ClearWinLabels();
    }
}

void ResultsSceneBootstrap::ShowRoundSummary() {
    HN::UI::UIManager& ui = HN::UI::UIManager::Instance();
    // An empty host becomes the current screen before the popup is looked up, so the scene has a
    // screen of its own even when one of the returns below is taken.
    Platform::UI::Canvas::RectTransform* host = HN::UI::HNUIFactory::CreateRect("RoundSummaryHost", ui.ScreenRoot());
    ui.ShowScreen(&host->GetGameObject());
    // Cleared first, so that RoundSummary() gives null and not an earlier popup when this call
    // stops early.
    _roundSummary = nullptr;
    const auto& builders = HN::UI::HNUIScreenRegistry::DiscoverBuilders();
    const auto found = builders.find(RoundSummaryScreen);
    // A name registered with an empty function counts as not registered, because calling it would
    // throw.
    if (found == builders.end() || !found->second) {
        Log::Warning("[ResultsSceneBootstrap] no round summary popup is registered; nothing to show");
        return;
    }
    GameObject* built = found->second(*ui.ScreenRoot());
    if (built == nullptr) {
        return;
    }
    // The interface is not itself a component type, so each component is tested for it with a
    // cast. The first match is used and the search stops.
    for (Platform::Engine::Component* component : built->GetComponentsInChildren<Platform::Engine::Component>(true)) {
        if (auto* summary = dynamic_cast<IResultsRoundSummary*>(component)) {
            _roundSummary = summary;
            break;
        }
    }
    if (_roundSummary == nullptr) {
        return;
    }
    BindRoundSummary(*_roundSummary);
    // The handler captures nothing, so the popup holds no pointer to this component and may
    // outlive it.
    _roundSummary->SubscribeNextPressed([] { OnRoundSummaryContinue(); });
}

void ResultsSceneBootstrap::BindRoundSummary(IResultsRoundSummary& summary) {
    const int round = RecordedOr(MatchResult::RoundIndex1Based, 1);
    const int total = RecordedOr(MatchResult::TotalRounds, 1);
    // Round 2 of 3 gives about 0.667. The popup takes that fraction, while the event below is sent
    // it as a percentage, about 66.7.
    const float progress = ResultsBindPolicy::RoundProgress01(round, total);
    const int score = RecordedOr(MatchResult::Score, 0);
    const int stars = RecordedOr(MatchResult::Stars, 0);
    const int delivered = RecordedOr(MatchResult::Delivered, 0);
    const int failed = RecordedOr(MatchResult::Failed, 0);
    summary.ShowSummary(ResultsBindPolicy::RoundDayLabel(round, total), score, delivered, failed, progress, stars, "",
                        "");
    summary.SetCurrentLevelText(round);
    Telemetry::AnalyticsEvents::TrackKelvoRoundSummaryShown(score, stars, progress * 100.0f, delivered, failed);
}

void ResultsSceneBootstrap::OnRoundSummaryContinue() {
    // A second press while a leave is under way ends here, so the series cannot advance twice for
    // one summary.
    if (!ResultsLeaveGuard::TryBegin()) {
        return;
    }
    // Taken right after the guard was won and handed back at the end, so that the release names
    // this leave and not a later one.
    const std::int32_t generation = ResultsLeaveGuard::Generation();
    try {
        SceneRouter* router = SceneRouter::Instance();
        bool done = false;
        if (MatchResult::HasValue && MatchResult::IsRoundSummary) {
            // Must come before both the series check and the clearing of the record: it uses the
            // recorded round, and its result decides which way to go. After round 2 of 3 the next
            // round is 3 and the series is still active.
            Gameplay::Kitchen::MatchRoundSession::AdvanceAfterRoundSummary(MatchResult::RoundIndex1Based,
                                                                           MatchResult::TotalRounds);
        }
        if (Gameplay::Kitchen::MatchRoundSession::HasActiveSeries()) {
            MatchResult::Clear();
            if (router != nullptr) {
                router->LoadSelectedGame();
            }
            // Set even when there is no router, so an active series is not cleared by the block
            // below.
            done = true;
        }
        if (!done) {
            Gameplay::Kitchen::MatchRoundSession::Clear();
            MatchResult::Clear();
            // When a logout was waiting and is completed here, no further scene is asked for.
            // Otherwise the player goes to the lobby if the build has it, else to the main menu,
            // and without a router to the UI manager's own main menu.
            if (!Save::SessionGuard::Instance().CompletePendingLogout()) {
                if (router != nullptr && SceneRouter::IsBuildScene("Lobby")) {
                    router->TryLoadLobby();
                } else if (router != nullptr) {
                    router->TryLoadMainMenu();
                } else {
                    HN::UI::UIManager::Instance().ShowMainMenu();
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[ResultsSceneBootstrap] round summary continue recovered: ") + error.what());
    }
    // Reached after a normal leave and after a caught exception alike, so a failed continue does
    // not leave Next blocked.
    ResultsLeaveGuard::End(generation);
}

}  // namespace Hobnook::Core
