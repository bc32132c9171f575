#pragma once

#include <set>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// Answers to incoming friend requests. One answer per requester at a time,
// process-wide: accept and decline share BusyUids, so pressing both on one
// request sends only the first. Toasts tell the outcome. Main thread only.
class FriendRequestActions {
public:
    static constexpr float SuccessToastSeconds = 2.0f;
    static constexpr float FailureToastSeconds = 2.5f;

    static inline std::set<std::string, std::less<>> BusyUids;

    // True when the request was accepted.
    static Platform::Async::Task<bool> AcceptFriendRequestAsync(std::string otherUid);
    // True when the request was declined.
    static Platform::Async::Task<bool> DeclineFriendRequestAsync(std::string otherUid);

    // Start-up: nothing busy.
    static void ResetStatics() { BusyUids.clear(); }
};

}  // namespace HN::UI::Screens
