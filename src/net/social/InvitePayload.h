#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Hobnook::Net::Voice {

// A room invite, sent to a friend as the text of an ordinary chat message:
// {"type":"invite_join_room","mode":"<mode>","roomId":"<room id>","v":1}
struct InvitePayload {
    static constexpr const char* TypeInviteJoinRoom = "invite_join_room";
    static constexpr std::int32_t CurrentVersion = 1;

    std::string Type;
    std::string Mode;
    std::string RoomId;
    std::int32_t Version = 0;

    InvitePayload() = default;
    InvitePayload(std::string type, std::string mode, std::string roomId, std::int32_t version)
        : Type(std::move(type)), Mode(std::move(mode)), RoomId(std::move(roomId)), Version(version) {}

    bool IsValid() const { return Type == TypeInviteJoinRoom && !RoomId.empty(); }

    bool operator==(const InvitePayload&) const = default;
};

}  // namespace Hobnook::Net::Voice
