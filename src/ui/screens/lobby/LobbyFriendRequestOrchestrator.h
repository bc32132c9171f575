#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/async/Task.h"

namespace HN::UI::Screens {

enum class LobbyFriendRequestOutcome : std::int32_t {
    InvalidUser = 0,
    Self = 1,
    AlreadyFriends = 2,
    AlreadyPending = 3,
    Busy = 4,
    Disconnected = 5,
    Sent = 6,
    Failed = 7,
};

struct LobbyFriendRequestResult {
    LobbyFriendRequestOutcome Outcome = LobbyFriendRequestOutcome::Failed;
    std::string Error;
    // Nothing more to ask of this player: the add-friend action hides.
    bool HideAction() const {
        return Outcome == LobbyFriendRequestOutcome::AlreadyFriends ||
               Outcome == LobbyFriendRequestOutcome::AlreadyPending || Outcome == LobbyFriendRequestOutcome::Sent;
    }
};

// The answer of the send function.
struct LobbyFriendGatewayResult {
    bool Connected = false;  // the backend client was there and the call was made
    bool Success = false;
    std::string Status;
    std::string Error;
};

// "Add Friend" on an occupied lobby slot: whether a request makes sense
// (not yourself, not a friend, nothing pending), one request per target at
// a time, and the toast of each outcome. Built on six functions so the rules
// run without the backend; the production instance binds them to the social
// cache, the backend client and analytics. One shared instance serves every
// lobby screen. Main thread only.
class LobbyFriendRequestOrchestrator {
public:
    using ResolveSelf = std::function<std::string()>;
    using UidTest = std::function<bool(std::string_view uid)>;
    using Send = std::function<Platform::Async::Task<LobbyFriendGatewayResult>(std::string uid)>;
    using AddPending = std::function<void(std::string_view uid)>;
    using Track = std::function<void(std::string_view uid, bool success)>;

    static constexpr const char* TrackSource = "lobby_slot";

    LobbyFriendRequestOrchestrator(ResolveSelf resolveSelfUid, UidTest isFriend, UidTest isPending, Send send,
                                   AddPending addPending, Track track);

    // The instance every slot uses: the production one unless another was installed.
    static LobbyFriendRequestOrchestrator& Shared();
    static void SetShared(std::shared_ptr<LobbyFriendRequestOrchestrator> orchestrator);
    static std::shared_ptr<LobbyFriendRequestOrchestrator> CreateProduction();
    static void ResetSharedBusyState();
    // Back to a fresh production instance.
    static void ResetStatics();

    // None when a request may be sent.
    std::optional<LobbyFriendRequestOutcome> ClassifyEligibility(std::string_view targetUid) const;
    bool CanSend(std::string_view targetUid) const { return !ClassifyEligibility(targetUid).has_value(); }
    bool IsBusy(std::string_view targetUid) const;
    // The target is busy from the call until the request ends. Never throws.
    Platform::Async::Task<LobbyFriendRequestResult> SendAsync(std::string targetUid);

    // The outcome's toast; a backend error is shown as it came.
    static void Notify(LobbyFriendRequestOutcome outcome, const std::string& error);
    static std::string ResolveSelfUid();
    static Platform::Async::Task<LobbyFriendGatewayResult> SendProductionAsync(std::string targetUid);

private:
    using BusySet = std::set<std::string, std::less<>>;

    ResolveSelf _resolveSelfUid;
    UidTest _isFriend;
    UidTest _isPending;
    Send _send;
    AddPending _addPending;
    Track _track;
    // Shared with running sends, so a replaced instance's sends still end cleanly.
    std::shared_ptr<BusySet> _busyUids = std::make_shared<BusySet>();

    static inline std::shared_ptr<LobbyFriendRequestOrchestrator> _shared;
};

}  // namespace HN::UI::Screens
