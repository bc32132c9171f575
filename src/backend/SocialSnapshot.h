#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/ChatSummaryInfo.h"

namespace Hobnook::Backend {

// The friend graph and chat summaries of one getMySocial reply, as read by
// SocialData::ParseGetMySocial. Keys are compared exactly.
struct SocialSnapshot {
    // In reply order; no empty uid, no duplicate.
    std::vector<std::string> Friends;
    // Requests received: uid -> unix seconds (0 when the reply gave no time).
    std::map<std::string, std::int64_t, std::less<>> OtherRequests;
    // Requests sent, in reply order; no empty uid, no duplicate.
    std::vector<std::string> MyRequests;
    // Chat id -> summary; a reply may bring an empty chat id.
    std::map<std::string, ChatSummaryInfo, std::less<>> ChatSummaries;
};

}  // namespace Hobnook::Backend
