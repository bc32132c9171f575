/*
 * Runs the friend graph and the two-person chats: searching players, sending and settling friend
 * requests, and storing messages with their unread counts. A friendship is kept as two mirrored
 * rows, a request as one directed row, and a conversation as one row with its two uids in sorted
 * order. Handlers check the other player or the caller's membership, write their rows, and queue a
 * push for the other side to go out after the commit. The unread counts stored here have to agree
 * with what the client counts from those pushes.
 */
#include "BackendSocialActions.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <string_view>

#include "BackendDatabase.h"
#include "BackendPushFrames.h"
#include "BackendPushSockets.h"
#include "BackendText.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

constexpr const char* NotAParticipant = "not_a_participant";

// What the handlers need from a user's row; LastSeen is in Unix seconds.
struct Player {
    std::string Uid;
    std::string Username;
    std::string Gender;
    std::int64_t LastSeen = 0;
};

// A player who has not deleted the account; "user_not_exist" otherwise.
Player RequirePlayer(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement user =
        db.Prepare("SELECT username, gender, last_seen FROM backend_users WHERE uid = ?1 AND deleted = 0");
    user.Bind(1, uid);
    if (!user.Step()) {
        throw BackendRefusal("user_not_exist");
    }
    return {uid, user.Text(0), user.Text(1), user.Int(2)};
}

// A player with an open push socket counts as online. Otherwise the last visit follows the word: a
// LastSeen of 1735819200 gives "offline:2025-01-02T12:00:00Z".
std::string ActiveStatus(BackendContext& context, const Player& player) {
    if (context.Push.CountFor(player.Uid) > 0) {
        return "online";
    }
    return "offline:" + BackendSocialActions::IsoUtc(player.LastSeen);
}

// One direction is enough to look up, because accepting a request stores the friendship both ways.
bool AreFriends(BackendDatabase& db, const std::string& uid, const std::string& other) {
    BackendDatabase::Statement row = db.Prepare("SELECT 1 FROM backend_friends WHERE uid = ?1 AND other_uid = ?2");
    row.Bind(1, uid).Bind(2, other);
    return row.Step();
}

// The direction matters: a request from one player says nothing about one coming back.
bool HasRequest(BackendDatabase& db, const std::string& from, const std::string& to) {
    BackendDatabase::Statement row =
        db.Prepare("SELECT 1 FROM backend_friend_requests WHERE from_uid = ?1 AND to_uid = ?2");
    row.Bind(1, from).Bind(2, to);
    return row.Step();
}

// Queues the frame instead of sending it, since a refusal later in the action would roll back the
// change it announces. The uid and frame are owned by the closure, but the socket table is held by
// reference and must outlive it.
void PushAfterCommit(BackendContext& context, BackendCall& call, const std::string& uid, std::string frame) {
    BackendPushSockets& push = context.Push;
    call.AfterCommit.push_back([&push, uid, frame = std::move(frame)] { push.SendTo(uid, frame); });
}

json GetUser(BackendContext& context, BackendCall& call) {
    const Player player = RequirePlayer(context.Db, BackendText::Trim(call.Params.Text("otherUid")));
    return json{{"uid", player.Uid},
                {"username", player.Username},
                {"gender", player.Gender},
                {"activeStatus", ActiveStatus(context, player)},
                {"lastActive", player.LastSeen}};
}

json FindFriend(BackendContext& context, BackendCall& call) {
    const std::string name = BackendText::Trim(call.Params.OptionalText("searchName").value_or(""));
    json users = json::array();
    // Without this an empty search would become the pattern "%%", which matches every username.
    if (name.empty()) {
        return json{{"users", std::move(users)}};
    }
    // LIKE ignores ASCII case, which is how usernames are told apart.
    BackendDatabase::Statement rows = context.Db.Prepare(
        "SELECT uid, username, gender, last_seen FROM backend_users"
        " WHERE deleted = 0 AND username LIKE ?1 ESCAPE '\\' ORDER BY username_key LIMIT ?2");
    // The escaped pattern relies on the ESCAPE clause above: without it a backslash before a
    // wildcard would be matched as plain text.
    rows.Bind(1, BackendSocialActions::ContainsPattern(name))
        .Bind(2, static_cast<std::int64_t>(BackendSocialActions::MaxSearchResults));
    while (rows.Step()) {
        const Player player{rows.Text(0), rows.Text(1), rows.Text(2), rows.Int(3)};
        users.push_back(
            json{{"uid", player.Uid}, {"username", player.Username}, {"activeStatus", ActiveStatus(context, player)}});
    }
    return json{{"users", std::move(users)}};
}

