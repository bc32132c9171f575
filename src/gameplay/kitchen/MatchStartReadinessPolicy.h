#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

// Where the host's start barrier stands; shown by the debug read-out.
enum class MatchStartGateStatus : std::int32_t {
    NotWaiting = 0,
    WaitingForConnections = 1,
    WaitingForLoadedPeers = 2,
    BlockedTimedOut = 3,
    Ready = 4,
    AbortedLobbyLost = 5,
    AbortedNoParticipants = 6,
};

const char* ToString(MatchStartGateStatus status);

// The result of one barrier step.
enum class MatchStartBarrierTransition : std::int32_t {
    Waiting = 0,
    Activate = 1,
    AbortLobbyLost = 2,
    AbortNoParticipants = 3,
};

// Whether the host waits before the round starts, and for whom.
struct MatchStartBarrierPlan {
    bool MustWait = false;
    std::int32_t ExpectedPeers = 1;
    // Distinct non-empty ids in ordinal order.
    std::vector<std::string> ExpectedMemberIds;
};

// The pure rules of the start barrier.
class MatchStartReadinessPolicy {
public:
    // A live room outside explicit solo play waits for its committed members
    // (possibly none, which then aborts); anything else starts at once.
    static MatchStartBarrierPlan ResolveEntry(bool liveRoom, bool explicitSolo,
                                              const std::vector<std::string>& committedMemberIds);
    static bool IsReady(int expected, int connected, int loaded);
    static bool CanActivate(int expected, int connected, int loaded, bool quorumSettled);
    static MatchStartGateStatus WaitingStatus(int expected, int connected, int loaded, bool timedOut);
};

}  // namespace Hobnook::Gameplay::Kitchen
