#pragma once

#include <string>
#include <vector>

#include "platform/eos/EosTypes.h"
#include "platform/eos/ProductUserId.h"

namespace Platform::Eos {

struct LobbyAttribute {
    std::string Key;
    std::string Value;

    bool operator==(const LobbyAttribute& other) const = default;
};

struct LobbyMemberData {
    ProductUserId UserId;
    std::vector<LobbyAttribute> Attributes;
};

// A lobby as the services last described it: room attributes by key,
// members in join order.
struct LobbySnapshot {
    std::string LobbyId;
    ProductUserId Owner;
    std::string BucketId;
    LobbyPermissionLevel Permission = LobbyPermissionLevel::PublicAdvertised;
    int MaxMembers = 0;
    bool RtcEnabled = false;
    std::string RtcRoomName;
    std::vector<LobbyAttribute> Attributes;
    std::vector<LobbyMemberData> Members;
};

}  // namespace Platform::Eos
