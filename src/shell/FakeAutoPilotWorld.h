/*
 * Plays the autopilot's surroundings in memory, answering from public fields. A run enters a room
 * through HostAsync or JoinAsync, starts the match with BeginMatchAsync, then calls TryLoad, which
 * records the scene and sets up the round. AwardBlue or EndRound finishes it and may move to the
 * results scene, after which ReadServerLevelAsync can report the new stars. The network, round and
 * score queries depend on a scene having been loaded, so they answer false before TryLoad.
 * Asynchronous calls return finished tasks, except a host call that is deliberately left pending.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/async/TaskCompletionSource.h"
#include "shell/IAutoPilotWorld.h"

namespace Hobnook::Core {

// A room, router and match the test steers field by field. By default everything the
// autopilot asks for succeeds at once: the room fills with two ready members, the match
// starts, the level loads with both players, and a forced win large enough ends the match
// with three stars and moves to "Results".
class FakeAutoPilotWorld : public IAutoPilotWorld {
public:
    // ---- what the test sets
    bool signInSucceeds = true;
    std::string signedInUid = "uid-autopilot-0001";
    bool serverReadable = true;
    // What the server held for level 1 before the match, and whether the results reach it.
    int serverStarsBefore = 0;
    bool resultsReachTheServer = true;
    std::vector<std::string> refusedRequests;
    bool hostSucceeds = true;
    // Takes precedence over hostSucceeds: the call then returns pendingHost's task and does not
    // enter the room.
    bool hostNeverAnswers = false;
    std::string hostedLobbyId = "lobby0000000000000001";
    bool joinSucceeds = true;
    // Decides the owner id and, once a scene is loaded, whether the server counts as started.
    bool owner = true;
    // Copied when a room is entered, so a later change has no effect until the next successful
    // host or join.
    int membersAfterConnect = 2;
    bool readySucceeds = true;
    bool otherMemberReady = true;
    bool beginSucceeds = true;
    bool hasRouter = true;
    std::vector<std::string> buildScenes;  // empty: every scene is in the build
    bool clientStarts = true;
    // Copied by TryLoad; the spawned count is 0 before the first load.
    int spawnedAfterLoad = 2;
    bool roundStartsActive = true;
    // Set to nullopt to play a round that has no level targets.
    std::optional<LevelTargets> level = LevelTargets{70, 210};
    // The score that ends the round with a win, and its stars.
    int winScore = 1;
    int winStars = 3;
    // When false, the round ends but the scene stays, which also keeps the new stars from reaching
    // the server reads.
    bool resultsFollowTheEnd = true;

    // ---- what the test reads
    std::vector<std::string> joinedIds;
    // Filled even when beginning the match is refused, so a test can see what was attempted.
    std::vector<std::string> begunWith;
    // Serves the side that did not begin the match itself and so has nothing in begunWith.
    std::vector<std::string> pinnedRoster = {"puid-other-0002", "puid-self-0001"};
    std::vector<std::string> loadedScenes;
    int hostCalls = 0;
    int signInCalls = 0;
    int serverReads = 0;
    float roundSeconds = 0.0f;
    // Sum of the points passed to AwardBlue, whereas blueScore may also be set directly by a test.
    int awarded = 0;
    bool preserved = false;

    // ---- the live state
    bool inLobby = false;
    std::string lobbyId;
    bool localReady = false;
    bool matchStarted = false;
    // When false, PinMatchRoster stays empty even after the match has started.
    bool rosterGetsPinned = true;
    std::string activeScene = "MainMenu";
    bool roundActive = false;
    int finalStars = 0;
    int blueScore = 0;
    int matchResultStars = 0;

    // The test ends the round by hand (a loss, or a win without forcing).
    void EndRound(int stars) {
        roundActive = false;
        finalStars = stars;
        matchResultStars = stars;
        if (resultsFollowTheEnd) {
            activeScene = "Results";
        }
    }

    Platform::Async::Task<SignInResult> SignInAsync() override {
        ++signInCalls;
        if (!signInSucceeds) {
            return Platform::Async::FromResult(SignInResult{false, "", "uid is required"});
        }
        return Platform::Async::FromResult(SignInResult{true, signedInUid, ""});
    }
    Platform::Async::Task<ServerLevel> ReadServerLevelAsync(int) override {
        ++serverReads;
        if (!serverReadable) {
            return Platform::Async::FromResult(ServerLevel{false, 0, "server unreachable"});
        }
        int stars = serverStarsBefore;
        // Stars only ever go up, and only once the results scene is active. With 2 stored and 3
        // won the read gives 3; with 3 stored and 1 won it stays 3.
        if (resultsReachTheServer && activeScene == "Results" && matchResultStars > stars) {
            stars = matchResultStars;
        }
        return Platform::Async::FromResult(ServerLevel{true, stars, ""});
    }
    std::vector<std::string> RefusedBackendRequests() const override { return refusedRequests; }
    void SetRoundSeconds(float seconds) override { roundSeconds = seconds; }

    Platform::Async::Task<ConnectResult> HostAsync(int) override {
        // Counted before the outcome is chosen, so pending and refused attempts are included.
        ++hostCalls;
        if (hostNeverAnswers) {
            return pendingHost.Task();
        }
        if (hostSucceeds) {
            EnterRoom(hostedLobbyId);
            return Platform::Async::FromResult(ConnectResult{true, hostedLobbyId, ""});
        }
        return Platform::Async::FromResult(ConnectResult{false, "", "create refused"});
    }
    Platform::Async::Task<ConnectResult> JoinAsync(std::string id, int) override {
        // Recorded before the outcome is known, so refused ids appear as well.
        joinedIds.push_back(id);
        if (joinSucceeds) {
            EnterRoom(id);
            return Platform::Async::FromResult(ConnectResult{true, id, ""});
        }
        return Platform::Async::FromResult(ConnectResult{false, "", "no such lobby"});
    }
    bool IsInLobby() const override { return inLobby; }
    std::string LobbyId() const override { return lobbyId; }
    std::string OwnerId() const override { return owner ? "puid-self-0001" : "puid-other-0002"; }
    bool IsOwner() const override { return owner; }
    int MemberCount() const override { return inLobby ? members : 0; }
    Platform::Async::Task<bool> SetReadyAsync(bool ready) override {
        // A refused call also clears an earlier ready state, since both conditions must hold.
        localReady = ready && readySucceeds;
        return Platform::Async::FromResult(readySucceeds);
    }
    // Lists the local player first, and the other one only when more than one member was set on
    // entry.
    std::vector<RosterMember> CommittedRoster() const override {
        std::vector<RosterMember> roster{{"puid-self-0001", localReady}};
        if (members > 1) {
            roster.push_back({"puid-other-0002", otherMemberReady});
        }
        return roster;
    }
    Platform::Async::Task<bool> BeginMatchAsync(std::vector<std::string> ids) override {
        begunWith = ids;
        // Follows the latest attempt, so a refused begin clears a flag set earlier.
        matchStarted = beginSucceeds;
        return Platform::Async::FromResult(beginSucceeds);
    }
    bool IsMatchStartedAuthoritative() const override { return matchStarted; }
    // The room's pin: what the owner began with, else what the test set.
    std::vector<std::string> PinMatchRoster() override {
        if (!matchStarted || !rosterGetsPinned) {
            return {};
        }
        // The owner gets back exactly the ids it passed, in the same order; an empty list falls
        // back to the preset roster.
        return begunWith.empty() ? pinnedRoster : begunWith;
    }
    void PreserveLobbyForCoLoad() override { preserved = true; }

    bool HasRouter() const override { return hasRouter; }
    // Accepts whatever scene it is given without consulting buildScenes; a caller wanting that
    // check must ask IsBuildScene first.
    bool TryLoad(const std::string& scene) override {
        loadedScenes.push_back(scene);
        activeScene = scene;
        // The scores and stars are left as they are, so a second load continues from the earlier
        // totals.
        roundActive = roundStartsActive;
        spawned = spawnedAfterLoad;
        return true;
    }
    bool IsBuildScene(const std::string& scene) const override {
        if (buildScenes.empty()) {
            return true;
        }
        for (const std::string& name : buildScenes) {
            if (name == scene) {
                return true;
            }
        }
        return false;
    }
    std::string ActiveSceneName() const override { return activeScene; }

    bool HasNetworkManager() const override { return !loadedScenes.empty(); }
    bool IsServerStarted() const override { return owner && !loadedScenes.empty(); }
    bool IsClientStarted() const override { return clientStarts && !loadedScenes.empty(); }
    int SpawnedPlayerCount() const override { return spawned; }

    bool HasRound() const override { return !loadedScenes.empty(); }
    bool MatchActive() const override { return roundActive; }
    int FinalStars() const override { return finalStars; }
    std::optional<LevelTargets> Level() const override { return level; }
    bool HasScore() const override { return !loadedScenes.empty(); }
    void AwardBlue(int points) override {
        awarded += points;
        blueScore += points;
        // With the default winScore of 1, a single point ends the round. Once the threshold is
        // reached, each further award ends it again with the same stars.
        if (blueScore >= winScore) {
            EndRound(winStars);
        }
    }
    int BlueScore() const override { return blueScore; }
    int MatchResultStars() const override { return matchResultStars; }

    // Public so that a test can finish the held host call itself.
    Platform::Async::TaskCompletionSource<ConnectResult> pendingHost;

private:
    // Shared by hosting and joining, so both leave the same room state behind.
    void EnterRoom(const std::string& id) {
        inLobby = true;
        lobbyId = id;
        members = membersAfterConnect;
    }

    int members = 0;
    int spawned = 0;
};

}  // namespace Hobnook::Core
