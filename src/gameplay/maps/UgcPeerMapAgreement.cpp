/*
 * Computes a short hash of a map's text and compares a local map with the one a room asks for. The
 * id and hash checks share one pair rule, and both the spawn release and the mismatch text build
 * on them, so the two can't disagree about what matches.
 */
#include "gameplay/maps/UgcPeerMapAgreement.h"

#include "gameplay/maps/MapText.h"
#include "platform/crypto/Sha256.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

std::string UgcPeerMapAgreement::ComputeContentHash(std::string_view mapJson) {
    // Without this, an empty text would get the ordinary hash of zero bytes; an empty result
    // instead fails against any room hash that is set.
    if (mapJson.empty()) {
        return {};
    }
    const Platform::Crypto::Sha256::Digest digest =
        Platform::Crypto::Sha256::Hash(Platform::Crypto::AsBytes(mapJson));
    static constexpr char HexDigits[] = "0123456789abcdef";
    std::string hash;
    hash.reserve(16);
    for (int i = 0; i < 8; ++i) {
        // The high four bits come first, so a byte 0x3F adds "3" and then "f".
        hash.push_back(HexDigits[digest[i] >> 4]);
        hash.push_back(HexDigits[digest[i] & 0x0F]);
    }
    return hash;
}

// The arguments can't be swapped: local "ab" with a blank room agrees, but a blank local with room
// "ab" does not.
bool UgcPeerMapAgreement::PairAgrees(std::string_view localValue, std::string_view roomValue) {
    const std::string_view room = MapText::Trim(roomValue);
    if (room.empty()) {
        return true;
    }
    const std::string_view local = MapText::Trim(localValue);
    return !local.empty() && AsciiText::EqualsIgnoringCase(local, room);
}

bool UgcPeerMapAgreement::ContentHashesAgree(std::string_view localHash, std::string_view peerOrRoomHash) {
    return PairAgrees(localHash, peerOrRoomHash);
}

bool UgcPeerMapAgreement::MapIdsAgree(std::string_view localMapId, std::string_view peerOrRoomMapId) {
    return PairAgrees(localMapId, peerOrRoomMapId);
}

// If the room gives neither id nor hash, layoutReady alone decides.
bool UgcPeerMapAgreement::CanReleaseSpawn(bool layoutReady, std::string_view localMapId,
                                          std::string_view localHash, std::string_view roomMapId,
                                          std::string_view roomHash) {
    return layoutReady && MapIdsAgree(localMapId, roomMapId) && ContentHashesAgree(localHash, roomHash);
}

// The layout is not considered, so there may be no reason here while the spawn is still held back.
std::optional<std::string> UgcPeerMapAgreement::MismatchReason(std::string_view localMapId,
                                                               std::string_view localHash,
                                                               std::string_view roomMapId,
                                                               std::string_view roomHash) {
    if (!MapIdsAgree(localMapId, roomMapId)) {
        return "map id mismatch local='" + std::string(localMapId) + "' room='" + std::string(roomMapId) + "'";
    }
    if (!ContentHashesAgree(localHash, roomHash)) {
        return "map hash mismatch local='" + std::string(localHash) + "' room='" + std::string(roomHash) + "'";
    }
    return std::nullopt;
}

}  // namespace Hobnook::Gameplay::Maps
