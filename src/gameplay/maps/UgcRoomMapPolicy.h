#pragma once

#include <string_view>

#include "gameplay/maps/UgcRoomMapGrant.h"

namespace Hobnook::Gameplay::Maps {

// When a room's map grant may be created, trusted, consumed and used to begin
// a match. Lobby ids keep their letter case; map ids and hashes do not.
class UgcRoomMapPolicy {
public:
    // Always fills the grant from the three values; true only in a lobby and
    // with all three present.
    static bool TryCreateGrant(bool isInLobby, std::string_view lobbyId, std::string_view roomMapId,
                               std::string_view roomContentHash, UgcRoomMapGrant* grant);

    // The grant is still what the room says now.
    static bool SnapshotMatches(const UgcRoomMapGrant& grant, bool isInLobby, std::string_view currentLobbyId,
                                std::string_view currentMapId, std::string_view currentContentHash);

    // A downloaded map may be used for this room: the map asked for, with the agreed content.
    static bool CanConsume(const UgcRoomMapGrant& grant, std::string_view requestedMapId,
                           std::string_view downloadedContentHash);

    // The host may begin: entitled to the map, room attributes published and
    // confirmed, and the room still advertising the expected grant.
    static bool CanBeginCustomMatch(bool hostEntitled, bool publishSucceeded, const UgcRoomMapGrant& expected,
                                    bool isInLobby, std::string_view currentLobbyId, std::string_view currentMapId,
                                    std::string_view currentContentHash);

    // A multiplayer room with a local custom map whose id or hash the room
    // has not advertised yet: wait rather than judge.
    static bool IsMultiplayerAgreementPending(bool isInMultiplayerRoom, std::string_view localMapId,
                                              std::string_view roomMapId, std::string_view roomContentHash);

    // Both trimmed; ordinal, ignoring ASCII letter case when asked.
    static bool Equal(std::string_view a, std::string_view b, bool ignoreCase);
};

}  // namespace Hobnook::Gameplay::Maps
