#pragma once

#include <string>

namespace Hobnook::Core {

// One row of a match roster as the room session reports it; join order 0 is the
// host. Strings are empty when the member's attributes have not arrived.
struct RosterMember {
    std::string Uid;
    std::string Name;
    std::string CharacterId;  // "<character>.<skin>"
    std::string HatId;
    std::string GlassesId;
    std::string Gender;
    bool IsReady = false;
    int JoinOrder = 0;

    bool operator==(const RosterMember&) const = default;
};

}  // namespace Hobnook::Core
