/*
 * Takes the player from the results to a logout, the lobby or the main menu after a press on Next.
 * RunAsync takes the guard and disables Next, RunTakenAsync awaits the steps and cleans up after
 * them, and LeaveStepsAsync decides the destination. Its result says whether the player was moved
 * on; false or an exception brings Next back. Screen and guard may change during a wait, so both
 * are checked again before the run goes on.
 */
#include "ui/screens/results/ResultsLeaveSequence.h"

#include <exception>

#include "platform/engine/Log.h"
#include "ui/screens/results/IResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsAdsPort.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/screens/results/ResultsUiUtil.h"

namespace HN::UI::Screens {

namespace {

using Platform::Engine::Log;

// A request without the callback counts as alive.
bool IsAlive(const ResultsLeaveRequest& request) { return !request.alive || request.alive(); }

bool IsCurrent(const ResultsLeaveRequest& request, std::int32_t generation) {
    return IsAlive(request) && generation == ResultsLeaveGuard::Generation();
}

void SetPending(const ResultsLeaveRequest& request, bool pending) {
    if (request.setNextButtonPending && IsAlive(request)) {
        request.setNextButtonPending(pending);
    }
}

// Steps 2 to 7; true once the player was taken elsewhere (or handed to a logout).
Platform::Async::Task<bool> LeaveStepsAsync(const ResultsLeaveRequest& request, std::int32_t generation) {
    // The request reference stays valid across the waits because RunTakenAsync's frame owns the
    // object and awaits this task.
    IResultsFlowEnvironment& environment = ResultsFlowEnvironment::Current();
    ResultsAdsPort& ads = ResultsAdsPort::Current();
    const bool resolved = request.adResolved && request.adResolved();
    if (!resolved) {
        // The press itself shows that the player is back, so an earlier interstitial is retired
        // before a new one is asked for.
        if (ads.HasManager()) {
            ads.AcknowledgeInterstitialReturnFromUserInput();
        }
        const bool mayLeave = co_await ads.TryShowLevelCompleteInterstitial(request.surface);
        if (!mayLeave) {
            // The ad stays unresolved, so the next press asks again.
            co_return false;
        }
        if (request.markAdResolved && IsAlive(request)) {
            request.markAdResolved();
        }
    }
    // A run whose screen went or whose guard was reset stops here, before it touches the session
    // or the room.
    if (!IsCurrent(request, generation)) {
        co_return false;
    }
    if (!request.logLine.empty()) {
        Log::Info(request.logLine);
    }
    // Comes before the party check and the clearing: a logout decides the destination by itself.
    if (environment.CompletePendingLogout()) {
        environment.NotifyAdsDestination("logout");
        co_return true;
    }
    bool checkParty = true;
    // A solo match has no party that could be lost, so the check and its waiting are skipped.
    if (request.soloShortcut && environment.LastMatchWasSolo()) {
        environment.SetSoloIntent("Singleplay");
        checkParty = false;
    }
    if (checkParty) {
        // On a lost party the helper has already gone to the main menu, and only the destination
        // is reported here. It can also throw, for instance when the room's state stays unknown;
        // RunTakenAsync catches that.
        const bool lost = co_await ResultsUiUtil::TryLeaveDeadPartyToMainMenuAsync(generation, request.alive);
        if (lost) {
            environment.NotifyAdsDestination("main_menu");
            co_return true;
        }
    }
    if (!IsCurrent(request, generation)) {
        co_return false;
    }
    // Cleared only after the last check, so a stale run cannot wipe the data of a newer match.
    environment.ClearRoundSeries();
    environment.ClearMatchResult();
    if (IResultsRoom* room = environment.Room()) {
        room->MarkLocalMatchFinished();
    }
    // Three roads: the Lobby scene when the build has it, else the MainMenu scene, and without a
    // router the main menu screen.
    if (environment.HasRouter() && environment.IsBuildScene("Lobby")) {
        if (!environment.LoadLobby()) {
            // The exception object serves for its text and is not thrown, so the log reads the
            // same as for a caught one.
            Log::Warning(request.warningPrefix + ResultsSceneLoadRefused("Lobby").what());
            co_return false;
        }
    } else if (environment.HasRouter()) {
        environment.NotifyAdsDestination("main_menu");
        if (!environment.LoadMainMenu()) {
            Log::Warning(request.warningPrefix + ResultsSceneLoadRefused("MainMenu").what());
            co_return false;
        }
    } else {
        environment.NotifyAdsDestination("main_menu");
        environment.ShowMainMenu();
    }
    co_return true;
}

// Takes the request by value so that the coroutine frame keeps it alive while the run waits.
Platform::Async::Task<void> RunTakenAsync(ResultsLeaveRequest request, std::int32_t generation) {
    bool navigatedAway = false;
    try {
        navigatedAway = co_await LeaveStepsAsync(request, generation);
    } catch (const std::exception& error) {
        Log::Warning(request.warningPrefix + error.what());
    } catch (...) {
        Log::Warning(request.warningPrefix + "unknown error");
    }
    // Also after an exception: Next comes back unless the run moved the player
    // on, and the guard is freed for this run's generation only.
    try {
        // An exception in the steps leaves navigatedAway false, so it ends like a refused leave.
        if (!navigatedAway && IsCurrent(request, generation)) {
            SetPending(request, false);
        }
    } catch (const std::exception& error) {
        Log::Warning(request.warningPrefix + error.what());
    }
    ResultsLeaveGuard::End(generation);
}

}  // namespace

// An ordinary function, not a coroutine: the guard is taken and Next disabled before the caller
// gets control back, so a quick second press finds the guard held.
Platform::Async::Task<void> ResultsLeaveSequence::RunAsync(ResultsLeaveRequest request) {
    if (!ResultsLeaveGuard::TryBegin()) {
        return Platform::Async::CompletedTask();
    }
    // Read with no wait since TryBegin, so it is this run's own number.
    const std::int32_t generation = ResultsLeaveGuard::Generation();
    try {
        SetPending(request, true);
        if (request.reportPress) {
            ResultsFlowEnvironment::Current().ReportReturnToLobbyPressed(request.surface);
        }
    } catch (const std::exception& error) {
        Log::Warning(request.warningPrefix + error.what());
        // RunTakenAsync is not reached on this path, so the guard and Next are given back here.
        ResultsLeaveGuard::End(generation);
        SetPending(request, false);
        return Platform::Async::CompletedTask();
    }
    return RunTakenAsync(std::move(request), generation);
}

}  // namespace HN::UI::Screens
