#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Net::Voice {

// One message of a one-to-one chat.
struct ConversationMessage {
    std::int64_t Timestamp = 0;  // unix seconds
    std::string UserId;
    std::string Content;

    bool operator==(const ConversationMessage&) const = default;
};

}  // namespace Hobnook::Net::Voice
