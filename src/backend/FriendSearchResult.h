#pragma once

#include <string>

namespace Hobnook::Backend {

// One user found by a friend search. Every text is trimmed; the uid is
// never empty. The active status is read by SocialGraph's presence rules.
struct FriendSearchResult {
    std::string Uid;
    std::string Username;
    std::string ActiveStatus;

    bool operator==(const FriendSearchResult&) const = default;
};

}  // namespace Hobnook::Backend