json SendFriendRequest(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::string other = BackendText::Trim(call.Params.Text("otherUid"));
    if (other == call.Uid) {
        throw BackendRefusal("cannot_friend_self");
    }
    // Called for its refusal alone, so that no request is stored for an unknown or deleted player.
    RequirePlayer(db, other);
    if (AreFriends(db, call.Uid, other)) {
        return json{{"message", "already_friends"}};
    }
    // A repeated request is answered normally but stores no second row and sends no second notice.
    // A request in the other direction is not looked at here, so both can be pending at once.
    if (HasRequest(db, call.Uid, other)) {
        return json{{"message", "already_pending"}};
    }
    db.Prepare("INSERT INTO backend_friend_requests (from_uid, to_uid, sent_at) VALUES (?1, ?2, ?3)")
        .Bind(1, call.Uid)
        .Bind(2, other)
        .Bind(3, call.Now)
        .Run();
    // Read for the caller's name, which the notice shows to the other player.
    const Player self = RequirePlayer(db, call.Uid);
    PushAfterCommit(context, call, other,
         BackendPushFrames::InAppNotice(BackendPushFrames::FriendRequest, call.Uid, self.Username));
    return json::object();
}

json AcceptFriend(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::string other = BackendText::Trim(call.Params.Text("otherUid"));
    // The arguments are turned round on purpose: the request must have come from the other player,
    // so callers cannot accept their own.
    if (!HasRequest(db, other, call.Uid)) {
        throw BackendRefusal("no_pending_request");
    }
    // The request row does not show whether its sender still has an account.
    RequirePlayer(db, other);
    // A request either way is settled by the friendship.
    db.Prepare("DELETE FROM backend_friend_requests WHERE (from_uid = ?1 AND to_uid = ?2)"
               " OR (from_uid = ?2 AND to_uid = ?1)")
        .Bind(1, call.Uid)
        .Bind(2, other)
        .Run();
    // Stores the mirrored pair that AreFriends and FriendsOf rely on. OR IGNORE leaves rows that
    // are already there as they are.
    db.Prepare("INSERT OR IGNORE INTO backend_friends (uid, other_uid, since) VALUES (?1, ?2, ?3), (?2, ?1, ?3)")
        .Bind(1, call.Uid)
        .Bind(2, other)
        .Bind(3, call.Now)
        .Run();
    const Player self = RequirePlayer(db, call.Uid);
    PushAfterCommit(context, call, other,
         BackendPushFrames::InAppNotice(BackendPushFrames::AcceptFriendRequest, call.Uid, self.Username));
    return json::object();
}

// SQLite's changes() reports the rows touched by the latest completed INSERT, UPDATE or DELETE on
// the connection. Call it straight after the statement in question, before any other write.
std::int64_t Changes(BackendDatabase& db) {
    BackendDatabase::Statement changes = db.Prepare("SELECT changes()");
    return changes.Step() ? changes.Int(0) : 0;
}

json DeclineFriend(BackendContext& context, BackendCall& call) {
    const std::string other = BackendText::Trim(call.Params.Text("otherUid"));
    // Only a request made to the caller.
    context.Db.Prepare("DELETE FROM backend_friend_requests WHERE from_uid = ?1 AND to_uid = ?2")
        .Bind(1, other)
        .Bind(2, call.Uid)
        .Run();
    // The other player is told to refetch only when a row was really deleted. The caller gets the
    // same empty reply either way.
    if (Changes(context.Db) > 0) {
        PushAfterCommit(context, call, other, BackendPushFrames::UpdateSocial());
    }
    return json::object();
}

// Removes both mirrored rows; leaving one would keep the friendship alive for one of the two
// players.
json DeleteFriend(BackendContext& context, BackendCall& call) {
    const std::string other = BackendText::Trim(call.Params.Text("otherUid"));
    // Only a friendship the caller is part of.
    context.Db
        .Prepare("DELETE FROM backend_friends WHERE (uid = ?1 AND other_uid = ?2) OR (uid = ?2 AND other_uid = ?1)")
        .Bind(1, call.Uid)
        .Bind(2, other)
        .Run();
    if (Changes(context.Db) > 0) {
        PushAfterCommit(context, call, other, BackendPushFrames::UpdateSocial());
    }
    return json::object();
}

