#pragma once

#include <optional>

namespace Hobnook::Telemetry {

// What a copy knows about its room when a match scene loads.
struct JoinedRoomFacts {
    bool inRoom = false;
    bool isRoomOwner = false;
    // The roster the room pinned for this match; absent before the pin.
    std::optional<int> pinnedRosterSize;
    int roomMemberCount = 0;
};

// The players a copy that joined someone else's room reports for the match
// it loads. The room's owner runs the match server, whose round controller
// reports the match with its connected players, so it gets none here; a copy
// outside a room plays alone and hosts its own match. A member reports the
// pinned roster (the players the match was started with), else the room's
// members.
class JoinedMatchContextPolicy {
public:
    static std::optional<int> ResolvePlayerCount(const JoinedRoomFacts& facts);
};

}  // namespace Hobnook::Telemetry
