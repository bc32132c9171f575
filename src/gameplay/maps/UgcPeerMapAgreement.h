#pragma once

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

    // A player may be released into the match once its layout is built and
    // both its map id and its content hash agree with what the room requires.
    static bool CanReleaseSpawn(bool layoutReady, std::string_view localMapId, std::string_view localHash,
                                std::string_view roomMapId, std::string_view roomHash);

    // A room value that is empty asks for nothing; otherwise the local value
    // must be present and equal to it, both trimmed, letter case ignored.
    static bool PairAgrees(std::string_view localValue, std::string_view roomValue);
};

}  // namespace Hobnook::Gameplay::Maps
