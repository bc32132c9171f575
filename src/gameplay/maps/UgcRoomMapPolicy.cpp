/*
 * Decides by plain comparison whether a room's map grant is complete, still current, fits a
 * download and lets a match begin. Values pass from the room into a grant through TryCreateGrant;
 * later checks hold fresh values against that grant through Equal, which trims both sides. No
 * state is kept between calls, so the caller must pass current room values each time.
 */
#include "gameplay/maps/UgcRoomMapPolicy.h"

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

bool UgcRoomMapPolicy::TryCreateGrant(bool isInLobby, std::string_view lobbyId, std::string_view roomMapId,
                                      std::string_view roomContentHash, UgcRoomMapGrant* grant) {
    const UgcRoomMapGrant created(lobbyId, roomMapId, roomContentHash);
    // Written before the verdict, so a caller sees the parts even when the result is false.
    if (grant != nullptr) {
        *grant = created;
    }
    return isInLobby && created.IsComplete();
}

bool UgcRoomMapPolicy::SnapshotMatches(const UgcRoomMapGrant& grant, bool isInLobby,
                                       std::string_view currentLobbyId, std::string_view currentMapId,
                                       std::string_view currentContentHash) {
    // An incomplete grant is refused first, since two empty hashes would otherwise compare equal.
    return isInLobby && grant.IsComplete() && Equal(grant.LobbyId, currentLobbyId, false) &&
           Equal(grant.MapId, currentMapId, true) && Equal(grant.ContentHash, currentContentHash, true);
}

bool UgcRoomMapPolicy::CanConsume(const UgcRoomMapGrant& grant, std::string_view requestedMapId,
                                  std::string_view downloadedContentHash) {
    return grant.IsComplete() && Equal(grant.MapId, requestedMapId, true) &&
           Equal(grant.ContentHash, downloadedContentHash, true);
}

bool UgcRoomMapPolicy::CanBeginCustomMatch(bool hostEntitled, bool publishSucceeded,
                                           const UgcRoomMapGrant& expected, bool isInLobby,
                                           std::string_view currentLobbyId, std::string_view currentMapId,
                                           std::string_view currentContentHash) {
    return hostEntitled && publishSucceeded &&
           SnapshotMatches(expected, isInLobby, currentLobbyId, currentMapId, currentContentHash);
}

bool UgcRoomMapPolicy::IsMultiplayerAgreementPending(bool isInMultiplayerRoom, std::string_view localMapId,
                                                     std::string_view roomMapId, std::string_view roomContentHash) {
    // Without a local custom map there is nothing to agree on, so a blank room does not count as
    // pending.
    if (!isInMultiplayerRoom || MapText::IsBlank(localMapId)) {
        return false;
    }
    return MapText::IsBlank(roomMapId) || MapText::IsBlank(roomContentHash);
}

bool UgcRoomMapPolicy::Equal(std::string_view a, std::string_view b, bool ignoreCase) {
    // Trimming makes " ab " and "ab" equal even when letter case counts.
    const std::string_view left = MapText::Trim(a);
    const std::string_view right = MapText::Trim(b);
    return ignoreCase ? Platform::Engine::AsciiText::EqualsIgnoringCase(left, right) : left == right;
}

}  // namespace Hobnook::Gameplay::Maps
