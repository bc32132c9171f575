#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Hobnook::DevServer {

// The texts pushed to a player's sockets: one JSON object each, its
// "messageType" written first and its fields under "data", as the game's
// push reader scans them. Contents are written unchanged.
class BackendPushFrames {
public:
    static constexpr const char* FriendRequest = "friendRequest";
    static constexpr const char* AcceptFriendRequest = "acceptFriendRequest";
    static constexpr const char* CreateChatMessage = "createChatMessage";
    static constexpr const char* UpdateChatMessage = "updateChatMessage";

    // The friend graph changed: the game fetches getMySocial again.
    static std::string UpdateSocial();
    // "inAppNoti" with the notice type, the uid it is about and that player's name.
    static std::string InAppNotice(const std::string& notiType, const std::string& otherUid,
                                   const std::string& fromUserName);
    // "createChatMessage" or "updateChatMessage" of one message.
    static std::string ChatMessage(const std::string& messageType, const std::string& conversationId,
                                   const std::string& content, const std::string& userId, std::int64_t timestamp,
                                   const std::vector<std::string>& users);
};

}  // namespace Hobnook::DevServer
