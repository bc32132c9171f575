#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/social/InviteSession.h"

namespace Hobnook::Backend {

enum class ServerPushKind : int {
    None = 0,  // no "messageType" at the top level
    Pong,
    SessionReplaced,
    UpdateSocial,
    InAppNoti,
    CreateChatMessage,
    UpdateChatMessage,
    LobbyRoomMessage,
    Other,
};

// The messages the push gateway sends: one JSON object per text frame, its
// top-level "messageType" naming the kind (key and value ignoring case).
// Pure readers; nothing here throws for a malformed frame.
class ServerPushMessage {
public:
    static constexpr const char* Pong = "pong";
    static constexpr const char* SessionReplaced = "session_replaced";
    static constexpr const char* UpdateSocial = "updateSocial";
    static constexpr const char* InAppNoti = "inAppNoti";
    static constexpr const char* CreateChatMessage = "createChatMessage";
    static constexpr const char* UpdateChatMessage = "updateChatMessage";
    static constexpr const char* LobbyRoomMessage = "lobbyRoomMessage";
    static constexpr int DisplayNameMaxLength = 12;

    // The top-level "messageType" text; empty when there is none.
    static std::string MessageTypeOf(std::string_view frame);
    static ServerPushKind KindOf(std::string_view messageType);

    // A room invite in a "lobbyRoomMessage": its "message" (under "data" or
    // at the top) is an invite payload, or a JSON object whose "content" is
    // one. The envelope's "senderUid" names the sender; one written inside
    // the message text counts only when the envelope names none, since the
    // sending client composes that text. None when no valid invite is found.
    static std::optional<Net::Voice::InviteFromFrame> TryExtractLobbyRoomInvite(std::string_view frame);

    // How an invite names its sender before the name is fetched: the uid, or
    // "Someone"; 13 characters or more are cut to 12 and "…".
    static std::string InviteDisplayName(std::string_view senderUid);
    // A log-friendly id: "?" when empty, else at most its first 8 characters.
    static std::string ShortId(std::string_view id);
};

}  // namespace Hobnook::Backend
