#include "net/lobby/MapDownloadCapability.h"

namespace Hobnook::Net::Lobby {

namespace {

constexpr std::string_view Version = "v1";
constexpr std::string_view AllowedMark = "A";
constexpr std::string_view DeniedMark = "D";

// The text up to the next "|", which is consumed; empty when there is none.
std::optional<std::string_view> TakeField(std::string_view& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view field = text.substr(0, bar);
    text.remove_prefix(bar + 1);
    return field;
}

}  // namespace

std::string MapDownloadCapability::Format(bool allowed, std::string_view hash, std::string_view mapId) {
    std::string text(Version);
    text += '|';
    text += allowed ? AllowedMark : DeniedMark;
    text += '|';
    text += hash;
    text += '|';
    text += mapId;
    return text;
}

std::optional<MapDownloadCapability> MapDownloadCapability::Parse(std::string_view text) {
    const std::optional<std::string_view> version = TakeField(text);
    const std::optional<std::string_view> mark = version ? TakeField(text) : std::nullopt;
    const std::optional<std::string_view> hash = mark ? TakeField(text) : std::nullopt;
    if (!hash || *version != Version) {
        return std::nullopt;
    }
    MapDownloadCapability capability;
    if (*mark == AllowedMark) {
        capability.Status = RoomMapDownloadCapabilityStatus::Allowed;
    } else if (*mark == DeniedMark) {
        capability.Status = RoomMapDownloadCapabilityStatus::Denied;
    } else {
        return std::nullopt;
    }
    capability.Hash = std::string(*hash);
    capability.MapId = std::string(text);
    return capability;
}

}  // namespace Hobnook::Net::Lobby
