/*
 * Decides from plain arguments whether a match start has to wait, for whom, and how far the wait
 * has come. No state is kept between calls, so the caller supplies the counts, the timeout flag
 * and the settled flag each time. The same three counts feed both the readiness test and the
 * status text, and the two must agree on what a full quorum is.
 */
#include "gameplay/kitchen/MatchStartReadinessPolicy.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

const char* ToString(MatchStartGateStatus status) {
    switch (status) {
        case MatchStartGateStatus::NotWaiting: return "NotWaiting";
        case MatchStartGateStatus::WaitingForConnections: return "WaitingForConnections";
        case MatchStartGateStatus::WaitingForLoadedPeers: return "WaitingForLoadedPeers";
        case MatchStartGateStatus::BlockedTimedOut: return "BlockedTimedOut";
        case MatchStartGateStatus::Ready: return "Ready";
        case MatchStartGateStatus::AbortedLobbyLost: return "AbortedLobbyLost";
        case MatchStartGateStatus::AbortedNoParticipants: return "AbortedNoParticipants";
    }
    // Reached only by a value that is none of the enumerators. Leaving out a default label lets
    // compilers warn when a new status has no case.
    return "Unknown";
}

MatchStartBarrierPlan MatchStartReadinessPolicy::ResolveEntry(bool liveRoom, bool explicitSolo,
                                                              const std::vector<std::string>& committedMemberIds) {
    MatchStartBarrierPlan plan;
    // The untouched plan is the answer for starting at once: no wait, one expected peer and no
    // ids.
    if (!liveRoom || explicitSolo) {
        return plan;
    }
    plan.MustWait = true;
    for (const std::string& id : committedMemberIds) {
        if (!id.empty()) {
            plan.ExpectedMemberIds.push_back(id);
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first: c, a, c
    // becomes a, c, c and then a, c.
    std::sort(plan.ExpectedMemberIds.begin(), plan.ExpectedMemberIds.end());
    plan.ExpectedMemberIds.erase(std::unique(plan.ExpectedMemberIds.begin(), plan.ExpectedMemberIds.end()),
                                 plan.ExpectedMemberIds.end());
    plan.ExpectedPeers = static_cast<std::int32_t>(plan.ExpectedMemberIds.size());
    return plan;
}

// Without the test for expected above 0, an empty party would pass as 0/0/0. Surplus peers are
// accepted, so 3 connected of 2 expected is enough.
bool MatchStartReadinessPolicy::IsReady(int expected, int connected, int loaded) {
    return expected > 0 && connected >= expected && loaded >= expected;
}

bool MatchStartReadinessPolicy::CanActivate(int expected, int connected, int loaded, bool quorumSettled) {
    return quorumSettled && IsReady(expected, connected, loaded);
}

MatchStartGateStatus MatchStartReadinessPolicy::WaitingStatus(int expected, int connected, int loaded,
                                                              bool timedOut) {
    // The order of the tests sets the priority: a timeout hides the counts, and missing
    // connections are reported before missing loads.
    if (timedOut) {
        return MatchStartGateStatus::BlockedTimedOut;
    }
    if (expected < 1 || connected < expected) {
        return MatchStartGateStatus::WaitingForConnections;
    }
    if (loaded < expected) {
        return MatchStartGateStatus::WaitingForLoadedPeers;
    }
    return MatchStartGateStatus::Ready;
}

}  // namespace Hobnook::Gameplay::Kitchen