// Gathers the whole social state in one reply: friends and sent requests as lists of uids,
// received requests as an object from uid to the time sent, and chats keyed by conversation id.
json GetMySocial(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    json friends = json::array();
    for (const std::string& uid : BackendSocialActions::FriendsOf(db, call.Uid)) {
        friends.push_back(uid);
    }
    json otherRequest = json::object();
    // The join with the users leaves out requests from deleted accounts; the outgoing query does
    // the same for their receivers.
    BackendDatabase::Statement incoming = db.Prepare(
        "SELECT r.from_uid, r.sent_at FROM backend_friend_requests r JOIN backend_users u ON u.uid = r.from_uid"
        " WHERE r.to_uid = ?1 AND u.deleted = 0 ORDER BY r.sent_at, r.from_uid");
    incoming.Bind(1, call.Uid);
    while (incoming.Step()) {
        otherRequest[incoming.Text(0)] = incoming.Int(1);
    }
    json myRequest = json::array();
    BackendDatabase::Statement outgoing = db.Prepare(
        "SELECT r.to_uid FROM backend_friend_requests r JOIN backend_users u ON u.uid = r.to_uid"
        " WHERE r.from_uid = ?1 AND u.deleted = 0 ORDER BY r.sent_at, r.to_uid");
    outgoing.Bind(1, call.Uid);
    while (outgoing.Step()) {
        myRequest.push_back(outgoing.Text(0));
    }
    json chatSummary = json::object();
    // The CASE picks whichever participant is not the caller. The newest message is the one with
    // the highest id, and a conversation without an unread row for the caller counts 0. Unlike the
    // lists above, this query does not test whether the other player is deleted.
    BackendDatabase::Statement chats = db.Prepare(
        "SELECT c.id, CASE WHEN c.low_uid = ?1 THEN c.high_uid ELSE c.low_uid END,"
        " (SELECT content FROM backend_messages m WHERE m.conversation_id = c.id ORDER BY m.id DESC LIMIT 1),"
        " COALESCE((SELECT count FROM backend_unread n WHERE n.conversation_id = c.id AND n.uid = ?1), 0)"
        " FROM backend_conversations c WHERE c.low_uid = ?1 OR c.high_uid = ?1 ORDER BY c.id");
    chats.Bind(1, call.Uid);
    while (chats.Step()) {
        const std::string id = chats.Text(0);
        chatSummary[id] =
            json{{"id", id}, {"otherUid", chats.Text(1)}, {"message", chats.Text(2)}, {"new_message", chats.Int(3)}};
    }
    return json{{"friends", std::move(friends)},
                {"otherRequest", std::move(otherRequest)},
                {"myRequest", std::move(myRequest)},
                {"chatSummary", std::move(chatSummary)}};
}

// A conversation as the caller sees it: Other is the participant who is not calling, while Users
// holds both in their stored low, high order.
struct Conversation {
    std::string Id;
    std::string Other;
    std::vector<std::string> Users;
};

// The conversation, when the caller is one of its two participants;
// "not_a_participant" otherwise (also for an id that does not exist, so
// ids cannot be probed).
Conversation RequireParticipant(BackendDatabase& db, const std::string& id, const std::string& uid) {
    // Existence and membership are tested in one query, so both failures end in the same refusal.
    BackendDatabase::Statement row =
        db.Prepare("SELECT low_uid, high_uid FROM backend_conversations WHERE id = ?1 AND (low_uid = ?2 OR high_uid = ?2)");
    row.Bind(1, id).Bind(2, uid);
    if (!row.Step()) {
        throw BackendRefusal(NotAParticipant);
    }
    const std::string low = row.Text(0);
    const std::string high = row.Text(1);
    return {id, low == uid ? high : low, {low, high}};
}

// The message text, refused when it is missing or longer than the cap.
std::string ReadContent(const BackendParams& params) {
    // Works on the raw parameter and keeps the text as it came. An empty string is accepted, and
    // so is a message exactly as long as the cap.
    const auto member = params.Raw().find("message");
    if (member == params.Raw().end() || !member->is_string()) {
        throw BackendRefusal(BackendRefusal::BadRequest);
    }
    std::string content = member->get<std::string>();
    if (BackendSocialActions::CharacterCount(content) > BackendSocialActions::MaxMessageCharacters) {
        throw BackendRefusal("message_too_long");
    }
    return content;
}

