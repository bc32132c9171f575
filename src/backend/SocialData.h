#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backend/BackendAccountTicket.h"
#include "backend/ChatSummaryInfo.h"
#include "backend/FriendSearchResult.h"
#include "backend/LambdaJson.h"
#include "backend/SocialDataEvent.h"
#include "backend/SocialSnapshot.h"
#include "net/social/ConversationMessage.h"

namespace Hobnook::Backend {

// A getMySocial reply whose friend graph holds an entry of a kind it never
// has (a number, a bool, null or an array where a uid belongs). The reply
// is refused whole, so nothing half-read reaches the cache.
class SocialReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device's one copy of the signed-in player's friends, friend requests,
// chat summaries, friends' presence and the messages of opened chats, shared
// by the friend screens, the push handling and the session guard. Nothing of
// it is stored. Every read and change of the collections takes one lock for
// its own short section; readers get copies. Events are raised after the
// lock is released, on the thread that made the change, so handlers may call
// back into the cache.
//
// A getMySocial reply describes the graph when the backend answered; a
// local change made while the request was in flight is newer, and a reply
// that lands after its player signed out (or another signed in) is not the
// graph of whoever is signed in now. Callers capture BeginRemoteApply()
// before they send and pass it to TryApplyFromGetMySocial, which refuses the
// reply when a change of the friend graph (or a Clear) or of the sign-in came
// in between.
//
// The parsers below are pure and take no lock; they read the three social
// reply formats (getMySocial, findFriend, getConvoId).
class SocialData {
public:
    using SocialSnapshot = Backend::SocialSnapshot;
    using ConversationMessage = Net::Voice::ConversationMessage;
    using RequestTimes = std::map<std::string, std::int64_t, std::less<>>;
    using UidSet = std::set<std::string, std::less<>>;

    static constexpr int PreviewMaxLength = 25;
    static constexpr int DuplicateLookback = 12;
    static constexpr std::int64_t DuplicateWindowSeconds = 5;

    // What a getMySocial request was sent under: the cache's generation and
    // the sign-in that asked.
    struct RemoteApply {
        std::int32_t generation = 0;
        BackendAccountTicket asked;
    };

    // Reply readers (pure).

    // The object the social members are read from: the value itself when it
    // has "friends", "otherRequest" or "chatSummary"; else its "body" when
    // that is an object; else its "data" when that is an object; else the
    // value itself. Null when the value is not an object.
    static const Json* UnwrapObject(const Json* value);
    // Throws SocialReplyError for an entry of a wrong kind in "friends",
    // "myRequest" or the array form of "otherRequest". Anything that is not
    // an object gives an empty snapshot.
    static SocialSnapshot ParseGetMySocial(const Json* value);
    static std::vector<std::string> ParseFriendUids(const Json* value);
    // Never throws: entries of another kind are skipped.
    static std::vector<FriendSearchResult> ParseFindFriendResults(const Json* value);
    // Oldest first; times in unix seconds. Never throws.
    static std::vector<ConversationMessage> ParseConversationMessages(const Json* value);
    // Same count and every uid of b in a.
    static bool FriendListsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b);
    static std::string TruncatePreview(std::string_view content);

    // Reads (copies).
    static std::vector<std::string> Friends();
    static RequestTimes OtherRequests();
    static UidSet MyRequests();
    static int OtherRequestCount();
    // The unread messages of every chat, negatives counted as 0.
    static int TotalNewMessages();
    static std::int32_t ApplyGeneration();
    static bool IsFriend(std::string_view uid);
    static bool IsInMyRequest(std::string_view uid);
    // The last known online flag; none when nothing is known.
    static std::optional<bool> TryGetPresence(std::string_view uid);
    // Some summary of a chat with the other uid (which one, when a reply
    // brought several, is not defined).
    static std::optional<ChatSummaryInfo> GetChatSummaryFor(std::string_view otherUid);
    static std::optional<ChatSummaryInfo> GetChatSummaryById(std::string_view chatId);
    static std::optional<std::vector<ConversationMessage>> TryGetConversationMessages(
        std::string_view conversationId);

    // The chat the friend screen shows; empty when none. No events.
    static std::string CurrentOpenedChatId();
    static void SetCurrentOpenedChatId(std::string chatId);
    static std::string CurrentOpenedFriendUid();
    static void SetCurrentOpenedFriendUid(std::string uid);

    // Local changes of the friend graph; each voids a remote apply captured
    // before it. Empty uids are ignored.
    static void AddFriendLocal(std::string_view uid);
    // Also drops the uid's chats, their messages and its presence, and
    // closes the chat panel's ids when they belonged to it.
    static void RemoveFriendLocal(std::string_view uid);
    static void AddOtherRequestLocal(std::string_view uid, std::int64_t unixSeconds);
    static void RemoveOtherRequestLocal(std::string_view uid);
    static void AddMyRequestLocal(std::string_view uid);
    static void NoteLocalMutation();
    // Empties everything (the forced sign-out).
    static void Clear();

    // Chat bookkeeping; none of these voids a remote apply.
    static void SetPresence(std::string_view uid, bool online);
    static void UpdateChatSummaryMessage(std::string_view chatId, std::string_view content,
                                         std::string_view otherUid);
    static void ResetNewMessagesForChat(std::string_view chatId);
    static void IncreaseNewMessagesForChat(std::string_view chatId);
    // False for a repeat of one of the last 12 messages (same sender and
    // text, at most 5 s apart or either without a time).
    static bool AppendConversationMessage(std::string_view conversationId, std::int64_t secondsOrMilliseconds,
                                          std::string_view userId, std::string_view content);
    // Merges the server's messages with the cached ones and returns a copy.
    static std::vector<ConversationMessage> SetConversationMessages(
        std::string_view conversationId, const std::vector<ConversationMessage>* serverMessages);
    static void ClearConversationMessages(std::string_view conversationId);

    // Remote apply; the sign-in is read on the main thread.
    static RemoteApply BeginRemoteApply();
    // False, changing nothing, when the friend graph or the sign-in changed
    // since the capture. Parses before taking the lock; a SocialReplyError
    // reaches the caller and nothing changes.
    static bool TryApplyFromGetMySocial(const Json* reply, const RemoteApply& captured);
    static void ApplyFromGetMySocial(const Json* reply);

    // Events. A throwing Changed or FriendsMembershipChanged handler ends
    // its pass; a throwing PresenceChanged handler does not stop the others.
    // Either is logged and the change completes.
    static SocialDataEvent<>& Changed();
    static SocialDataEvent<>& FriendsMembershipChanged();
    static SocialDataEvent<const std::string&, bool>& PresenceChanged();

    // Start-up: drops every handler, then clears the cache.
    static void ResetStatics();
};

}  // namespace Hobnook::Backend
