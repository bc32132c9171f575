// The friend and chat senders of LambdaAPI.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaLog.h"
#include "backend/LambdaParams.h"
#include "backend/TextRules.h"
#include "platform/async/Task.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

namespace {

// The refusal text in SendMessageToMultipleUids spells out the number 4, so the two have to change
// together.
constexpr std::size_t MaxMessageRecipients = 4;

// Writes the second key even when the value is missing, so a request built here has both keys.
Json UidAnd(const std::string& uid, const char* key, const LambdaAPI::NullableText& value) {
    Json params = Json::object();
    params["uid"] = uid;
    params[key] = LambdaParams::Text(value);
    return params;
}

// Refused before any request: no toast, no analytics, no change of the
// online state.
Task<ServerResponse> RefuseLocally(const std::string& logLine, std::string text) {
    // The log line names the method that refused, while the text is what the caller gets. The
    // returned task already holds its result, so nothing has to run before it is read.
    LambdaLog::Error(logLine);
    return Platform::Async::FromResult(ServerResponse::Failure(std::move(text)));
}

std::string TooLongText() {
    // Built from the constant, so the text follows a change of the limit.
    return "Message too long. Maximum " + std::to_string(LambdaAPI::MaxMessageLength) + " characters allowed";
}

// Trimmed, blanks skipped, each id once, in order.
void CollectRecipients(const std::vector<std::string>& source, std::vector<std::string>& into) {
    for (const std::string& raw : source) {
        // Trimming comes before the duplicate check, so " a ", "b", "a" and "" give a and b. The
        // search covers what the target list already held as well.
        std::string uid = TextRules::Trim(raw);
        if (uid.empty() || std::find(into.begin(), into.end(), uid) != into.end()) {
            continue;
        }
        into.push_back(std::move(uid));
    }
}

}  // namespace

Task<ServerResponse> LambdaAPI::FindFriend(NullableText searchName) {
    return Send("findFriend", UidAnd(GetCurrentUid(), "searchName", searchName), false);
}

Task<ServerResponse> LambdaAPI::SendFriendRequest(NullableText otherUid) {
    return Send("sendFriendRequest", UidAnd(GetCurrentUid(), "otherUid", otherUid), false);
}

Task<ServerResponse> LambdaAPI::AcceptFriend(NullableText otherUid) {
    return Send("acceptFriend", UidAnd(GetCurrentUid(), "otherUid", otherUid), false);
}

Task<ServerResponse> LambdaAPI::DeclineFriend(NullableText otherUid) {
    return Send("declineFriend", UidAnd(GetCurrentUid(), "otherUid", otherUid), false);
}

Task<ServerResponse> LambdaAPI::DeleteFriend(NullableText otherUid) {
    return Send("deleteFriend", UidAnd(GetCurrentUid(), "otherUid", otherUid), false);
}

Task<ServerResponse> LambdaAPI::GetMySocial() {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    return Send("getMySocial", params, false);
}

// The action is named getConvoId and the key convoId, whatever the method and parameter are
// called.
Task<ServerResponse> LambdaAPI::LoadConvoData(NullableText conversationId) {
    return Send("getConvoId", UidAnd(GetCurrentUid(), "convoId", conversationId), false);
}

// Addresses the message by the other user, where SendChatMessage goes by the conversation. It is
// the one sender here that passes true as the last argument of Send.
Task<ServerResponse> LambdaAPI::CreateChatMessage(NullableText otherUid, NullableText message) {
    Json params = UidAnd(GetCurrentUid(), "otherUid", otherUid);
    params["message"] = LambdaParams::Text(message);
    return Send("createChatMessage", params, true);
}

Task<ServerResponse> LambdaAPI::SendChatMessage(NullableText convoId, NullableText message) {
    Json params = Json::object();
    params["convoId"] = LambdaParams::Text(convoId);
    params["uid"] = GetCurrentUid();
    params["message"] = LambdaParams::Text(message);
    return Send("syncChatMessage", params, false);
}

// Checks the list first and the message second, and returns the first refusal. Ids are taken as
// given, so the same id twice counts as two; SendLobbyRoomMessage trims and merges them before it
// calls this.
Task<ServerResponse> LambdaAPI::SendMessageToMultipleUids(const std::vector<std::string>& uids,
                                                          NullableText message) {
    if (uids.empty()) {
        return RefuseLocally("SendMessageToMultipleUids: UIDs list cannot be empty",
                             "UIDs list cannot be empty");
    }
    if (uids.size() > MaxMessageRecipients) {
        return RefuseLocally("SendMessageToMultipleUids: Maximum 4 players allowed",
                             "Maximum 4 players allowed");
    }
    // The test for a missing value has to come first, because the later checks dereference the
    // message. A message of blanks passes here, while SendLobbyRoomMessage trims before it tests.
    if (!message || message->empty()) {
        return RefuseLocally("SendMessageToMultipleUids: Message cannot be empty", "Message cannot be empty");
    }
    // Length is counted in UTF-16 units and not in bytes, so an accented letter that takes two
    // bytes in the string can still count as one.
    if (TextRules::Utf16Length(*message) > static_cast<std::size_t>(MaxMessageLength)) {
        return RefuseLocally("SendMessageToMultipleUids: Message exceeds maximum length of " +
                                 std::to_string(MaxMessageLength) + " characters",
                             TooLongText());
    }
    Json params = Json::object();
    Json list = Json::array();
    for (const std::string& uid : uids) {
        list.push_back(uid);
    }
    params["uids"] = std::move(list);
    params["message"] = *message;
    // The sender goes under "uid" and the receivers under "uids".
    params["uid"] = GetCurrentUid();
    return Send("sendMessageToMultipleUIDs", params, false);
}

// Picks the recipients in steps: the override list, then the members of the room, then the current
// user alone. Each later step is used only when the ones before gave no usable id.
Task<ServerResponse> LambdaAPI::SendLobbyRoomMessage(
    NullableText message, const std::optional<std::vector<std::string>>& overrideUids) {
    const std::string trimmed = TextRules::Trim(message.value_or(""));
    if (trimmed.empty()) {
        return RefuseLocally("SendLobbyRoomMessage: Message cannot be empty", "Message cannot be empty");
    }
    if (TextRules::Utf16Length(trimmed) > static_cast<std::size_t>(MaxMessageLength)) {
        return RefuseLocally("SendLobbyRoomMessage: Message exceeds maximum length of " +
                                 std::to_string(MaxMessageLength) + " characters",
                             TooLongText());
    }
    std::vector<std::string> recipients;
    // A list that is given but holds only blanks counts as no list: recipients stays empty and the
    // room members are used.
    if (overrideUids) {
        CollectRecipients(*overrideUids, recipients);
    }
    if (recipients.empty()) {
        CollectRecipients(Session().GetRoomMemberUids(), recipients);
    }
    if (recipients.empty()) {
        // With nobody else found the message goes to the sender; only a missing uid leads to a
        // refusal here.
        std::string self = GetCurrentUid();
        if (self.empty()) {
            return RefuseLocally("SendLobbyRoomMessage: No player UIDs found and no current user",
                                 "No players found in room");
        }
        recipients.push_back(std::move(self));
    }
    LambdaLog::Green("Sending lobby message to " + std::to_string(recipients.size()) + " players.");
    // The limit of four is applied in the called method, so five different ids get the log line
    // above and are then refused. The local list may be passed by reference because the callee
    // copies the ids into its JSON before it returns.
    return SendMessageToMultipleUids(recipients, trimmed);
}

}  // namespace Hobnook::Backend
