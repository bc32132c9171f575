#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Hobnook::Net::Lobby {

// One row of a match roster. Uid is the member's product user id (it may be
// empty before the member's attributes arrive); join order 0 is the host and
// an order outside 0..3 means the member has no place yet. Hat and glasses
// are empty for none.
struct RosterMember {
    std::string Uid;
    std::string Name;
    std::string CharacterId;  // "<character>.<skin>"
    std::string HatId;
    std::string GlassesId;
    std::string Gender;
    bool IsReady = false;
    std::int32_t JoinOrder = 0;

    RosterMember() = default;
    RosterMember(std::string uid, std::string name, std::string characterId, std::string gender, bool isReady,
                 std::int32_t joinOrder, std::string hatId = {}, std::string glassesId = {})
        : Uid(std::move(uid)),
          Name(std::move(name)),
          CharacterId(std::move(characterId)),
          HatId(std::move(hatId)),
          GlassesId(std::move(glassesId)),
          Gender(std::move(gender)),
          IsReady(isReady),
          JoinOrder(joinOrder) {}

    bool operator==(const RosterMember&) const = default;
};

}  // namespace Hobnook::Net::Lobby
