#include "platform/eos/LobbySnapshotReader.h"

#include <nlohmann/json.hpp>

namespace Platform::Eos {

using nlohmann::json;

namespace {

std::optional<std::vector<LobbyAttribute>> ReadAttributes(const json& object) {
    std::vector<LobbyAttribute> attributes;
    if (!object.is_object()) {
        return std::nullopt;
    }
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        attributes.push_back({key, value.get<std::string>()});
    }
    return attributes;
}

}  // namespace

std::optional<LobbySnapshot> LobbySnapshotReader::Read(const json& lobby) {
    if (!lobby.is_object()) {
        return std::nullopt;
    }
    try {
        LobbySnapshot snapshot;
        snapshot.LobbyId = lobby.at("id").get<std::string>();
        snapshot.Owner = ProductUserId::FromString(lobby.at("owner").get<std::string>());
        snapshot.BucketId = lobby.at("bucket").get<std::string>();
        const int permission = lobby.at("permission").get<int>();
        if (permission < 0 || permission > static_cast<int>(LobbyPermissionLevel::InviteOnly)) {
            return std::nullopt;
        }
        snapshot.Permission = static_cast<LobbyPermissionLevel>(permission);
        snapshot.MaxMembers = lobby.at("maxMembers").get<int>();
        snapshot.RtcEnabled = lobby.at("rtc").get<bool>();
        snapshot.RtcRoomName = lobby.value("roomName", std::string());
        auto attributes = ReadAttributes(lobby.at("attributes"));
        if (snapshot.LobbyId.empty() || !snapshot.Owner.IsValid() || !attributes) {
            return std::nullopt;
        }
        snapshot.Attributes = std::move(*attributes);
        for (const json& member : lobby.at("members")) {
            LobbyMemberData data;
            data.UserId = ProductUserId::FromString(member.at("id").get<std::string>());
            auto memberAttributes = ReadAttributes(member.at("attributes"));
            if (!data.UserId.IsValid() || !memberAttributes) {
                return std::nullopt;
            }
            data.Attributes = std::move(*memberAttributes);
            snapshot.Members.push_back(std::move(data));
        }
        return snapshot;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace Platform::Eos
