/*
 * Keeps one process-wide social cache behind static methods, with its collections under a single
 * gate. Local changes of friends and requests move a generation counter on, and a fetched reply
 * replaces the graph only if the counter and the sign-in still match what was captured before the
 * request. Presence, previews, unread counts and messages change without touching that counter.
 * Where a change has an event, it is raised once the locks are released, because the gate is a
 * plain mutex and a handler that read the cache under it would deadlock.
 */
#include "backend/SocialData.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

#include "net/social/SocialGraph.h"

namespace Hobnook::Backend {
namespace {

using Net::Voice::SocialGraph;

struct CacheState {
    // Every read and change of the collections and of the generation.
    std::mutex gate;
    std::vector<std::string> friends;
    SocialData::RequestTimes otherRequest;
    SocialData::UidSet myRequest;
    // Keyed by chat id, and convoMessages uses the same ids; RemoveFriendLocal relies on that to
    // find the messages of a dropped chat.
    std::map<std::string, ChatSummaryInfo, std::less<>> chatById;
    std::map<std::string, bool, std::less<>> presenceOnline;
    std::map<std::string, std::vector<SocialData::ConversationMessage>, std::less<>> convoMessages;
    // Moved on by local changes of friends and requests, by NoteLocalMutation and by Clear. A
    // remote apply compares it but leaves it as it is.
    std::int32_t applyGen = 0;

    // The chat panel's ids have a lock of their own: screens set them
    // without the gate, and a string shared between threads still needs one.
    // Taken inside the gate, never the other way round.
    std::mutex openedLock;
    std::string openedChatId;
    std::string openedFriendUid;

    SocialDataEvent<> changed{"[SocialData] Changed", SocialDataEvent<>::OnThrow::EndPass};
    SocialDataEvent<> membershipChanged{"[SocialData] FriendsMembershipChanged",
                                        SocialDataEvent<>::OnThrow::EndPass};
    // A faulty presence handler must not cost the chat message the push
    // handling stores right after setting presence, nor the other handlers.
    SocialDataEvent<const std::string&, bool> presenceChanged{
        "[SocialData] PresenceChanged", SocialDataEvent<const std::string&, bool>::OnThrow::ContinuePass};
};

// The state is built on the first call, which the language makes safe between threads, and it
// lives until the process exits, so the event references handed out below stay valid.
CacheState& State() {
    static CacheState state;
    return state;
}

// Called with the gate held. Wraps at the 32-bit end like the counter it is.
void AdvanceGeneration(CacheState& state) {
    // The step goes through unsigned because signed overflow is undefined: 2147483647 becomes
    // -2147483648. The value is compared for equality alone, so a negative number does no harm.
    state.applyGen = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.applyGen) + 1u);
}

}  // namespace

std::vector<std::string> SocialData::Friends() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return state.friends;
}

SocialData::RequestTimes SocialData::OtherRequests() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return state.otherRequest;
}

SocialData::UidSet SocialData::MyRequests() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return state.myRequest;
}

int SocialData::OtherRequestCount() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return static_cast<int>(state.otherRequest.size());
}

// Sums in 64 bits so that many large counts cannot overflow before the result is capped at the int
// maximum. Counts of 3, -2 and 4 give 7, since a negative count must not hide another chat's
// unread messages.
int SocialData::TotalNewMessages() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    std::int64_t total = 0;
    for (const auto& [id, summary] : state.chatById) {
        total += std::max<std::int32_t>(0, summary.NewMessage);
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

std::int32_t SocialData::ApplyGeneration() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return state.applyGen;
}

