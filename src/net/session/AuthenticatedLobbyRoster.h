#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/lobby/LobbyMemberSnapshot.h"

namespace Hobnook::Net::Session {

// The set of product user ids a room's member rows vouch for: the ids the
// lobby itself reported, so no member can name another player into a match.
class AuthenticatedLobbyRoster {
public:
    // An empty list gives an empty set. Empty when an id is empty, blank or
    // repeated, or (when required) a member is not ready; otherwise the
    // distinct ids in ordinal order.
    static std::optional<std::vector<std::string>> TryResolve(const std::vector<Lobby::LobbyMemberSnapshot>& rows,
                                                              bool requireReady);
};

}  // namespace Hobnook::Net::Session