// Appends the message, counts it unread for the other participant (unless
// it is the one that opens the conversation: the client never counts a
// "createChatMessage" push, and a refetch must show what the pushes counted)
// and pushes it to the other participant's sockets.
json Append(BackendContext& context, BackendCall& call, const Conversation& conversation, const std::string& content,
            const char* messageType) {
    BackendDatabase& db = context.Db;
    db.Prepare("INSERT INTO backend_messages (conversation_id, ts, user_id, content) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, conversation.Id)
        .Bind(2, call.Now)
        .Bind(3, call.Uid)
        .Bind(4, content)
        .Run();
    // Compared as a string_view so that the characters are compared and not the two pointers.
    const bool opensConversation = std::string_view(messageType) == BackendPushFrames::CreateChatMessage;
    // Adds to the count already there: 2 unread plus an update makes 3. The opening message adds
    // 0, which still creates the row for a new conversation.
    db.Prepare(
          "INSERT INTO backend_unread (conversation_id, uid, count) VALUES (?1, ?2, ?3)"
          " ON CONFLICT (conversation_id, uid) DO UPDATE SET count = count + excluded.count")
        .Bind(1, conversation.Id)
        .Bind(2, conversation.Other)
        .Bind(3, static_cast<std::int64_t>(opensConversation ? 0 : 1))
        .Run();
    // Only the other participant is pushed to; the caller learns of success from the reply.
    PushAfterCommit(context, call, conversation.Other,
         BackendPushFrames::ChatMessage(messageType, conversation.Id, content, call.Uid, call.Now, conversation.Users));
    return json{{"conversationId", conversation.Id}};
}

// Finds or creates the conversation of the two players, then lets Append store the message. It
// therefore also works when they have already talked.
json CreateChatMessage(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::string other = BackendText::Trim(call.Params.Text("otherUid"));
    const std::string content = ReadContent(call.Params);
    if (other == call.Uid) {
        throw BackendRefusal("cannot_message_self");
    }
    RequirePlayer(db, other);
    // Sorting the two uids gives the pair a single key: "b" writing to "a" and "a" writing to "b"
    // both look up low "a", high "b". Unsorted, the pair could end up with two conversations.
    const std::string low = std::min(call.Uid, other);
    const std::string high = std::max(call.Uid, other);
    BackendDatabase::Statement existing =
        db.Prepare("SELECT id FROM backend_conversations WHERE low_uid = ?1 AND high_uid = ?2");
    existing.Bind(1, low).Bind(2, high);
    if (existing.Step()) {
        // An existing conversation gets the update type, so this message is counted as unread like
        // one sent through syncChatMessage.
        return Append(context, call, {existing.Text(0), other, {low, high}}, content,
                      BackendPushFrames::UpdateChatMessage);
    }
    // 16 random bytes written in hex make an id of 32 characters.
    const Conversation created{Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(16)), other,
                               {low, high}};
    // The conversation row goes in before Append adds the message and unread rows that carry its
    // id.
    db.Prepare("INSERT INTO backend_conversations (id, low_uid, high_uid) VALUES (?1, ?2, ?3)")
        .Bind(1, created.Id)
        .Bind(2, low)
        .Bind(3, high)
        .Run();
    return Append(context, call, created, content, BackendPushFrames::CreateChatMessage);
}

json SyncChatMessage(BackendContext& context, BackendCall& call) {
    // Membership is settled before the message is read, so an outsider gets the same refusal
    // whatever the text is.
    const Conversation conversation = RequireParticipant(context.Db, BackendText::Trim(call.Params.Text("convoId")), call.Uid);
    const std::string content = ReadContent(call.Params);
    return Append(context, call, conversation, content, BackendPushFrames::UpdateChatMessage);
}

// Returns the full history and marks it read, so fetching a conversation has a side effect on the
// caller's unread count.
json GetConvoId(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const Conversation conversation = RequireParticipant(db, BackendText::Trim(call.Params.Text("convoId")), call.Uid);
    json messages = json::array();
    // Ordered by id and not by time, because timestamps are not unique: two messages sent in the
    // same second keep the order in which they were stored.
    BackendDatabase::Statement rows =
        db.Prepare("SELECT ts, user_id, content FROM backend_messages WHERE conversation_id = ?1 ORDER BY id");
    rows.Bind(1, conversation.Id);
    while (rows.Step()) {
        messages.push_back(json{{"timestamp", rows.Int(0)}, {"userId", rows.Text(1)}, {"content", rows.Text(2)}});
    }
    // Clears the caller's count alone; what the other participant has not read stays counted.
    db.Prepare("UPDATE backend_unread SET count = 0 WHERE conversation_id = ?1 AND uid = ?2")
        .Bind(1, conversation.Id)
        .Bind(2, call.Uid)
        .Run();
    return json{{"messages", std::move(messages)}};
}

}  // namespace