// Scans the list, as friends is a vector and not a set; the cost grows with the number of friends.
bool SocialData::IsFriend(std::string_view uid) {
    if (uid.empty()) {
        return false;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return std::find(state.friends.begin(), state.friends.end(), uid) != state.friends.end();
}

bool SocialData::IsInMyRequest(std::string_view uid) {
    if (uid.empty()) {
        return false;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    return state.myRequest.contains(uid);
}

std::optional<bool> SocialData::TryGetPresence(std::string_view uid) {
    if (uid.empty()) {
        return std::nullopt;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    const auto found = state.presenceOnline.find(uid);
    return found != state.presenceOnline.end() ? std::optional<bool>(found->second) : std::nullopt;
}

std::optional<ChatSummaryInfo> SocialData::GetChatSummaryFor(std::string_view otherUid) {
    if (otherUid.empty()) {
        return std::nullopt;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    // The map is keyed by chat id, so finding a chat by its other uid means walking it; the first
    // match in id order is returned.
    for (const auto& [id, summary] : state.chatById) {
        if (summary.OtherUid == otherUid) {
            return summary;
        }
    }
    return std::nullopt;
}

std::optional<ChatSummaryInfo> SocialData::GetChatSummaryById(std::string_view chatId) {
    if (chatId.empty()) {
        return std::nullopt;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    const auto found = state.chatById.find(chatId);
    return found != state.chatById.end() ? std::optional<ChatSummaryInfo>(found->second) : std::nullopt;
}

// None means that nothing is cached under the id. A conversation cached without messages comes
// back as an empty vector instead, so callers can tell the two apart.
std::optional<std::vector<SocialData::ConversationMessage>> SocialData::TryGetConversationMessages(
    std::string_view conversationId) {
    if (conversationId.empty()) {
        return std::nullopt;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    const auto found = state.convoMessages.find(conversationId);
    if (found == state.convoMessages.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string SocialData::CurrentOpenedChatId() {
    CacheState& state = State();
    std::lock_guard lock(state.openedLock);
    return state.openedChatId;
}

void SocialData::SetCurrentOpenedChatId(std::string chatId) {
    CacheState& state = State();
    std::lock_guard lock(state.openedLock);
    state.openedChatId = std::move(chatId);
}

std::string SocialData::CurrentOpenedFriendUid() {
    CacheState& state = State();
    std::lock_guard lock(state.openedLock);
    return state.openedFriendUid;
}

void SocialData::SetCurrentOpenedFriendUid(std::string uid) {
    CacheState& state = State();
    std::lock_guard lock(state.openedLock);
    state.openedFriendUid = std::move(uid);
}

void SocialData::AddFriendLocal(std::string_view uid) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    bool appended = false;
    {
        std::lock_guard lock(state.gate);
        // Moves on even if the uid is already a friend, so a reply captured earlier is refused
        // either way.
        AdvanceGeneration(state);
        if (std::find(state.friends.begin(), state.friends.end(), uid) == state.friends.end()) {
            state.friends.emplace_back(uid);
            appended = true;
        }
        // Becoming friends settles a request in either direction, so both collections drop the
        // uid. The find and erase pair lets a string_view do the lookup; erasing by key would need
        // a std::string before C++23.
        if (const auto request = state.otherRequest.find(uid); request != state.otherRequest.end()) {
            state.otherRequest.erase(request);
        }
        if (const auto request = state.myRequest.find(uid); request != state.myRequest.end()) {
            state.myRequest.erase(request);
        }
    }
    // Changed is raised even for a repeated add, while the membership event needs a uid that was
    // really appended.
    state.changed.Raise();
    if (appended) {
        state.membershipChanged.Raise();
    }
}

void SocialData::RemoveFriendLocal(std::string_view uid) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    bool removed = false;
    {
        std::lock_guard lock(state.gate);
        AdvanceGeneration(state);
        const auto position = std::find(state.friends.begin(), state.friends.end(), uid);
        if (position != state.friends.end()) {
            state.friends.erase(position);
            removed = true;
        }
        // A friend may have several chats, so the walk goes on after a match. The messages go
        // first because the lookup needs chat->first, which dies with the chat's entry; erase then
        // returns the next valid iterator. With c1 and c3 belonging to the uid and c2 to someone
        // else, only c2 and its messages stay.
        for (auto chat = state.chatById.begin(); chat != state.chatById.end();) {
            if (chat->second.OtherUid == uid) {
                if (const auto messages = state.convoMessages.find(chat->first);
                    messages != state.convoMessages.end()) {
                    state.convoMessages.erase(messages);
                }
                chat = state.chatById.erase(chat);
            } else {
                ++chat;
            }
        }
        if (const auto presence = state.presenceOnline.find(uid); presence != state.presenceOnline.end()) {
            state.presenceOnline.erase(presence);
        }
        // Second lock, taken while the gate is held, which is the one order allowed. Holding both
        // keeps the opened ids in step with the chats just removed.
        std::lock_guard opened(state.openedLock);
        if (state.openedFriendUid == uid) {
            state.openedFriendUid.clear();
        }
        // Depends on the loop above having run: an opened chat that is no longer in the cache is
        // closed.
        if (!state.openedChatId.empty() && !state.chatById.contains(state.openedChatId)) {
            state.openedChatId.clear();
        }
    }
    state.changed.Raise();
    if (removed) {
        state.membershipChanged.Raise();
    }
}

void SocialData::AddOtherRequestLocal(std::string_view uid, std::int64_t unixSeconds) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        AdvanceGeneration(state);
        // A second request from the same uid overwrites the stored time, so there is one entry for
        // each sender.
        state.otherRequest.insert_or_assign(std::string(uid), unixSeconds);
    }
    state.changed.Raise();
}

void SocialData::RemoveOtherRequestLocal(std::string_view uid) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        // The generation moves and Changed is raised even when no such request was cached, since a
        // reply already in flight may still list it.
        AdvanceGeneration(state);
        if (const auto request = state.otherRequest.find(uid); request != state.otherRequest.end()) {
            state.otherRequest.erase(request);
        }
    }
    state.changed.Raise();
}

void SocialData::AddMyRequestLocal(std::string_view uid) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        AdvanceGeneration(state);
        state.myRequest.emplace(uid);
    }
    state.changed.Raise();
}

