/*
 * Builds a grant by trimming each part, so a part of blanks becomes empty and fails IsComplete.
 */
#include "gameplay/maps/UgcRoomMapGrant.h"

#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

UgcRoomMapGrant::UgcRoomMapGrant(std::string_view lobbyId, std::string_view mapId, std::string_view contentHash)
    : LobbyId(MapText::Trim(lobbyId)), MapId(MapText::Trim(mapId)), ContentHash(MapText::Trim(contentHash)) {}

}  // namespace Hobnook::Gameplay::Maps