// Builds a LIKE pattern that finds the text anywhere in a name. A backslash goes before the
// wildcards and before the backslash itself, so they match literally: 50%_a becomes %50\%\_a%. The
// query has to name the backslash as its escape character.
std::string BackendSocialActions::ContainsPattern(std::string_view text) {
    std::string pattern = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    pattern.push_back('%');
    return pattern;
}

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. The two
// bytes C3 A9 count as one character: C3 is counted and A9 is not. The length cap on messages is
// measured this way, not in bytes.
std::size_t BackendSocialActions::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::string BackendSocialActions::IsoUtc(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // gmtime_r writes into the local variable and not a shared buffer, so threads do not disturb
    // each other. It returns null when the year cannot be represented, and the epoch is answered
    // instead.
    if (gmtime_r(&time, &parts) == nullptr) {
        return "1970-01-01T00:00:00Z";
    }
    // A four-digit year needs 20 characters and the terminator, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Lists the friends in uid order and leaves out those whose account is deleted.
std::vector<std::string> BackendSocialActions::FriendsOf(BackendDatabase& db, const std::string& uid) {
    std::vector<std::string> friends;
    BackendDatabase::Statement rows = db.Prepare(
        "SELECT f.other_uid FROM backend_friends f JOIN backend_users u ON u.uid = f.other_uid"
        " WHERE f.uid = ?1 AND u.deleted = 0 ORDER BY f.other_uid");
    rows.Bind(1, uid);
    while (rows.Step()) {
        friends.push_back(rows.Text(0));
    }
    return friends;
}

// Removes a player's friendships and requests in both directions and returns the uids on the other
// side. Nothing is pushed here; the result lets the caller do that.
std::vector<std::string> BackendSocialActions::DropFriendGraph(BackendDatabase& db, const std::string& uid) {
    // Collected before the deletes, which would erase the names. The set lists a player once who
    // appears both as a friend and in a request.
    std::set<std::string> touched;
    BackendDatabase::Statement friends = db.Prepare("SELECT other_uid FROM backend_friends WHERE uid = ?1");
    friends.Bind(1, uid);
    while (friends.Step()) {
        touched.insert(friends.Text(0));
    }
    // The CASE yields the other side of the request, whether the player sent or received it.
    BackendDatabase::Statement requests = db.Prepare(
        "SELECT CASE WHEN from_uid = ?1 THEN to_uid ELSE from_uid END FROM backend_friend_requests"
        " WHERE from_uid = ?1 OR to_uid = ?1");
    requests.Bind(1, uid);
    while (requests.Step()) {
        touched.insert(requests.Text(0));
    }
    db.Prepare("DELETE FROM backend_friends WHERE uid = ?1 OR other_uid = ?1").Bind(1, uid).Run();
    db.Prepare("DELETE FROM backend_friend_requests WHERE from_uid = ?1 OR to_uid = ?1").Bind(1, uid).Run();
    return {touched.begin(), touched.end()};
}

void BackendSocialActions::Register(BackendActionTable& table, BackendContext& context) {
    // The closures copy this pointer, so the context must stay alive as long as the table's
    // handlers can run.
    BackendContext* c = &context;
    table["getUser"] = {true, [c](BackendCall& call) { return GetUser(*c, call); }};
    table["findFriend"] = {true, [c](BackendCall& call) { return FindFriend(*c, call); }};
    table["sendFriendRequest"] = {true, [c](BackendCall& call) { return SendFriendRequest(*c, call); }};
    table["acceptFriend"] = {true, [c](BackendCall& call) { return AcceptFriend(*c, call); }};
    table["declineFriend"] = {true, [c](BackendCall& call) { return DeclineFriend(*c, call); }};
    table["deleteFriend"] = {true, [c](BackendCall& call) { return DeleteFriend(*c, call); }};
    table["getMySocial"] = {true, [c](BackendCall& call) { return GetMySocial(*c, call); }};
    table["getConvoId"] = {true, [c](BackendCall& call) { return GetConvoId(*c, call); }};
    table["createChatMessage"] = {true, [c](BackendCall& call) { return CreateChatMessage(*c, call); }};
    table["syncChatMessage"] = {true, [c](BackendCall& call) { return SyncChatMessage(*c, call); }};
}

}  // namespace Hobnook::DevServer
