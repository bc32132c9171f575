#pragma once

#include <cstdint>
#include <string>

#include "net/lobby/PlayerId.h"

namespace Hobnook::Net::Lobby {

// One member row of the room as the lobby reports it. The texts come from
// the member's own attributes and may be empty until they arrive; every
// field has been read defensively, so a member who wrote nonsense shows
// as empty texts, not ready and load epoch 0.
struct LobbyMemberSnapshot {
    PlayerId Member;  // the member's product user id
    std::string Uid;  // backend user id
    std::string Name;
    std::string CharacterId;  // "<character>.<skin>"
    std::string HatId;        // empty for none
    std::string GlassesId;    // empty for none
    std::string Gender;
    bool IsReady = false;
    std::int32_t LoadEpoch = 0;         // 0 when missing or not a number
    std::string MapDownloadCapability;  // raw attribute text

    bool operator==(const LobbyMemberSnapshot&) const = default;
};

}  // namespace Hobnook::Net::Lobby
