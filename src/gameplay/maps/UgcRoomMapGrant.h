#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// What a room agreed to play: the lobby, the custom map's id and the content
// hash of its JSON, each trimmed.
struct UgcRoomMapGrant {
    std::string LobbyId;
    std::string MapId;
    std::string ContentHash;

    UgcRoomMapGrant() = default;
    UgcRoomMapGrant(std::string_view lobbyId, std::string_view mapId, std::string_view contentHash);

    bool IsComplete() const { return !LobbyId.empty() && !MapId.empty() && !ContentHash.empty(); }
};

}  // namespace Hobnook::Gameplay::Maps
