#pragma once

#include <set>
#include <string>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

// Sends friend requests from the search results. One request per uid at a
// time, process-wide (BusyUids). A reply saying the two already are friends
// records nothing; one saying a request is pending records it like a new
// one. Main thread only.
class FriendSearchActions {
public:
    static constexpr float SuccessToastSeconds = 2.0f;
    static constexpr float FailureToastSeconds = 2.5f;
    static constexpr const char* Source = "find_friend_search";

    static inline std::set<std::string, std::less<>> BusyUids;

    // True when the request was sent or the two already are friends.
    static Platform::Async::Task<bool> SendFriendRequestAsync(std::string uid);

    static void ResetStatics() { BusyUids.clear(); }
};

}  // namespace HN::UI::Screens
