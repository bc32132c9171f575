#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BackendAction.h"

namespace Hobnook::DevServer {

// Friends, presence and one-to-one chat: getUser, findFriend,
// sendFriendRequest, acceptFriend, declineFriend, deleteFriend,
// getMySocial, getConvoId, createChatMessage, syncChatMessage. Whoever a
// pushed frame names as its sender is the caller's checked uid, never a
// member of the request; chat contents are relayed unchanged.
class BackendSocialActions {
public:
    static constexpr std::size_t MaxMessageCharacters = 4096;
    static constexpr int MaxSearchResults = 20;

    static void Register(BackendActionTable& table, BackendContext& context);

    // A LIKE pattern (escape character '\') that matches text containing
    // the given text literally: its '%', '_' and '\' match only themselves.
    static std::string ContainsPattern(std::string_view text);
    // Code points of UTF-8 text (continuation bytes are not counted).
    static std::size_t CharacterCount(std::string_view text);
    // "2025-01-02T03:04:05Z".
    static std::string IsoUtc(std::int64_t unixSeconds);

    // The account's friends, in uid order.
    static std::vector<std::string> FriendsOf(BackendDatabase& db, const std::string& uid);
    // Drops every friendship and request of a departing account; its former
    // friends and the players with a request from or to it.
    static std::vector<std::string> DropFriendGraph(BackendDatabase& db, const std::string& uid);
};

}  // namespace Hobnook::DevServer
