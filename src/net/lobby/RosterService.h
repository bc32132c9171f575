#pragma once

#include <string>
#include <vector>

#include "net/lobby/RosterMember.h"

namespace Hobnook::Net::Lobby {

// Whether a roster may start a match.
class RosterService {
public:
    // True when a roster exists (null is none), it has at least 2 members
    // unless single play, its size is the expected count, its uids are the
    // expected ids (the same set, compared exactly, none repeated or empty)
    // and every member is ready.
    static bool CanStartMatch(const std::vector<RosterMember>* roster, int expectedMemberCount,
                              const std::vector<std::string>& expectedMemberIds, bool singlePlay);
};

}  // namespace Hobnook::Net::Lobby