// Voids earlier captures without touching a collection or raising an event.
void SocialData::NoteLocalMutation() {
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    AdvanceGeneration(state);
}

void SocialData::Clear() {
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        // The counter moves on and is not set back to 0, as a reset could make it equal to an old
        // capture again and let that reply fill the emptied cache.
        AdvanceGeneration(state);
        state.friends = {};
        state.otherRequest.clear();
        state.myRequest.clear();
        state.chatById.clear();
        state.presenceOnline.clear();
        state.convoMessages.clear();
        std::lock_guard opened(state.openedLock);
        state.openedChatId.clear();
        state.openedFriendUid.clear();
    }
    // Changed is the one event raised here; FriendsMembershipChanged stays silent even if there
    // were friends.
    state.changed.Raise();
}

void SocialData::SetPresence(std::string_view uid, bool online) {
    if (uid.empty()) {
        return;
    }
    CacheState& state = State();
    bool differs = false;
    {
        std::lock_guard lock(state.gate);
        // try_emplace leaves an existing entry alone, so the old flag can still be compared before
        // the next line overwrites it. The first report for a uid counts as a change even when it
        // says offline; a second offline report then raises nothing.
        const auto [entry, inserted] = state.presenceOnline.try_emplace(std::string(uid), online);
        differs = inserted || entry->second != online;
        entry->second = online;
    }
    if (!differs) {
        return;
    }
    // Raised before Changed, and after the flag is stored, so a handler that calls TryGetPresence
    // already reads the new value.
    state.presenceChanged.Raise(std::string(uid), online);
    state.changed.Raise();
}

void SocialData::UpdateChatSummaryMessage(std::string_view chatId, std::string_view content,
                                          std::string_view otherUid) {
    if (chatId.empty()) {
        return;
    }
    // Shortened before the gate is taken, to keep the locked section brief.
    const std::string preview = TruncatePreview(content);
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        const auto found = state.chatById.find(chatId);
        if (found != state.chatById.end()) {
            found->second.Message = preview;
            // An empty uid means the caller does not know it; the one already stored is kept,
            // since GetChatSummaryFor and RemoveFriendLocal find chats by it.
            if (!otherUid.empty()) {
                found->second.OtherUid = std::string(otherUid);
            }
        } else {
            ChatSummaryInfo summary;
            summary.Id = std::string(chatId);
            summary.OtherUid = std::string(otherUid);
            summary.Message = preview;
            // Reading Id and moving the summary in one call works because emplace takes both by
            // reference and the pair copies its key before it builds the value.
            state.chatById.emplace(summary.Id, std::move(summary));
        }
    }
    state.changed.Raise();
}

void SocialData::ResetNewMessagesForChat(std::string_view chatId) {
    if (chatId.empty()) {
        return;
    }
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        if (const auto found = state.chatById.find(chatId); found != state.chatById.end()) {
            found->second.NewMessage = 0;
        }
    }
    state.changed.Raise();
}

// Counts only for a chat that is already cached; an unknown id is not added. For the first message
// of a new chat, UpdateChatSummaryMessage has to run first or the count is lost.
void SocialData::IncreaseNewMessagesForChat(std::string_view chatId) {
    if (chatId.empty()) {
        return;
    }
    CacheState& state = State();
    {
        std::lock_guard lock(state.gate);
        if (const auto found = state.chatById.find(chatId); found != state.chatById.end()) {
            std::int32_t& count = found->second.NewMessage;
            // A negative count is lifted to 0 before adding, so -3 becomes 1, in line with
            // TotalNewMessages. At the 32-bit maximum the count stays put, as adding 1 would
            // overflow.
            count = count >= std::numeric_limits<std::int32_t>::max() ? count
                                                                      : std::max<std::int32_t>(0, count) + 1;
        }
    }
    state.changed.Raise();
}

