#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Backend {

// One chat as the friend screens list it: the other party, a short preview
// of the last message and how many messages are unread. The social cache
// owns its summaries and hands out copies only.
struct ChatSummaryInfo {
    std::string Id;
    std::string OtherUid;
    // At most 25 characters plus "...", or "Join my room" for a room invite.
    std::string Message;
    // Unread messages; a negative count reads as 0.
    std::int32_t NewMessage = 0;

    bool operator==(const ChatSummaryInfo&) const = default;
};

}  // namespace Hobnook::Backend
