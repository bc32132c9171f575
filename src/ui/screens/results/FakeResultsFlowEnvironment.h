/*
 * Stands in for the room session, the results flow environment and the ads service, so that the
 * results flow can be tested without network, scenes, waiting or advertisements. Tests set public
 * fields to choose the answers, run the flow, then read the counters and the ordered list of
 * calls. The tasks returned here are already finished, except where a test supplies its own
 * completion source for an advertisement. Delays take no real time and offer a hook through which
 * the room can change between two observations.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "ui/screens/results/IResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsAdsPort.h"

namespace HN::UI::Screens {

// A room session whose state the test writes directly.
class FakeResultsRoom : public IResultsRoom {
public:
    std::string lobbyId = "lobby-0123456789";
    std::string localUser = "me";
    // LeaveAsync does not change this value; a test that needs a new membership writes it.
    std::uint64_t membership = 3;
    bool connectInFlight = false;
    // Not raised by LeaveAsync, whose task is already finished when it returns. A test sets it to
    // act out a leave that is still running.
    bool leaveInFlight = false;
    bool inLobby = true;
    std::vector<std::string> members{"me"};
    std::int32_t rosterVersion = 1;
    bool owner = false;
    int leaves = 0;
    bool lastLeaveClearedIntent = false;
    // When false, a leave succeeds but the room goes on reporting that it is in the lobby, with
    // its id unchanged.
    bool leaveLeavesLobby = true;
    bool leaveThrows = false;
    int matchesFinished = 0;

    std::string LobbyId() const override { return lobbyId; }
    std::string LocalUser() const override { return localUser; }
    std::uint64_t MembershipGeneration() const override { return membership; }
    bool IsConnectInFlight() const override { return connectInFlight; }
    bool IsLeaveInFlight() const override { return leaveInFlight; }
    bool IsInLobby() const override { return inLobby; }
    // Outside the lobby the list reads as empty while the members field keeps its content, so
    // setting inLobby back to true restores the same roster.
    std::vector<std::string> MemberIds() const override { return inLobby ? members : std::vector<std::string>{}; }
    std::int32_t RosterSnapshotVersion() const override { return rosterVersion; }
    bool ResolveIsOwner() const override { return owner; }
    Platform::Async::Task<void> LeaveAsync(bool clearConnectIntent) override {
        // Counted before the outcome is chosen, so a failed leave counts as an attempt too.
        ++leaves;
        lastLeaveClearedIntent = clearConnectIntent;
        if (leaveThrows) {
            // The failure travels inside the returned task, so the caller meets it on awaiting and
            // not at the call. The lobby state stays as it was.
            return Platform::Async::Task<void>::FromException(
                std::make_exception_ptr(std::runtime_error("leave failed")));
        }
        if (leaveLeavesLobby) {
            inLobby = false;
            lobbyId.clear();
        }
        return Platform::Async::CompletedTask();
    }
    void MarkLocalMatchFinished() override { ++matchesFinished; }
};

// Records every call; the room, router and logout answers are the test's.
class FakeResultsFlowEnvironment : public IResultsFlowEnvironment {
public:
    // The fake owns the room. Turning hasRoom off hides it from the flow without destroying it, so
    // the test can still read its counters.
    std::unique_ptr<FakeResultsRoom> room = std::make_unique<FakeResultsRoom>();
    bool hasRoom = true;
    bool pendingLogout = false;
    bool lastMatchWasSolo = false;
    bool hasRouter = true;
    bool lobbyInBuild = true;
    bool routerRefuses = false;      // every scene load is refused
    std::vector<std::string> calls;  // "destination:x", "report:x", "solo:x", "clear-round", "clear-result", ...
    int delays = 0;
    // Runs at each delay with the number of delays so far (to change the room between observations).
    std::function<void(int)> onDelay;

    bool CompletePendingLogout() override {
        calls.push_back("logout-check");
        // The pending logout is used up by the first call: with pendingLogout set, the first call
        // returns true and the next false. Both are logged as logout-check.
        const bool was = pendingLogout;
        pendingLogout = false;
        return was;
    }
    void NotifyAdsDestination(const std::string& destination) override { calls.push_back("destination:" + destination); }
    void ReportReturnToLobbyPressed(const std::string& surface) override { calls.push_back("report:" + surface); }
    // Plain queries such as this one leave no entry in calls; the list holds the actions, the
    // logout check and the delays.
    bool LastMatchWasSolo() const override { return lastMatchWasSolo; }
    void SetSoloIntent(const std::string& modeLabel) override { calls.push_back("solo:" + modeLabel); }
    IResultsRoom* Room() override { return hasRoom ? room.get() : nullptr; }
    // The room's address serves as its identity, so putting a new object in room changes the key,
    // and hasRoom turns both this and Room to null together.
    const void* RoomKey() const override { return hasRoom ? room.get() : nullptr; }
    void ClearRoundSeries() override { calls.push_back("clear-round"); }
    void ClearMatchResult() override { calls.push_back("clear-result"); }
    bool HasRouter() const override { return hasRouter; }
    // Only Lobby can be missing from the build; any other scene name is accepted.
    bool IsBuildScene(const std::string& scene) const override { return scene == "Lobby" ? lobbyInBuild : true; }
    bool LoadLobby() override {
        // Logged before the answer, so a refused load still shows in calls.
        calls.push_back("load:Lobby");
        return !routerRefuses;
    }
    bool LoadMainMenu() override {
        calls.push_back("load:MainMenu");
        return !routerRefuses;
    }
    void ShowMainMenu() override { calls.push_back("show:MainMenu"); }
    Platform::Async::Task<void> Delay(std::chrono::milliseconds delay) override {
        // Raised before the hook runs, so the first delay passes 1. A delay of 250 ms is logged as
        // delay:250, and the hook's changes are in place before the caller resumes.
        ++delays;
        calls.push_back("delay:" + std::to_string(delay.count()));
        if (onDelay) {
            onDelay(delays);
        }
        return Platform::Async::CompletedTask();
    }
    std::string ApplicationVersion() const override { return "1.2.3"; }

    // Compares whole entries, so after a logged delay:250 a search for delay alone finds nothing.
    bool Called(const std::string& call) const {
        for (const std::string& made : calls) {
            if (made == call) {
                return true;
            }
        }
        return false;
    }
};

// An ads service whose interstitial and bonus advertisement the test answers.
class FakeResultsAdsPort : public ResultsAdsPort {
public:
    bool hasManager = true;
    bool adsEnabled = true;
    int acknowledged = 0;
    int interstitials = 0;
    int skipsSet = 0;
    int bonusAds = 0;
    bool lastCooldownBypass = false;
    std::string lastPlacement;
    // Unset: the interstitial lets the player go at once.
    std::shared_ptr<Platform::Async::TaskCompletionSource<bool>> interstitial;
    // When set, the caller waits until the test completes the source; when unset, a default-built
    // result comes back at once.
    std::shared_ptr<Platform::Async::TaskCompletionSource<MatchBonusAdResult>> bonus;
    bool bonusThrows = false;

    bool HasManager() const override { return hasManager; }
    void AcknowledgeInterstitialReturnFromUserInput() override { ++acknowledged; }
    Platform::Async::Task<bool> TryShowLevelCompleteInterstitial(const std::string&) override {
        ++interstitials;
        // The default answer is true. With a source set, the flow is held at the interstitial
        // until the test answers.
        return interstitial ? interstitial->Task() : Platform::Async::FromResult(true);
    }
    void SkipInterstitialOnce() override { ++skipsSet; }
    bool AreAdsEnabledByServer() const override { return adsEnabled; }
    Platform::Async::Task<MatchBonusAdResult> WatchMatchBonusAd(const std::string& placement, bool cooldownBypass,
                                                                std::function<void()> loadingStart,
                                                                std::function<void()> loadingEnd) override {
        ++bonusAds;
        lastPlacement = placement;
        lastCooldownBypass = cooldownBypass;
        if (bonusThrows) {
            // Thrown from the call itself and not carried in the task, unlike the failed leave of
            // the room. The attempt is already counted, and neither loading callback runs.
            throw std::runtime_error("ads exploded");
        }
        // Both callbacks run before the task is returned, so loading has already ended even when
        // the bonus answer is still pending.
        if (loadingStart) {
            loadingStart();
        }
        if (loadingEnd) {
            loadingEnd();
        }
        return bonus ? bonus->Task() : Platform::Async::FromResult(MatchBonusAdResult{});
    }
};

}  // namespace HN::UI::Screens
