/*
 * Decides after a match whether the player still has a party, and takes a player without one to
 * the main menu. The check captures the room's identity first, then observes the room repeatedly
 * and feeds what it sees to a policy until that says keep or leave. Before each observation it
 * compares the live state with the capture and cancels on a mismatch. A leave verdict clears the
 * match data, leaves the room and then navigates, unless the situation changed during the leave.
 */
#include "ui/screens/results/ResultsUiUtil.h"

#include <chrono>
#include <string>

#include "net/session/PostMatchPartyPolicy.h"
#include "platform/async/CanceledError.h"
#include "platform/engine/Log.h"
#include "ui/screens/results/IResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsLeaveGuard.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Net::Session::PostMatchPartyDecision;
using Platform::Engine::Log;

const char* DecisionName(PostMatchPartyDecision decision) {
    switch (decision) {
        case PostMatchPartyDecision::Keep:
            return "Keep";
        case PostMatchPartyDecision::Leave:
            return "Leave";
        case PostMatchPartyDecision::Wait:
            break;
    }
    return "Wait";
}

// An id shorter than eight characters is logged whole, as substr stops at the end.
std::string ShortId(const std::string& id) { return id.empty() ? std::string("?") : id.substr(0, 8); }

// What the check started with; every step after an await compares against it.
struct Captured {
    const void* key = nullptr;
    bool hasRoom = false;
    std::string lobbyId;
    std::string localUser;
    std::uint64_t membership = 0;
};

// True when the answer would no longer belong to the check that asked. An empty alive counts as
// alive. The room's ids are compared only while it is in a lobby, because being out of one is a
// result the policy must see, not a reason to cancel.
bool IsSuperseded(IResultsFlowEnvironment& environment, const Captured& captured, std::int32_t generation,
                  const std::function<bool()>& alive) {
    if ((alive && !alive()) || generation != ResultsLeaveGuard::Generation() ||
        environment.RoomKey() != captured.key) {
        return true;
    }
    IResultsRoom* room = captured.hasRoom ? environment.Room() : nullptr;
    if (room == nullptr) {
        return false;
    }
    if (room->IsConnectInFlight() || room->IsLeaveInFlight()) {
        return true;
    }
    return room->IsInLobby() && (room->LobbyId() != captured.lobbyId || room->LocalUser() != captured.localUser ||
                                 room->MembershipGeneration() != captured.membership);
}

}  // namespace

Platform::Async::Task<bool> ResultsUiUtil::TryLeaveDeadPartyToMainMenuAsync(std::int32_t leaveGeneration,
                                                                            std::function<bool()> alive) {
    IResultsFlowEnvironment& environment = ResultsFlowEnvironment::Current();
    Captured captured;
    captured.key = environment.RoomKey();
    if (IResultsRoom* room = environment.Room()) {
        captured.hasRoom = true;
        captured.lobbyId = room->LobbyId();
        captured.localUser = room->LocalUser();
        captured.membership = room->MembershipGeneration();
    }
    // Declared outside the loop so that the same policy sees all the observations of this check.
    Hobnook::Net::Session::PostMatchPartyPolicy policy;
    PostMatchPartyDecision decision = PostMatchPartyDecision::Wait;

    for (int attempt = 0; attempt < PartyCheckObservations; ++attempt) {
        if (IsSuperseded(environment, captured, leaveGeneration, alive)) {
            throw Platform::Async::CanceledError(SupersededMessage);
        }
        // Fetched anew on each pass, since the room may have gone during the wait.
        IResultsRoom* room = captured.hasRoom ? environment.Room() : nullptr;
        const bool inLobby = room != nullptr && room->IsInLobby();
        const std::vector<std::string> members = room != nullptr ? room->MemberIds() : std::vector<std::string>{};
        bool localPresent = false;
        for (const std::string& member : members) {
            localPresent = localPresent || member == captured.localUser;
        }
        const int memberCount = static_cast<int>(members.size());
        const std::int32_t rosterVersion = room != nullptr ? room->RosterSnapshotVersion() : 0;
        decision = policy.Observe(inLobby, localPresent, memberCount, rosterVersion);
        Log::Info("[Results] party check build=" + environment.ApplicationVersion() +
                  " lobby=" + ShortId(captured.lobbyId) + " membership=" + std::to_string(captured.membership) +
                  " owner=" + ((room != nullptr && room->ResolveIsOwner()) ? "True" : "False") +
                  " members=" + std::to_string(memberCount) + " local=" + (localPresent ? "True" : "False") +
                  " decision=" + DecisionName(decision));
        if (decision != PostMatchPartyDecision::Wait) {
            break;
        }
        // No wait follows the last observation: six observations give five waits, 5000 ms at most.
        if (attempt < PartyCheckObservations - 1) {
            co_await environment.Delay(std::chrono::milliseconds(PartyCheckIntervalMs));
        }
    }

    if (decision == PostMatchPartyDecision::Wait) {
        throw ResultsPartyCheckTimeout();
    }
    bool lost = false;
    if (decision == PostMatchPartyDecision::Leave) {
        lost = true;
        Log::Info("[Results] party loss confirmed \u2014 Next to MainMenu");
        // Cleared before the await, so the round and match data are gone even when leaving the
        // room fails; that failure ends the check before any navigation.
        environment.ClearRoundSeries();
        environment.ClearMatchResult();
        IResultsRoom* room = captured.hasRoom ? environment.Room() : nullptr;
        if (room != nullptr) {
            co_await room->LeaveAsync(true);
        }
        // The lobby ids are left out here, as the leave itself may change them. A stale caller or
        // a room that is in a lobby again skips the navigation, yet the check still returns true.
        const bool stale = (alive && !alive()) || leaveGeneration != ResultsLeaveGuard::Generation() ||
                           environment.RoomKey() != captured.key;
        IResultsRoom* after = (captured.hasRoom && !stale) ? environment.Room() : nullptr;
        const bool backInLobby = after != nullptr && after->IsInLobby();
        if (!stale && !backInLobby) {
            if (environment.HasRouter()) {
                if (!environment.LoadMainMenu()) {
                    throw ResultsSceneLoadRefused("MainMenu");
                }
            } else {
                environment.ShowMainMenu();
            }
        }
    }
    co_return lost;
}

}  // namespace HN::UI::Screens
