#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// Peers agree on a user map by hashing its exact JSON text: the same map
// written by the same writer gives the same characters, hence the same hash.
class UgcPeerMapAgreement {
public:
    // SHA-256 of the text's UTF-8 bytes, its first 8 bytes as 16 lower-case
    // hexadecimal characters; empty for an empty text.
    static std::string ComputeContentHash(std::string_view mapJson);

    // A blank room (or peer) value agrees with anything; otherwise an empty
    // local value disagrees; otherwise both trimmed, letter case ignored.
    static bool ContentHashesAgree(std::string_view localHash, std::string_view peerOrRoomHash);
    static bool MapIdsAgree(std::string_view localMapId, std::string_view peerOrRoomMapId);

    // A player may be released into the match once its layout is built and
    // both its map id and its content hash agree with what the room requires.
    static bool CanReleaseSpawn(bool layoutReady, std::string_view localMapId, std::string_view localHash,
                                std::string_view roomMapId, std::string_view roomHash);

    // Why the local map is not the room's, for logs: the id first, then the
    // hash, with the values as given. None when both agree.
    static std::optional<std::string> MismatchReason(std::string_view localMapId, std::string_view localHash,
                                                     std::string_view roomMapId, std::string_view roomHash);

    // The rule of both comparisons above.
    static bool PairAgrees(std::string_view localValue, std::string_view roomValue);
};

}  // namespace Hobnook::Gameplay::Maps