// The repeat check and the push share one hold of the gate, so two threads bringing the same
// message cannot both pass the check. No event is raised; the caller learns the outcome from the
// return value.
bool SocialData::AppendConversationMessage(std::string_view conversationId,
                                           std::int64_t secondsOrMilliseconds, std::string_view userId,
                                           std::string_view content) {
    if (conversationId.empty()) {
        return false;
    }
    // Normalized first, so that the check and the stored entry use the same unit.
    const std::int64_t time = SocialGraph::NormalizeUnixSeconds(secondsOrMilliseconds);
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    auto [entry, created] = state.convoMessages.try_emplace(std::string(conversationId));
    std::vector<ConversationMessage>& messages = entry->second;
    if (!SocialGraph::ShouldAppendConversationMessage(&messages, time, userId, content, DuplicateLookback,
                                                      DuplicateWindowSeconds)) {
        return false;
    }
    messages.push_back(ConversationMessage{time, std::string(userId), std::string(content)});
    return true;
}

std::vector<SocialData::ConversationMessage> SocialData::SetConversationMessages(
    std::string_view conversationId, const std::vector<ConversationMessage>* serverMessages) {
    // A null list leaves the cached messages alone and returns nothing. An empty list is
    // different: it goes through the merge and its result is stored.
    if (conversationId.empty() || serverMessages == nullptr) {
        return {};
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    const auto found = state.convoMessages.find(conversationId);
    // Points into the map, so the merge has to finish before the entry is overwritten below.
    const std::vector<ConversationMessage>* local =
        found != state.convoMessages.end() ? &found->second : nullptr;
    std::vector<ConversationMessage> merged = SocialGraph::MergeConversationMessages(serverMessages, local);
    state.convoMessages.insert_or_assign(std::string(conversationId), merged);
    return merged;
}

// Drops the whole entry, so TryGetConversationMessages then gives none and not an empty list.
void SocialData::ClearConversationMessages(std::string_view conversationId) {
    if (conversationId.empty()) {
        return;
    }
    CacheState& state = State();
    std::lock_guard lock(state.gate);
    if (const auto found = state.convoMessages.find(conversationId); found != state.convoMessages.end()) {
        state.convoMessages.erase(found);
    }
}

// The two parts catch different things: the generation notices local edits and Clear, the ticket a
// change of sign-in.
SocialData::RemoteApply SocialData::BeginRemoteApply() {
    return RemoteApply{ApplyGeneration(), BackendAccountTicket::OfCurrent()};
}

bool SocialData::TryApplyFromGetMySocial(const Json* reply, const RemoteApply& captured) {
    // Parsed before any check, so a malformed reply throws even if it would have been refused as
    // stale.
    SocialSnapshot snapshot = ParseGetMySocial(reply);
    if (!(captured.asked == BackendAccountTicket::OfCurrent())) {
        // Another player's friends must not become the cache of whoever is signed in now.
        return false;
    }
    CacheState& state = State();
    bool membershipChanged = false;
    {
        std::lock_guard lock(state.gate);
        // Compared under the same hold of the gate that replaces the graph, so no local change can
        // slip in between. A reply captured at 7 is refused once AddFriendLocal has made it 8.
        if (state.applyGen != captured.generation) {
            return false;
        }
        // Has to come before the move below empties the snapshot's list. A reply that merely
        // reorders the friends is no membership change, though Changed is still raised.
        membershipChanged = !FriendListsEqual(state.friends, snapshot.Friends);
        state.friends = std::move(snapshot.Friends);
        state.otherRequest = std::move(snapshot.OtherRequests);
        state.myRequest = UidSet(snapshot.MyRequests.begin(), snapshot.MyRequests.end());
        // Replaces previews and unread counts too, including ones changed locally since the
        // capture. Presence, cached messages and the opened ids are kept.
        state.chatById = std::move(snapshot.ChatSummaries);
    }
    state.changed.Raise();
    if (membershipChanged) {
        state.membershipChanged.Raise();
    }
    return true;
}

void SocialData::ApplyFromGetMySocial(const Json* reply) {
    // The capture is taken with the reply already at hand, so it covers no change made while the
    // request was in flight. Whether the reply was applied is not reported.
    TryApplyFromGetMySocial(reply, BeginRemoteApply());
}

SocialDataEvent<>& SocialData::Changed() {
    return State().changed;
}

SocialDataEvent<>& SocialData::FriendsMembershipChanged() {
    return State().membershipChanged;
}

SocialDataEvent<const std::string&, bool>& SocialData::PresenceChanged() {
    return State().presenceChanged;
}

void SocialData::ResetStatics() {
    CacheState& state = State();
    // Handlers go first, so the Changed raised by Clear reaches none of them.
    state.changed.Clear();
    state.membershipChanged.Clear();
    state.presenceChanged.Clear();
    Clear();
}

}  // namespace Hobnook::Backend
