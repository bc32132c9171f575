#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/social/ConversationMessage.h"
#include "net/social/IDeviceClock.h"
#include "net/social/SystemDeviceClock.h"

namespace Hobnook::Net::Voice {

enum class FriendSearchQueryKind : std::int32_t { Valid = 0, Empty = 1, Self = 2 };

struct FriendActiveStatus {
    bool IsOnline = false;
    std::int64_t LastActiveUnix = 0;
    std::string Label = "offline";

    bool operator==(const FriendActiveStatus&) const = default;
};

// The rules for friends, presence and one-to-one chat that the social cache,
// its reply readers, the push handling and the social screens share. Uids
// are opaque texts compared exactly; times are unix seconds, and a value
// above 10^12 is taken as milliseconds; lengths count UTF-16 code units.
// Apart from the caller-owned busy sets and the clock, nothing here keeps
// state.
class SocialGraph {
public:
    static constexpr const char* ActiveStatusOnline = "online";
    static constexpr const char* ActiveStatusRecently = "recently";
    static constexpr const char* ActiveStatusOfflinePrefix = "offline:";
    static constexpr const char* MessageTypeUpdateSocial = "updateSocial";
    static constexpr const char* MessageTypeInAppNoti = "inAppNoti";
    static constexpr const char* NotiFriendRequest = "friendRequest";
    static constexpr const char* NotiAcceptFriendRequest = "acceptFriendRequest";
    static constexpr int MaxChatCharLimit = 80;
    static constexpr int ChatMessageWrapCharLimit = 100;
    static constexpr int ChatPreviewCharLimit = 25;

    // Friends and requests.
    static bool IsSelfUid(std::string_view selfUid, std::string_view otherUid);
    static bool ContainsUid(const std::vector<std::string>& uids, std::string_view uid);
    static bool CanSendFriendRequest(std::string_view targetUid, std::string_view selfUid,
                                     const std::vector<std::string>* friends,
                                     const std::vector<std::string>* myOutgoingRequests);
    static FriendSearchQueryKind ClassifySearchQuery(std::string_view query, std::string_view selfUserName);
    static std::string ExtractFriendRequestStatusMessage(std::string_view replyText);
    static bool IsAlreadyFriendsStatus(std::string_view message);
    static bool IsAlreadyPendingStatus(std::string_view message);
    static bool FriendSetsEqual(const std::vector<std::string>* a, const std::vector<std::string>* b);
    static bool IsFriendGraphNotiType(std::string_view notificationType);
    static bool ShouldRefreshSocialFromWs(std::string_view pushMessageType);
    static bool IsDisplayableGender(std::string_view gender);

    // A gate that keeps two actions on one user from running at once. The
    // caller owns the set, acquires before the backend call and releases
    // when it has finished, whatever its outcome.
    static bool TryAcquireBusyUid(std::set<std::string, std::less<>>* busy, std::string_view uid);
    static void ReleaseBusyUid(std::set<std::string, std::less<>>* busy, std::string_view uid);

    // Presence and times.
    static std::int64_t NormalizeUnixSeconds(std::int64_t secondsOrMilliseconds);
    static bool IsOnlineStatus(std::string_view activeStatus);
    static FriendActiveStatus ParseFriendActiveStatus(
        std::string_view activeStatus, std::int64_t nowUnixSeconds,
        const IDeviceClock& clock = SystemDeviceClock::Instance());
    static std::optional<std::int64_t> TryParseOfflineIsoToUnix(std::string_view dateTime);
    // "Nm ago", "Nh ago", "Nd ago", "Nmo ago" (30-day months) or "Ny ago"; a
    // now below 1 means the clock's current time.
    static std::string FormatTimeAgo(std::int64_t secondsOrMilliseconds, std::int64_t nowUnixSeconds,
                                     const IDeviceClock& clock = SystemDeviceClock::Instance());
    static std::vector<std::string> SortOnlineFirst(
        const std::vector<std::string>* uids, const std::map<std::string, bool, std::less<>>* onlineByUid);

    // Chat texts.
    static std::string NormalizeChatText(std::string_view text, int maxCharacters);
    static std::string TruncateChatPreview(std::string_view content, int maxLength);
    static std::string WrapMessageContent(std::string_view text, int lineCharacterLimit);
    // The message time on the device's 12-hour clock, "hh:mm AM".
    static std::string FormatChatTimestamp(std::int64_t secondsOrMilliseconds,
                                           const IDeviceClock& clock = SystemDeviceClock::Instance());
    static std::string FormatChatTimestampNow(const IDeviceClock& clock = SystemDeviceClock::Instance());
    // One string member of a JSON text read without a parser; a backslash
    // takes the next character as it is. Empty when not found.
    static std::string ExtractLooseQuotedField(std::string_view json, std::string_view field);
    static std::string ExtractConversationIdFromResponseJson(std::string_view reply);

    // Conversations.
    static std::string MessageKey(std::int64_t secondsOrMilliseconds, std::string_view userId,
                                  std::string_view content);
    static bool ShouldAppendConversationMessage(const std::vector<ConversationMessage>* existing,
                                                std::int64_t secondsOrMilliseconds, std::string_view userId,
                                                std::string_view content, int lookback,
                                                std::int64_t windowSeconds);
    static std::vector<ConversationMessage> MergeConversationMessages(
        const std::vector<ConversationMessage>* server, const std::vector<ConversationMessage>* local);

    // Chat push routing.
    static bool IsOpenFriendFocused(std::string_view openedFriendUid, std::string_view otherUid);
    static bool ShouldBindOpenedChatOnPush(std::string_view openedFriendUid, std::string_view otherUid,
                                           std::string_view openedChatId, std::string_view conversationId);
    static bool ShouldIncreaseUnreadOnChatPush(bool isCreateChatMessage, bool fromOther,
                                               std::string_view openedChatId, std::string_view conversationId,
                                               std::string_view openedFriendUid, std::string_view otherUid);
    static bool ShouldAcceptWsChatForOpenConversation(std::string_view openedChatId,
                                                      std::string_view conversationId,
                                                      std::string_view openFriendUid,
                                                      std::string_view summaryIdOfOpenFriend);
    static std::string ResolveChatPushOtherUid(std::string_view selfUid, std::string_view senderUid,
                                               bool fromOther,
                                               const std::vector<std::string>* participantUids);
};

}  // namespace Hobnook::Net::Voice
