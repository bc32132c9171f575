#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Net::Lobby {

enum class RoomMapDownloadCapabilityStatus : int { Unknown = 0, Allowed = 1, Denied = 2 };

// How the members of a custom-map room stand on the agreed map.
struct RoomMapCapabilityQuorum {
    std::int32_t Total = 0;
    std::int32_t Allowed = 0;
    std::int32_t Denied = 0;
    std::int32_t Pending = 0;
    std::string FirstDeniedName;   // empty for none
    std::string FirstPendingName;  // empty for none

    // Everyone counted has the map and nobody refused or is still deciding.
    bool CanBegin() const { return Total >= 1 && Allowed == Total && Denied == 0 && Pending == 0; }
};

// A member's "map_download_capability" attribute: "v1|A|<hash>|<map id>"
// when it holds the map, "v1|D|<hash>|<map id>" when it refused it.
struct MapDownloadCapability {
    RoomMapDownloadCapabilityStatus Status = RoomMapDownloadCapabilityStatus::Unknown;
    std::string Hash;
    std::string MapId;

    static std::string Format(bool allowed, std::string_view hash, std::string_view mapId);
    // Split at the first three "|": version "v1", then "A" or "D", then the
    // hash, then the rest is the map id. Any other shape is empty, which a
    // quorum counts as pending.
    static std::optional<MapDownloadCapability> Parse(std::string_view text);

    bool operator==(const MapDownloadCapability&) const = default;
};

}  // namespace Hobnook::Net::Lobby
