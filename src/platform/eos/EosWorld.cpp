/*
 * Plays the part of the online services in memory: sessions send JSON requests, and answers and
 * events go back through each session's Deliver function. Handle parses a request, gives p2p.send
 * to SendPacket and the rest to Dispatch, then sends the reply if an id asked for one, and after
 * it runs the queued voice connects. Handlers refuse by throwing a Refusal, which Handle turns
 * into a result code. State holds sessions, tokens, lobbies and links under one mutex, which stays
 * held while Deliver functions run. CloseSession takes a session's users out of their lobbies and
 * links and frees its tokens.
 */
#include "platform/eos/EosWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"
#include "platform/engine/JsonDepthGate.h"
#include "platform/eos/EosTypes.h"
#include "platform/eos/LobbyRules.h"
#include "platform/eos/P2PRules.h"
#include "platform/eos/ProductUserId.h"

namespace Platform::Eos {

using nlohmann::json;

namespace {

// A request the world refuses; the code goes back as the answer's result.
struct Refusal {
    Result Code;
};

// One user's place in one lobby. RtcConnected tracks the voice room apart from the membership, so
// a member can be in the lobby with voice down.
struct Member {
    std::string Id;
    std::map<std::string, std::string> Attributes;
    bool RtcConnected = false;
    RTCAudioStatus Sending = RTCAudioStatus::Disabled;
};

// Members stay in join order because joins append at the back; RemoveMember relies on that when it
// picks the next owner. Order grows with each lobby created and gives searches a stable order,
// which the ids may not.
struct Lobby {
    std::string Id;
    std::uint64_t Order = 0;
    std::string OwnerId;
    std::string BucketId;
    LobbyPermissionLevel Permission = LobbyPermissionLevel::PublicAdvertised;
    int MaxMembers = 0;
    bool RtcEnabled = false;
    std::map<std::string, std::string> Attributes;
    std::vector<Member> Members;

    // The pointer goes into the Members vector, so adding or removing a member can leave it
    // dangling. Null means the user is not in this lobby.
    Member* FindMember(const std::string& id) {
        for (Member& member : Members) {
            if (member.Id == id) {
                return &member;
            }
        }
        return nullptr;
    }
    // Derived from the id, so it needs no storage and stays the same for the lobby's life. A lobby
    // without voice has an empty name.
    std::string RoomName() const { return RtcEnabled ? "hnrtc-" + Id : std::string(); }
};

// One direction of a P2P link: From has accepted (or asked for) a
// connection with To on Socket.
using LinkKey = std::tuple<std::string, std::string, std::string>;

// Puts the two users in a fixed order so that both ends find the same entry: PairKey("b", "a",
// "s") and PairKey("a", "b", "s") both give {a, b, s}. Established and Interrupted use this key;
// Accepted and Pending keep the direction.
LinkKey PairKey(const std::string& a, const std::string& b, const std::string& socket) {
    return a < b ? LinkKey{a, b, socket} : LinkKey{b, a, socket};
}

// The user store is given this digest in place of the device key. CreateDeviceId and Login both go
// through here and have to agree: a change to the hashing would make devices already stored
// unknown.
std::string DeviceCredential(const std::string& deviceKey) {
    const auto digest = Crypto::Sha256::Hash(Crypto::AsBytes(deviceKey));
    return Crypto::Hex::Encode(digest);
}

// The same name gives the same account each time, so a developer comes back as the same user. The
// prefix keeps the digest apart from the one DeviceCredential makes of the same text.
std::string DeveloperAccountId(const std::string& credentialName) {
    const auto digest = Crypto::Sha256::Hash(Crypto::AsBytes("developer:" + credentialName));
    return Crypto::Hex::Encode(digest).substr(0, ProductUserId::TextLength);
}

// The reference points into body, so it is good only while the request lives and is not changed.
// Missing and wrongly typed values are refused alike.
const std::string& RequireString(const json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        throw Refusal{Result::InvalidParameters};
    }
    return found->get_ref<const std::string&>();
}

// A value of the wrong type counts as absent here, where OptionalInteger refuses it. Callers can't
// tell a missing key from an empty text.
std::string OptionalString(const json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        return {};
    }
    return found->get<std::string>();
}

std::int64_t RequireInteger(const json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_number_integer()) {
        throw Refusal{Result::InvalidParameters};
    }
    return found->get<std::int64_t>();
}

// Absent: the fallback. Present, it must be an integer like any other.
std::int64_t OptionalInteger(const json& body, const char* key, std::int64_t fallback) {
    return body.contains(key) ? RequireInteger(body, key) : fallback;
}

bool OptionalBool(const json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_boolean() && found->get<bool>();
}

// Missing or non-text gives InvalidParameters, and text that is no user id gives InvalidUser. The
// parsed id's own text is returned, not the raw input, so map lookups compare one form.
std::string RequireUserId(const json& body, const char* key) {
    const std::string& text = RequireString(body, key);
    const ProductUserId id = ProductUserId::FromString(text);
    if (!id.IsValid()) {
        throw Refusal{Result::InvalidUser};
    }
    return id.ToString();
}

json AttributesToJson(const std::map<std::string, std::string>& attributes) {
    json object = json::object();
    for (const auto& [key, value] : attributes) {
        object[key] = value;
    }
    return object;
}

// Each lobby event and search hit carries this whole snapshot, not a difference, so a receiver can
// replace what it had. The voice state of the members is left out, as it travels in the rtc
// events.
json LobbyToJson(const Lobby& lobby) {
    json members = json::array();
    for (const Member& member : lobby.Members) {
        members.push_back({{"id", member.Id}, {"attributes", AttributesToJson(member.Attributes)}});
    }
    return {{"id", lobby.Id},
            {"owner", lobby.OwnerId},
            {"bucket", lobby.BucketId},
            {"permission", static_cast<int>(lobby.Permission)},
            {"maxMembers", lobby.MaxMembers},
            {"rtc", lobby.RtcEnabled},
            {"roomName", lobby.RoomName()},
            {"attributes", AttributesToJson(lobby.Attributes)},
            {"members", members}};
}

json StatusNotice(const std::string& target, LobbyMemberStatus status) {
    return {{"kind", "status"}, {"target", target}, {"status", static_cast<int>(status)}};
}

// The range is checked before the cast, since an enum would accept any integer. InviteOnly has to
// stay the highest level for this bound to hold.
LobbyPermissionLevel ParsePermission(std::int64_t value) {
    if (value < 0 || value > static_cast<int>(LobbyPermissionLevel::InviteOnly)) {
        throw Refusal{Result::InvalidParameters};
    }
    return static_cast<LobbyPermissionLevel>(value);
}

// Reads {"key": "text", ...} into checked attribute changes.
std::map<std::string, std::string> ReadAttributeSet(const json& body, const char* key) {
    // An absent object means no changes, while one bad key or value refuses the whole set, so the
    // caller never applies half of it.
    std::map<std::string, std::string> values;
    const auto found = body.find(key);
    if (found == body.end()) {
        return values;
    }
    if (!found->is_object()) {
        throw Refusal{Result::InvalidParameters};
    }
    for (const auto& [name, value] : found->items()) {
        if (!LobbyRules::IsValidAttributeKey(name) || !value.is_string() ||
            !LobbyRules::IsValidAttributeValue(value.get_ref<const std::string&>())) {
            throw Refusal{Result::InvalidParameters};
        }
        values[name] = value.get<std::string>();
    }
    return values;
}

// Reads the keys to remove, with an absent list meaning none. A key listed twice does no harm, as
// the second erase finds nothing.
std::vector<std::string> ReadKeyList(const json& body, const char* key) {
    std::vector<std::string> keys;
    const auto found = body.find(key);
    if (found == body.end()) {
        return keys;
    }
    if (!found->is_array()) {
        throw Refusal{Result::InvalidParameters};
    }
    for (const json& item : *found) {
        if (!item.is_string() || !LobbyRules::IsValidAttributeKey(item.get_ref<const std::string&>())) {
            throw Refusal{Result::InvalidParameters};
        }
        keys.push_back(item.get<std::string>());
    }
    return keys;
}

// Applies removals then sets to a copy; refuses a result above the limit.
std::map<std::string, std::string> ApplyAttributeChanges(std::map<std::string, std::string> attributes,
                                                         const std::vector<std::string>& removals,
                                                         const std::map<std::string, std::string>& sets) {
    // Removals go first, so a key that is both removed and set ends up set. The limit is checked
    // on the end result alone: a lobby with the maximum number of attributes can swap one for
    // another in a single update.
    for (const std::string& key : removals) {
        attributes.erase(key);
    }
    for (const auto& [key, value] : sets) {
        attributes[key] = value;
    }
    if (static_cast<int>(attributes.size()) > LobbyRules::MaxAttributes) {
        throw Refusal{Result::LimitExceeded};
    }
    return attributes;
}

}  // namespace

struct EosWorld::State {
    struct Session {
        // Set to null by CloseSession before its clean-up starts, which SendToSession takes as a
        // closed door.
        Deliver Send;
        std::set<std::string> Users;
        // Tokens this session was given; they end with it, or every login
        // would hold one for as long as the server runs.
        std::set<std::string> IssuedTokens;
    };
    // What CreateUser needs to finish a login that found no user: the credential that was proved,
    // and the name to store with the new user.
    struct PendingUser {
        std::string Credential;
        std::string DisplayName;
    };
    struct PendingPacket {
        // The finished event, already written from the receiver's side, so a flush only has to
        // send it.
        json Packet;
        // The cost charged when the packet was queued. It is stored so that exactly the same
        // amount is given back later.
        std::size_t Bytes = 0;
        std::int64_t QueuedAt = 0;
    };

    State(IUserStore& userStore, IdSource ids, Clock clock)
        : Users(userStore), NewId(std::move(ids)), Now(std::move(clock)) {}

    IUserStore& Users;
    IdSource NewId;
    Clock Now;
    // Starts at 1 and only grows, which leaves 0 free for SessionOf to mean no session.
    SessionId NextSession = 1;
    std::uint64_t NextLobbyOrder = 1;
    std::map<SessionId, Session> Sessions;
    // The other side of Session::Users: a user is bound to one session at a time. BindUser and
    // UserOffline change it, and it has to agree with the sets in Sessions.
    std::map<std::string, SessionId> UserSessions;
    // From a token to the login waiting for its user. An entry goes when CreateUser uses it or
    // when the session it was given to closes.
    std::map<std::string, PendingUser> ContinuanceTokens;
    // From a token to the account id behind it. A login reads the entry without using it up, so
    // the token works again until its session closes.
    std::map<std::string, std::string> AccessTokens;
    std::map<std::string, Lobby> Lobbies;
    // Holds a link for each direction that was accepted. A connection needs both directions here
    // before its pair enters Established.
    std::set<LinkKey> Accepted;
    std::set<LinkKey> Established;
    // Pairs that are established but down for now. They stay in Established meanwhile, and
    // SendPacket checks both sets.
    std::set<LinkKey> Interrupted;
    // Keyed by sender, receiver and socket, in that order; the byte accounting reads the sender
    // back from the first part of the key.
    std::map<LinkKey, std::deque<PendingPacket>> Pending;
    // Bytes of the pending packets, by sending user.
    std::map<std::string, std::size_t> PendingBytesOf;
    // Work that must follow the answer of the request being handled.
    std::vector<std::function<void()>> AfterReply;

    // --- delivery ---------------------------------------------------------

    void SendToSession(SessionId session, const json& message) {
        // A session that is unknown or already closing gets nothing, without an error, so senders
        // need not check who is still there.
        const auto found = Sessions.find(session);
        if (found != Sessions.end() && found->second.Send) {
            found->second.Send(message.dump());
        }
    }

    void SendToUser(const std::string& user, json message) {
        const auto found = UserSessions.find(user);
        if (found == UserSessions.end()) {
            return;
        }
        // One session may hold several users, so the message has to name the one it is for. This
        // is why the message is taken by value.
        message["localUserId"] = user;
        SendToSession(found->second, message);
    }

    void SendLobbyChange(const std::string& user, const Lobby* lobby, const std::string& lobbyId,
                         const json& notices) {
        // A null lobby tells the user that it is no longer in it; leaving, being kicked and a
        // destroyed lobby all use this. The id is passed separately because it must be known in
        // that case too.
        SendToUser(user, {{"event", "lobby.changed"},
                          {"lobbyId", lobbyId},
                          {"lobby", lobby != nullptr ? LobbyToJson(*lobby) : json(nullptr)},
                          {"notices", notices}});
    }

    void BroadcastLobby(const Lobby& lobby, const json& notices, const std::string& except = {}) {
        for (const Member& member : lobby.Members) {
            if (member.Id != except) {
                SendLobbyChange(member.Id, &lobby, lobby.Id, notices);
            }
        }
    }

    // --- guards -----------------------------------------------------------

    std::string RequireLocalUser(SessionId session, const json& body) {
        const std::string user = RequireUserId(body, "localUserId");
        const auto found = UserSessions.find(user);
        // The user has to be bound to the asking session. After a login elsewhere moved the user,
        // requests from the old session fail here.
        if (found == UserSessions.end() || found->second != session) {
            throw Refusal{Result::InvalidUser};
        }
        return user;
    }

    // The reference stays good while other lobbies come and go, as map entries don't move, but not
    // after this lobby is erased. Handlers that may erase it copy the id first.
    Lobby& RequireLobby(const json& body) {
        const std::string& id = RequireString(body, "lobbyId");
        const auto found = Lobbies.find(id);
        if (found == Lobbies.end()) {
            throw Refusal{Result::NotFound};
        }
        return found->second;
    }

    static Member& RequireMember(Lobby& lobby, const std::string& user) {
        Member* member = lobby.FindMember(user);
        if (member == nullptr) {
            throw Refusal{Result::NotFound};
        }
        return *member;
    }

    // Handlers call RequireMember before this, so an outsider gets NotFound and only a member who
    // doesn't own the lobby gets LobbyNotOwner.
    static void RequireOwner(const Lobby& lobby, const std::string& user) {
        if (lobby.OwnerId != user) {
            throw Refusal{Result::LobbyNotOwner};
        }
    }

    static std::string RequireSocket(const json& body) {
        const std::string& name = RequireString(body, "socket");
        if (!P2PRules::IsValidSocketName(name)) {
            throw Refusal{Result::InvalidParameters};
        }
        return name;
    }

    // --- users ------------------------------------------------------------

    // Only an open session takes a user: a closed one would otherwise come
    // back as an entry nothing ever closes, its user online for good.
    void BindUser(SessionId session, const std::string& user) {
        // Looked up before anything changes, so a closed session throws with both maps as they
        // were.
        Session& open = RequireOpen(session);
        const auto previous = UserSessions.find(user);
        // A login on a second session takes the user over. Without the erase below, closing the
        // first session would put the user offline although it is now in use on the second.
        if (previous != UserSessions.end() && previous->second != session) {
            const auto held = Sessions.find(previous->second);
            if (held != Sessions.end()) {
                held->second.Users.erase(user);
            }
        }
        UserSessions[user] = session;
        open.Users.insert(user);
    }

    // Proves a credential, then looks for its user. A known one is bound to the session. An
    // unknown one is no refusal: the answer carries InvalidUser and a continuance token for
    // CreateUser. A new device therefore sees NotFound, creates its device id, logs in again for
    // the token, and then creates the user.
    json Login(SessionId session, const json& body) {
        const std::string& type = RequireString(body, "credentialType");
        std::string credential;
        if (type == "device") {
            const std::string& deviceKey = RequireString(body, "deviceKey");
            const std::string hash = DeviceCredential(deviceKey);
            if (!Users.HasDevice(hash)) {
                throw Refusal{Result::NotFound};
            }
            // The prefix keeps device hashes and epic accounts in separate ranges, so equal texts
            // of the two kinds can't lead to the same user.
            credential = "device:" + hash;
        } else if (type == "epic") {
            const auto account = AccessTokens.find(RequireString(body, "token"));
            if (account == AccessTokens.end()) {
                throw Refusal{Result::InvalidAuth};
            }
            credential = "epic:" + account->second;
        } else {
            throw Refusal{Result::NotImplemented};
        }
        const std::optional<std::string> user = Users.FindUser(credential);
        if (!user) {
            const std::string token = NewId() + NewId();
            // Runs before the token is stored, so a closed session throws and leaves no token
            // without an owner.
            RequireOpen(session).IssuedTokens.insert(token);
            ContinuanceTokens[token] = {credential, OptionalString(body, "displayName")};
            return {{"result", ToString(Result::InvalidUser)}, {"continuanceToken", token}};
        }
        BindUser(session, *user);
        return {{"localUserId", *user}};
    }

    // Only records the device; no user exists yet and nothing is bound to a session. A key already
    // known gives DuplicateNotAllowed, after which a login can go ahead.
    json CreateDeviceId(const json& body) {
        const std::string& deviceKey = RequireString(body, "deviceKey");
        if (deviceKey.empty()) {
            throw Refusal{Result::InvalidParameters};
        }
        if (!Users.AddDevice(DeviceCredential(deviceKey))) {
            throw Refusal{Result::DuplicateNotAllowed};
        }
        return json::object();
    }

    json CreateUser(SessionId session, const json& body) {
        (void)RequireOpen(session);
        const auto pending = ContinuanceTokens.find(RequireString(body, "continuanceToken"));
        if (pending == ContinuanceTokens.end()) {
            throw Refusal{Result::InvalidParameters};
        }
        // Copied because the entry is erased before the credential is used.
        const PendingUser user = pending->second;
        // Has to come before the erase, as the token text passed on is the key of that entry.
        ForgetToken(pending->first);
        ContinuanceTokens.erase(pending);
        const std::string id = NewId();
        // The token is already spent here, so if the store refuses the user, the client has to log
        // in again for a new one.
        if (!Users.AddUser(user.Credential, id, user.DisplayName)) {
            throw Refusal{Result::DuplicateNotAllowed};
        }
        BindUser(session, id);
        return {{"localUserId", id}};
    }

    json AuthLogin(SessionId session, const json& body) {
        if (RequireString(body, "type") != "developer") {
            throw Refusal{Result::NotImplemented};
        }
        const std::string& name = RequireString(body, "token");
        // The name's length is held to the same limit as a bucket id.
        if (name.empty() || name.size() > LobbyRules::MaxBucketLength) {
            throw Refusal{Result::InvalidCredentials};
        }
        const std::string account = DeveloperAccountId(name);
        // Taken before the token is made, so a closed session throws with nothing added to
        // AccessTokens.
        Session& issuing = RequireOpen(session);
        const std::string token = NewId() + NewId();
        AccessTokens[token] = account;
        issuing.IssuedTokens.insert(token);
        return {{"accountId", account}, {"accessToken", token}};
    }

    // A token goes with the session it was given to; a session that has
    // closed (or never opened) is given none, or nothing would free it.
    Session& RequireOpen(SessionId session) {
        const auto found = Sessions.find(session);
        if (found == Sessions.end()) {
            throw Refusal{Result::InvalidState};
        }
        return found->second;
    }

    // A continuance token used up: its session no longer needs to free it.
    void ForgetToken(const std::string& token) {
        // All sessions are searched, because CreateUser doesn't ask that the token was given to
        // the session now using it.
        for (auto& [id, open] : Sessions) {
            (void)id;
            open.IssuedTokens.erase(token);
        }
    }

    void FreeTokensOf(const Session& closing) {
        // The set doesn't say which kind a token is. Erasing a key that isn't there does nothing,
        // so both maps are simply tried.
        for (const std::string& token : closing.IssuedTokens) {
            AccessTokens.erase(token);
            ContinuanceTokens.erase(token);
        }
    }

    // --- lobbies ----------------------------------------------------------

    void ConnectRtc(Lobby& lobby, Member& joining) {
        // Asking twice is harmless: rtc.join from a member already connected succeeds and sends no
        // events.
        if (!lobby.RtcEnabled || joining.RtcConnected) {
            return;
        }
        joining.RtcConnected = true;
        SendToUser(joining.Id, {{"event", "rtc.connection"},
                                {"lobbyId", lobby.Id},
                                {"connected", true},
                                {"reason", ToString(Result::Success)}});
        // Both sides are told, each about the other. If A and B are connected and C joins, A and B
        // each hear of C, and C hears of A and of B: four notices, after C's own connection event.
        for (const Member& other : lobby.Members) {
            if (other.Id == joining.Id || !other.RtcConnected) {
                continue;
            }
            SendParticipant(other.Id, lobby, joining.Id, RTCParticipantStatus::Joined);
            SendParticipant(joining.Id, lobby, other.Id, RTCParticipantStatus::Joined);
        }
    }

    void DisconnectRtc(Lobby& lobby, Member& leaving, Result reason) {
        if (!leaving.RtcConnected) {
            return;
        }
        // Cleared before the others are told, and the early return above rests on it: a second
        // disconnect sends nothing.
        leaving.RtcConnected = false;
        // A member that comes back starts with sending off and has to turn it on again.
        leaving.Sending = RTCAudioStatus::Disabled;
        SendToUser(leaving.Id, {{"event", "rtc.connection"},
                                {"lobbyId", lobby.Id},
                                {"connected", false},
                                {"reason", ToString(reason)}});
        // The one leaving gets the connection event with the reason, and the others only learn
        // that the participant left, without the reason.
        for (const Member& other : lobby.Members) {
            if (other.Id != leaving.Id && other.RtcConnected) {
                SendParticipant(other.Id, lobby, leaving.Id, RTCParticipantStatus::Left);
            }
        }
    }

    void SendParticipant(const std::string& to, const Lobby& lobby, const std::string& participant,
                         RTCParticipantStatus status) {
        SendToUser(to, {{"event", "rtc.participant"},
                        {"roomName", lobby.RoomName()},
                        {"participantId", participant},
                        {"status", static_cast<int>(status)}});
    }

    // The sending status comes from the member and speaking from the caller, so one event serves
    // both the mute switch and SetSpeaking. The member itself is not told.
    void SendAudio(const Lobby& lobby, const Member& from, bool speaking) {
        for (const Member& other : lobby.Members) {
            if (other.Id != from.Id && other.RtcConnected) {
                SendToUser(other.Id, {{"event", "rtc.audio"},
                                      {"roomName", lobby.RoomName()},
                                      {"participantId", from.Id},
                                      {"speaking", speaking},
                                      {"audioStatus", static_cast<int>(from.Sending)}});
            }
        }
    }

    // The member of a voice-enabled lobby, or null.
    std::pair<Lobby*, Member*> FindVoiceMember(const std::string& lobbyId, const std::string& user) {
        const auto found = Lobbies.find(lobbyId);
        if (found == Lobbies.end() || !found->second.RtcEnabled) {
            return {nullptr, nullptr};
        }
        // The second part may be null while the first is not, when the lobby has voice but the
        // user isn't in it. Callers test the member, which covers both cases.
        return {&found->second, found->second.FindMember(user)};
    }

    json CreateLobby(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        const std::int64_t maxMembers = RequireInteger(body, "maxMembers");
        const std::string& bucket = RequireString(body, "bucketId");
        // The range is checked on the 64-bit value before the cast: 4294967297 would become 1 as
        // an int and pass the rules below.
        if (maxMembers < 0 || maxMembers > LobbyRules::MaxMembers ||
            !LobbyRules::IsValidMaxMembers(static_cast<int>(maxMembers)) ||
            !LobbyRules::IsValidBucketId(bucket)) {
            throw Refusal{Result::InvalidParameters};
        }
        Lobby lobby;
        lobby.Id = NewId();
        lobby.Order = NextLobbyOrder++;
        lobby.OwnerId = user;
        lobby.BucketId = bucket;
        // A bad permission throws here, while the lobby is still a local, so nothing has been
        // stored or sent.
        lobby.Permission = ParsePermission(OptionalInteger(body, "permission", 0));
        lobby.MaxMembers = static_cast<int>(maxMembers);
        lobby.RtcEnabled = OptionalBool(body, "rtc");
        lobby.Members.push_back(Member{user, {}, false, RTCAudioStatus::Disabled});
        // The returned entry is used from here on, as the local has been moved from. It stays in
        // place in the map when other lobbies are added.
        Lobby& stored = Lobbies.emplace(lobby.Id, std::move(lobby)).first->second;
        // Sent while the request is being handled, so the creator's event goes out before the
        // reply with the lobby id.
        SendLobbyChange(user, &stored, stored.Id, json::array());
        ConnectRtcAfterReply(stored.Id, user);
        return {{"lobbyId", stored.Id}};
    }

    // The voice room connects once the create or join has been answered.
    void ConnectRtcAfterReply(const std::string& lobbyId, const std::string& user) {
        // Keeps the ids and not pointers, and looks both up again when it runs. A lobby or member
        // that is gone by then ends the work quietly.
        AfterReply.push_back([this, lobbyId, user] {
            const auto lobby = Lobbies.find(lobbyId);
            if (lobby == Lobbies.end()) {
                return;
            }
            Member* member = lobby->second.FindMember(user);
            if (member != nullptr) {
                ConnectRtc(lobby->second, *member);
            }
        });
    }

    // All parameters have to match. The bucket has a reserved key and is compared with the lobby's
    // own field; other keys must exist among the lobby's attributes with exactly the given text.
    bool Matches(const Lobby& lobby, const json& parameters) const {
        for (const json& parameter : parameters) {
            const std::string key = OptionalString(parameter, "key");
            const std::string value = OptionalString(parameter, "value");
            if (key == LobbyRules::BucketSearchKey) {
                if (lobby.BucketId != value) {
                    return false;
                }
                continue;
            }
            const auto found = lobby.Attributes.find(key);
            if (found == lobby.Attributes.end() || found->second != value) {
                return false;
            }
        }
        return true;
    }

    // Works in two ways: a lobby id gives that one lobby, and otherwise the parameters filter the
    // public lobbies. Finding nothing is refused with NotFound and not answered with an empty
    // list.
    json Search(SessionId session, const json& body) {
        RequireLocalUser(session, body);
        const std::int64_t maxResults = RequireInteger(body, "maxResults");
        if (maxResults < 0 || maxResults > LobbyRules::MaxSearchResults ||
            !LobbyRules::IsValidSearchResultCount(static_cast<int>(maxResults))) {
            throw Refusal{Result::InvalidParameters};
        }
        std::vector<const Lobby*> found;
        const std::string lobbyId = OptionalString(body, "lobbyId");
        // A given id wins over parameters sent with it. The permission and the free places are not
        // looked at, so a full or unadvertised lobby is still found.
        if (!lobbyId.empty()) {
            const auto lobby = Lobbies.find(lobbyId);
            if (lobby != Lobbies.end()) {
                found.push_back(&lobby->second);
            }
        } else {
            const json parameters = body.value("parameters", json::array());
            // A search without conditions is refused, so it can't be used to list all lobbies.
            if (!parameters.is_array() || parameters.empty()) {
                throw Refusal{Result::InvalidParameters};
            }
            for (const auto& [id, lobby] : Lobbies) {
                const bool hasRoom = static_cast<int>(lobby.Members.size()) < lobby.MaxMembers;
                if (lobby.Permission == LobbyPermissionLevel::PublicAdvertised && hasRoom &&
                    Matches(lobby, parameters)) {
                    found.push_back(&lobby);
                }
            }
            // The map runs by id, which says nothing about age with random ids. Sorting by Order
            // puts the oldest first, and since the cut to maxResults comes later, the oldest are
            // the ones kept.
            std::sort(found.begin(), found.end(),
                      [](const Lobby* a, const Lobby* b) { return a->Order < b->Order; });
        }
        if (found.empty()) {
            throw Refusal{Result::NotFound};
        }
        json lobbies = json::array();
        for (const Lobby* lobby : found) {
            if (static_cast<std::int64_t>(lobbies.size()) >= maxResults) {
                break;
            }
            lobbies.push_back(LobbyToJson(*lobby));
        }
        return {{"lobbies", lobbies}};
    }

    json Join(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        // Comes before the check for room, so a member of a full lobby is told DuplicateNotAllowed
        // and not that there are too many players. It also keeps a user from being in Members
        // twice.
        if (lobby.FindMember(user) != nullptr) {
            throw Refusal{Result::DuplicateNotAllowed};
        }
        if (static_cast<int>(lobby.Members.size()) >= lobby.MaxMembers) {
            throw Refusal{Result::LobbyTooManyPlayers};
        }
        lobby.Members.push_back(Member{user, {}, false, RTCAudioStatus::Disabled});
        // The others get the snapshot with a Joined notice. The new member is left out and gets
        // the same snapshot with no notices, since it already knows that it joined.
        BroadcastLobby(lobby, json::array({StatusNotice(user, LobbyMemberStatus::Joined)}), user);
        SendLobbyChange(user, &lobby, lobby.Id, json::array());
        ConnectRtcAfterReply(lobby.Id, user);
        return {{"lobbyId", lobby.Id}};
    }

    // Takes the member out; promotes the first remaining member when the
    // owner went, and removes a lobby that is left empty.
    void RemoveMember(Lobby& lobby, const std::string& user, LobbyMemberStatus status, Result rtcReason) {
        // Voice goes first, while the member is still in the list: DisconnectRtc needs its entry,
        // and the others hear that the participant left before the lobby change arrives.
        DisconnectRtc(lobby, RequireMember(lobby, user), rtcReason);
        std::erase_if(lobby.Members, [&](const Member& member) { return member.Id == user; });
        // Copied because the lobby may be erased below while the id is still in use.
        const std::string lobbyId = lobby.Id;
        // A kicked user is told why its lobby is gone. One that left gets the null lobby with no
        // notice.
        if (status == LobbyMemberStatus::Kicked) {
            SendLobbyChange(user, nullptr, lobbyId, json::array({StatusNotice(user, status)}));
        } else {
            SendLobbyChange(user, nullptr, lobbyId, json::array());
        }
        // Erasing destroys the lobby the reference points to, so nothing may touch it after this
        // and the method returns at once.
        if (lobby.Members.empty()) {
            Lobbies.erase(lobbyId);
            return;
        }
        json notices = json::array({StatusNotice(user, status)});
        // The front is the member who has been in longest. With members A, B and C and A leaving
        // as owner, B takes over, and both hear of the departure and the promotion in one event.
        if (lobby.OwnerId == user) {
            lobby.OwnerId = lobby.Members.front().Id;
            notices.push_back(StatusNotice(lobby.OwnerId, LobbyMemberStatus::Promoted));
        }
        BroadcastLobby(lobby, notices);
    }

    json Leave(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        RequireMember(lobby, user);
        // Copied for the reply, as the lobby is gone after RemoveMember when this was its last
        // member.
        const std::string lobbyId = lobby.Id;
        RemoveMember(lobby, user, LobbyMemberStatus::Left, Result::Success);
        return {{"lobbyId", lobbyId}};
    }

    json Destroy(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        RequireMember(lobby, user);
        RequireOwner(lobby, user);
        const std::string lobbyId = lobby.Id;
        // A pass of its own, finished before the lobby events go out. Each disconnect tells those
        // still connected: with A, B and C, A's reaches B and C, B's reaches C, and C's reaches
        // nobody.
        for (Member& member : lobby.Members) {
            DisconnectRtc(lobby, member, Result::NotFound);
        }
        for (const Member& member : lobby.Members) {
            // The one who asked gets no Closed notice, as its own request did it; the others are
            // told.
            const json notices = member.Id == user
                                     ? json::array()
                                     : json::array({StatusNotice(member.Id, LobbyMemberStatus::Closed)});
            SendLobbyChange(member.Id, nullptr, lobbyId, notices);
        }
        Lobbies.erase(lobbyId);
        return {{"lobbyId", lobbyId}};
    }

    json Kick(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        RequireMember(lobby, user);
        RequireOwner(lobby, user);
        const std::string target = RequireUserId(body, "targetUserId");
        // An owner who wants to go has to leave, which also passes the ownership on.
        if (target == user) {
            throw Refusal{Result::InvalidParameters};
        }
        RequireMember(lobby, target);
        const std::string lobbyId = lobby.Id;
        RemoveMember(lobby, target, LobbyMemberStatus::Kicked, Result::NotFound);
        return {{"lobbyId", lobbyId}};
    }

    json Promote(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        RequireMember(lobby, user);
        RequireOwner(lobby, user);
        const std::string target = RequireUserId(body, "targetUserId");
        RequireMember(lobby, target);
        // Promoting the present owner succeeds without an event, since nothing changed.
        if (target != user) {
            lobby.OwnerId = target;
            BroadcastLobby(lobby, json::array({StatusNotice(target, LobbyMemberStatus::Promoted)}));
        }
        return {{"lobbyId", lobby.Id}};
    }

    json Update(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        Member& member = RequireMember(lobby, user);

        // A changed room needs the owner, while members may change their own attributes. The
        // request is sorted into these two parts first, so a plain member whose request touches
        // both is refused as a whole.
        const auto roomSets = ReadAttributeSet(body, "set");
        const auto roomRemovals = ReadKeyList(body, "remove");
        const auto memberSets = ReadAttributeSet(body, "memberSet");
        const auto memberRemovals = ReadKeyList(body, "memberRemove");
        // What counts is that a field is there, not that its value differs: sending the present
        // permission again still needs the owner and still notifies the members.
        const bool changesRoom = !roomSets.empty() || !roomRemovals.empty() || body.contains("permission") ||
                                 body.contains("maxMembers") || body.contains("bucketId");
        const bool changesMember = !memberSets.empty() || !memberRemovals.empty();
        if (changesRoom) {
            RequireOwner(lobby, user);
        }

        // Everything is checked before anything changes, so a refused
        // update leaves the lobby as it was.
        Lobby changed = lobby;
        changed.Attributes = ApplyAttributeChanges(lobby.Attributes, roomRemovals, roomSets);
        // Found again inside the copy. The member reference above belongs to the stored lobby, and
        // writing through it would change that lobby before the checks are done.
        Member& changedMember = *changed.FindMember(user);
        changedMember.Attributes = ApplyAttributeChanges(member.Attributes, memberRemovals, memberSets);
        if (body.contains("permission")) {
            changed.Permission = ParsePermission(RequireInteger(body, "permission"));
        }
        if (body.contains("maxMembers")) {
            const std::int64_t maxMembers = RequireInteger(body, "maxMembers");
            // The present member count goes into the rule, so the new maximum is judged against
            // who is already in.
            if (maxMembers < 0 || maxMembers > LobbyRules::MaxMembers ||
                !LobbyRules::CanSetMaxMembers(static_cast<int>(maxMembers),
                                              static_cast<int>(lobby.Members.size()))) {
                throw Refusal{Result::InvalidParameters};
            }
            changed.MaxMembers = static_cast<int>(maxMembers);
        }
        if (body.contains("bucketId")) {
            const std::string& bucket = RequireString(body, "bucketId");
            if (!LobbyRules::IsValidBucketId(bucket)) {
                throw Refusal{Result::InvalidParameters};
            }
            changed.BucketId = bucket;
        }
        // From here the earlier member reference must not be used, as the assignment replaces the
        // Members it pointed into.
        lobby = std::move(changed);

        // Both kinds of change go out in one event with one snapshot, so no receiver sees a
        // half-applied update. A request that asks for no change succeeds silently.
        json notices = json::array();
        if (changesRoom) {
            notices.push_back({{"kind", "update"}});
        }
        if (changesMember) {
            notices.push_back({{"kind", "memberUpdate"}, {"target", user}});
        }
        if (!notices.empty()) {
            BroadcastLobby(lobby, notices);
        }
        return {{"lobbyId", lobby.Id}};
    }

    // --- voice rooms --------------------------------------------------------

    json RtcJoin(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        Member& member = RequireMember(lobby, user);
        if (!lobby.RtcEnabled) {
            throw Refusal{Result::InvalidState};
        }
        ConnectRtc(lobby, member);
        return json::object();
    }

    json RtcLeave(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        Member& member = RequireMember(lobby, user);
        // Leaving a room one is not in is refused, unlike joining twice, which succeeds.
        if (!member.RtcConnected) {
            throw Refusal{Result::InvalidState};
        }
        DisconnectRtc(lobby, member, Result::Success);
        return json::object();
    }

    json RtcSending(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        Member& member = RequireMember(lobby, user);
        if (!member.RtcConnected) {
            throw Refusal{Result::InvalidState};
        }
        const std::int64_t status = RequireInteger(body, "audioStatus");
        // Of the five statuses, a member may choose only on and off; the others are refused as
        // parameters.
        if (status != static_cast<int>(RTCAudioStatus::Enabled) &&
            status != static_cast<int>(RTCAudioStatus::Disabled)) {
            throw Refusal{Result::InvalidParameters};
        }
        member.Sending = static_cast<RTCAudioStatus>(status);
        // A change of the switch is reported with speaking false, whatever was reported before.
        SendAudio(lobby, member, false);
        return json::object();
    }

    // What a participant hears is the participant's own choice; the room
    // only checks that the choice is about a room the user is in.
    json RtcReceiving(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        Lobby& lobby = RequireLobby(body);
        const Member& member = RequireMember(lobby, user);
        if (!member.RtcConnected) {
            throw Refusal{Result::InvalidState};
        }
        const auto enabled = body.find("audioEnabled");
        if (enabled == body.end() || !enabled->is_boolean()) {
            throw Refusal{Result::InvalidParameters};
        }
        // The participant is optional. When given, only its form is checked, not whether that user
        // is in the room.
        if (body.contains("participantId")) {
            RequireUserId(body, "participantId");
        }
        return json::object();
    }

    // --- P2P ----------------------------------------------------------------

    void SendLinkEvent(const std::string& to, const std::string& remote, const std::string& socket,
                       const char* event, json extra = json::object()) {
        // The remote is named from the receiver's side: in what goes to A about B, the remote is
        // B. Extra fields come in first and these three are set over them.
        extra["event"] = event;
        extra["remoteUserId"] = remote;
        extra["socket"] = socket;
        SendToUser(to, std::move(extra));
    }

    void FlushPending(const std::string& from, const std::string& to, const std::string& socket) {
        const auto pending = Pending.find(LinkKey{from, to, socket});
        if (pending == Pending.end()) {
            return;
        }
        // Sent in the order they were queued. The packets are moved out, yet ErasePending can
        // still give back their cost, because Bytes is kept outside the JSON.
        for (PendingPacket& packet : pending->second) {
            SendToUser(to, std::move(packet.Packet));
        }
        ErasePending(pending);
    }

    // --- relay bounds -----------------------------------------------------

    void ForgetPendingBytes(const std::string& from, std::size_t bytes) {
        const auto found = PendingBytesOf.find(from);
        if (found == PendingBytesOf.end()) {
            return;
        }
        // The amount is capped at what is held, because the unsigned count would wrap to a huge
        // number below zero. Users with nothing waiting have no entry.
        found->second -= std::min(found->second, bytes);
        if (found->second == 0) {
            PendingBytesOf.erase(found);
        }
    }

    // Gives the bytes back to the sender before the queue goes, so PendingBytesOf keeps matching
    // what is really waiting. Erasing from Pending directly would leave the sender charged for
    // good.
    void ErasePending(std::map<LinkKey, std::deque<PendingPacket>>::iterator pending) {
        std::size_t bytes = 0;
        for (const PendingPacket& packet : pending->second) {
            bytes += packet.Bytes;
        }
        ForgetPendingBytes(std::get<0>(pending->first), bytes);
        Pending.erase(pending);
    }

    void ErasePending(const LinkKey& key) {
        const auto pending = Pending.find(key);
        if (pending != Pending.end()) {
            ErasePending(pending);
        }
    }

    // Packets that waited too long for a remote that never accepted go.
    void ExpirePending() {
        const std::int64_t oldest = Now() - P2PRules::PendingPacketLifetimeMs;
        for (auto it = Pending.begin(); it != Pending.end();) {
            std::deque<PendingPacket>& queue = it->second;
            // The queue is in arrival order, so the loop can stop at the first packet young
            // enough. With a lifetime of 1000 and the clock at 5000, a packet queued at 4000 goes
            // and one queued at 4001 stays.
            while (!queue.empty() && queue.front().QueuedAt <= oldest) {
                ForgetPendingBytes(std::get<0>(it->first), queue.front().Bytes);
                queue.pop_front();
            }
            it = queue.empty() ? Pending.erase(it) : std::next(it);
        }
    }

    // The session of the user, or 0.
    SessionId SessionOf(const std::string& user) const {
        const auto found = UserSessions.find(user);
        return found == UserSessions.end() ? 0 : found->second;
    }

    std::size_t LinkCountOfSession(SessionId session) const {
        const auto found = Sessions.find(session);
        if (found == Sessions.end()) {
            return 0;
        }
        std::size_t count = 0;
        // Counts the links accepted by the session's users, not those that others opened towards
        // them. Each set lookup adds 0 or 1.
        for (const auto& [from, to, name] : Accepted) {
            count += found->second.Users.count(from);
        }
        return count;
    }

    std::size_t PendingBytesOfSession(SessionId session) const {
        const auto found = Sessions.find(session);
        if (found == Sessions.end()) {
            return 0;
        }
        std::size_t bytes = 0;
        // Added up over the users, so a session can't gain more room by logging in several of
        // them.
        for (const std::string& user : found->second.Users) {
            const auto held = PendingBytesOf.find(user);
            bytes += held == PendingBytesOf.end() ? 0 : held->second;
        }
        return bytes;
    }

    // The local user asks for (or accepts) a connection with the remote; a
    // new link beyond its session's bound is refused.
    void AcceptLink(const std::string& local, const std::string& remote, const std::string& socket) {
        // A link already accepted passes even at the bound, so sending on an existing connection
        // goes on working.
        if (Accepted.count(LinkKey{local, remote, socket}) == 0 &&
            LinkCountOfSession(SessionOf(local)) >= P2PRules::MaxLinksPerSession) {
            throw Refusal{Result::LimitExceeded};
        }
        const bool isNew = Accepted.insert(LinkKey{local, remote, socket}).second;
        const LinkKey pair = PairKey(local, remote, socket);
        // With the other direction present, the connection is complete. When A asks first, {A, B}
        // is stored and B gets a request; when B then accepts, {B, A} is added, A's entry is found
        // here, and both get the established event.
        if (Accepted.count(LinkKey{remote, local, socket}) != 0) {
            // The insert succeeds once per connection, so later packets on it pass through without
            // new events or flushes.
            if (Established.insert(pair).second) {
                const json type = {
                    {"connectionType", static_cast<int>(ConnectionEstablishedType::NewConnection)}};
                SendLinkEvent(local, remote, socket, "p2p.established", type);
                SendLinkEvent(remote, local, socket, "p2p.established", type);
                // After the events, so each end knows the connection is up before it gets the
                // packets that waited for it.
                FlushPending(local, remote, socket);
                FlushPending(remote, local, socket);
            }
            return;
        }
        // The request goes out only for a new link; further packets to a remote that hasn't
        // answered don't repeat it.
        if (isNew) {
            SendLinkEvent(remote, local, socket, "p2p.request");
        }
    }

    // The local user closes its connection with the remote, or refuses the
    // remote's request for one. The remote is told in both cases: a
    // requester left unanswered would wait for an established notice that
    // can no longer come. A request of the local user's own that the remote
    // never answered goes without a notice, as the remote has no connection.
    void CloseLink(const std::string& local, const std::string& remote, const std::string& socket,
                   ConnectionClosedReason remoteReason) {
        // Both directions go, so a new connection needs both ends to accept again. Packets waiting
        // either way are dropped, not delivered.
        Accepted.erase(LinkKey{local, remote, socket});
        const bool remoteAsked = Accepted.erase(LinkKey{remote, local, socket}) != 0;
        ErasePending(LinkKey{local, remote, socket});
        ErasePending(LinkKey{remote, local, socket});
        const LinkKey pair = PairKey(local, remote, socket);
        Interrupted.erase(pair);
        const bool wasEstablished = Established.erase(pair) != 0;
        if (wasEstablished || remoteAsked) {
            SendLinkEvent(remote, local, socket, "p2p.closed", {{"reason", static_cast<int>(remoteReason)}});
        }
    }

    json Accept(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        const std::string remote = RequireUserId(body, "remoteUserId");
        const std::string socket = RequireSocket(body);
        if (remote == user) {
            throw Refusal{Result::InvalidParameters};
        }
        AcceptLink(user, remote, socket);
        return json::object();
    }

    json Close(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        const std::string remote = RequireUserId(body, "remoteUserId");
        const std::string socket = RequireSocket(body);
        // The reason is worded for the one who receives it: to the remote, the peer closed.
        // Closing a link that doesn't exist succeeds without an event.
        CloseLink(user, remote, socket, ConnectionClosedReason::ClosedByPeer);
        return json::object();
    }

    json CloseAll(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        const std::string socket = RequireSocket(body);
        CloseAllOf(user, &socket, ConnectionClosedReason::ClosedByPeer);
        return json::object();
    }

    void CloseAllOf(const std::string& user, const std::string* socket, ConnectionClosedReason reason) {
        // Collected first because CloseLink erases from Accepted, which would break the loop over
        // it. The set also merges the two directions, so an established connection is closed once.
        std::set<std::pair<std::string, std::string>> peers;
        for (const auto& [from, to, name] : Accepted) {
            // A null socket means all sockets, which UserOffline uses.
            if (socket != nullptr && name != *socket) {
                continue;
            }
            if (from == user) {
                peers.insert({to, name});
            } else if (to == user) {
                peers.insert({from, name});
            }
        }
        for (const auto& [peer, name] : peers) {
            CloseLink(user, peer, name, reason);
        }
    }

    // Relays one packet. The sender is the session's user; the packet
    // reaches the remote only over a connection both ends accepted.
    void SendPacket(SessionId session, const json& body) {
        const std::string user = RequireLocalUser(session, body);
        const std::string remote = RequireUserId(body, "remoteUserId");
        const std::string socket = RequireSocket(body);
        const std::int64_t channel = RequireInteger(body, "channel");
        const std::string& data = RequireString(body, "data");
        if (remote == user || channel < 0 || channel > 255) {
            throw Refusal{Result::InvalidParameters};
        }
        // The relay's datagram limit holds here as it does for the sender's
        // own checks: a larger packet is refused, not carried.
        const std::optional<Crypto::Bytes> bytes = Crypto::Base64::Decode(data);
        if (!bytes || !P2PRules::IsValidPacketSize(bytes->size())) {
            throw Refusal{Result::InvalidParameters};
        }
        const std::int64_t reliability = OptionalInteger(body, "reliability", 0);
        if (reliability < static_cast<int>(PacketReliability::UnreliableUnordered) ||
            reliability > static_cast<int>(PacketReliability::ReliableOrdered)) {
            throw Refusal{Result::InvalidParameters};
        }
        // Written as the receiver will see it, so remoteUserId is the sender.
        json packet = {{"event", "p2p.packet"}, {"remoteUserId", user},       {"socket", socket},
                       {"channel", channel},    {"reliability", reliability}, {"data", data}};
        // Sending counts as accepting: the first packet to a remote opens the link and causes the
        // request. This comes before the look at Established, as it may complete the connection.
        AcceptLink(user, remote, socket);
        const LinkKey pair = PairKey(user, remote, socket);
        if (Established.count(pair) != 0 && Interrupted.count(pair) == 0) {
            SendToUser(remote, std::move(packet));
            return;
        }
        const bool reliable = reliability != static_cast<int>(PacketReliability::UnreliableUnordered);
        // An unreliable packet is dropped without an error when there is no connection, unless the
        // sender allowed a delay. The link it opened stays.
        if (!reliable && !OptionalBool(body, "allowDelayedDelivery")) {
            return;
        }
        // Old packets go first, so they don't count against the bound checked next.
        ExpirePending();
        // Charges the Base64 text as it is held, not the decoded bytes: 300 bytes of data are 400
        // characters, plus the fixed overhead.
        const std::size_t cost = data.size() + P2PRules::PendingPacketOverheadBytes;
        if (PendingBytesOfSession(session) + cost > P2PRules::MaxPendingBytesPerSession) {
            throw Refusal{Result::LimitExceeded};
        }
        std::deque<PendingPacket>& queue = Pending[LinkKey{user, remote, socket}];
        queue.push_back({std::move(packet), cost, Now()});
        PendingBytesOf[user] += cost;
        // Above the limit the oldest packet makes way for the new one, and its cost is given back
        // with it. The queue is briefly one over the limit.
        if (queue.size() > P2PRules::MaxPendingPacketsPerConnection) {
            ForgetPendingBytes(user, queue.front().Bytes);
            queue.pop_front();
        }
    }

    // --- sessions -------------------------------------------------------------

    void UserOffline(const std::string& user) {
        // The ids are collected first because RemoveMember erases a lobby that becomes empty,
        // which would break the loop over the map.
        std::vector<std::string> lobbies;
        for (const auto& [id, lobby] : Lobbies) {
            for (const Member& member : lobby.Members) {
                if (member.Id == user) {
                    lobbies.push_back(id);
                }
            }
        }
        for (const std::string& id : lobbies) {
            RemoveMember(Lobbies.at(id), user, LobbyMemberStatus::Disconnected, Result::NoConnection);
        }
        CloseAllOf(user, nullptr, ConnectionClosedReason::TimedOut);
        // Last, when the lobbies and links are settled. Until then the user still counts as bound
        // to its session.
        UserSessions.erase(user);
    }

    // Maps an op to its handler; an unknown op is answered with NotImplemented. p2p.send is
    // missing because Handle takes it out earlier, as it has no reply.
    json Dispatch(SessionId session, const std::string& op, const json& body) {
        if (op == "connect.login")
            return Login(session, body);
        if (op == "connect.createDeviceId")
            return CreateDeviceId(body);
        if (op == "connect.createUser")
            return CreateUser(session, body);
        if (op == "auth.login")
            return AuthLogin(session, body);
        if (op == "lobby.create")
            return CreateLobby(session, body);
        if (op == "lobby.search")
            return Search(session, body);
        if (op == "lobby.join")
            return Join(session, body);
        if (op == "lobby.leave")
            return Leave(session, body);
        if (op == "lobby.destroy")
            return Destroy(session, body);
        if (op == "lobby.kick")
            return Kick(session, body);
        if (op == "lobby.promote")
            return Promote(session, body);
        if (op == "lobby.update")
            return Update(session, body);
        if (op == "rtc.join")
            return RtcJoin(session, body);
        if (op == "rtc.leave")
            return RtcLeave(session, body);
        if (op == "rtc.sending")
            return RtcSending(session, body);
        if (op == "rtc.receiving")
            return RtcReceiving(session, body);
        if (op == "p2p.accept")
            return Accept(session, body);
        if (op == "p2p.close")
            return Close(session, body);
        if (op == "p2p.closeAll")
            return CloseAll(session, body);
        throw Refusal{Result::NotImplemented};
    }
};

EosWorld::EosWorld(IUserStore& users, IdSource newId)
    : EosWorld(users, std::move(newId), [] {
          // A steady clock, so changing the system time can't make waiting packets expire early or
          // stay too long. Its values serve only for differences.
          return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
      }) {}

EosWorld::EosWorld(IUserStore& users, IdSource newId, Clock clock)
    : _state(std::make_unique<State>(users, std::move(newId), std::move(clock))) {}

EosWorld::~EosWorld() = default;

// Half as many bytes as the id has characters, because each byte becomes two hex digits.
EosWorld::IdSource EosWorld::RandomIds() {
    return [] { return Crypto::Hex::Encode(Crypto::SecureRandom::Generate(ProductUserId::TextLength / 2)); };
}

// Ids in a foreseeable order for tests: the twelfth is 12 with zeros in front up to the full
// length. The counter is shared, so copies of the function go on with one sequence and don't
// repeat ids.
EosWorld::IdSource EosWorld::CountingIds() {
    auto next = std::make_shared<std::uint64_t>(0);
    return [next] {
        ++*next;
        std::string text = std::to_string(*next);
        return std::string(ProductUserId::TextLength - text.size(), '0') + text;
    };
}

EosWorld::SessionId EosWorld::OpenSession(Deliver deliver) {
    std::lock_guard lock(_mutex);
    const SessionId id = _state->NextSession++;
    _state->Sessions[id] = State::Session{std::move(deliver), {}, {}};
    return id;
}

void EosWorld::CloseSession(SessionId session) {
    std::lock_guard lock(_mutex);
    const auto found = _state->Sessions.find(session);
    if (found == _state->Sessions.end()) {
        return;
    }
    // Comes before the clean-up, which sends events to the users going offline; with no Deliver
    // function, those for this session are dropped while other sessions still get theirs.
    found->second.Send = nullptr;
    const std::set<std::string> users = found->second.Users;
    for (const std::string& user : users) {
        _state->UserOffline(user);
    }
    // Needs the session's token list, so it has to run before the session is erased. A user who
    // moved to another session was taken out of Users by BindUser and stays online.
    _state->FreeTokensOf(found->second);
    _state->Sessions.erase(session);
}

std::size_t EosWorld::PendingPacketCount() const {
    std::lock_guard lock(_mutex);
    std::size_t count = 0;
    for (const auto& [key, queue] : _state->Pending) {
        count += queue.size();
    }
    return count;
}

std::size_t EosWorld::PendingBytes() const {
    std::lock_guard lock(_mutex);
    std::size_t bytes = 0;
    for (const auto& [user, held] : _state->PendingBytesOf) {
        bytes += held;
    }
    return bytes;
}

std::size_t EosWorld::TokenCount() const {
    std::lock_guard lock(_mutex);
    return _state->AccessTokens.size() + _state->ContinuanceTokens.size();
}

// Handles one request from start to end under the lock, so requests of different sessions don't
// mix. The return value describes the request for the caller; the client's answer goes through
// Deliver.
EosWorld::HandledRequest EosWorld::Handle(SessionId session, std::string_view text) {
    std::lock_guard lock(_mutex);
    HandledRequest handled{"unreadable", Result::InvalidParameters};
    // Gated before parsing: an answer echoes the request's "id", and every
    // later copy or dump of a value walks it recursively.
    const json request = Engine::JsonDepthGate::Parse(text);
    // The type checks come before indexing, since a missing key on a const value is undefined
    // behaviour. Input that fails them gets no answer, only the unreadable outcome.
    if (!request.is_object() || !request.contains("op") || !request["op"].is_string()) {
        return handled;
    }
    handled.Kind = request["op"].get<std::string>();
    // An absent id and an explicit null mean the same: no answer wanted. Another value is echoed
    // as it came, whatever its type.
    const json id = request.value("id", json(nullptr));

    // A packet has no answer: a refused one is dropped, as the relay would.
    if (handled.Kind == "p2p.send") {
        try {
            _state->SendPacket(session, request);
            handled.Outcome = Result::Success;
        } catch (const Refusal& refusal) {
            handled.Outcome = refusal.Code;
        } catch (const std::exception&) {
            // Nothing a client sends may escape into the server's loop.
            handled.Outcome = Result::UnexpectedError;
        }
        return handled;
    }

    json reply;
    _state->AfterReply.clear();
    try {
        reply = _state->Dispatch(session, handled.Kind, request);
        // Handlers return only their own fields, and Success is filled in here. Login sets a
        // result itself when it hands out a continuance token, and that one is kept.
        if (!reply.contains("result")) {
            reply["result"] = ToString(Result::Success);
        }
    } catch (const Refusal& refusal) {
        // Replaces anything a handler had prepared. Refusal is not a std::exception, so it needs
        // this clause of its own.
        reply = {{"result", ToString(refusal.Code)}};
    } catch (const std::exception&) {
        reply = {{"result", ToString(Result::UnexpectedError)}};
    }
    // Read back from the reply, so a handler that set its own result is reported properly: a login
    // that yields a continuance token ends as InvalidUser, not Success.
    handled.Outcome = ResultFromString(reply["result"].get<std::string>()).value_or(Result::UnexpectedError);
    // A request without an id wants no answer (accepts, closes).
    if (!id.is_null()) {
        reply["reply"] = id;
        _state->SendToSession(session, reply);
    }
    std::vector<std::function<void()>> afterReply;
    // Taken out of the state before it runs, so the list is empty again even when the request
    // failed and its work is dropped.
    afterReply.swap(_state->AfterReply);
    if (handled.Outcome == Result::Success) {
        for (const auto& work : afterReply) {
            work();
        }
    }
    return handled;
}

void EosWorld::InterruptLink(const std::string& userA, const std::string& userB,
                             const std::string& socketName) {
    std::lock_guard lock(_mutex);
    const LinkKey pair = PairKey(userA, userB, socketName);
    // Only an established link can be interrupted, and only once until it is restored; otherwise
    // nothing is sent. While it lasts, SendPacket queues or drops packets as it does before a
    // connection.
    if (_state->Established.count(pair) == 0 || !_state->Interrupted.insert(pair).second) {
        return;
    }
    _state->SendLinkEvent(userA, userB, socketName, "p2p.interrupted");
    _state->SendLinkEvent(userB, userA, socketName, "p2p.interrupted");
}

void EosWorld::RestoreLink(const std::string& userA, const std::string& userB,
                           const std::string& socketName) {
    std::lock_guard lock(_mutex);
    const LinkKey pair = PairKey(userA, userB, socketName);
    if (_state->Interrupted.erase(pair) == 0) {
        return;
    }
    // Marked as a reconnection, so clients can tell it from a new link. Packets that waited are
    // sent after both events.
    const json type = {{"connectionType", static_cast<int>(ConnectionEstablishedType::Reconnection)}};
    _state->SendLinkEvent(userA, userB, socketName, "p2p.established", type);
    _state->SendLinkEvent(userB, userA, socketName, "p2p.established", type);
    _state->FlushPending(userA, userB, socketName);
    _state->FlushPending(userB, userA, socketName);
}

// Cuts the voice connection but leaves the member in the lobby. False means there was nothing to
// cut: no such voice lobby, not a member, or not connected.
bool EosWorld::DropVoiceRoom(const std::string& user, const std::string& lobbyId, Result reason) {
    std::lock_guard lock(_mutex);
    const auto [lobby, member] = _state->FindVoiceMember(lobbyId, user);
    if (member == nullptr || !member->RtcConnected) {
        return false;
    }
    _state->DisconnectRtc(*lobby, *member, reason);
    return true;
}

// The counterpart of DropVoiceRoom. It connects as a join does, so the participants hear of each
// other again, and it returns false when voice is already up.
bool EosWorld::RestoreVoiceRoom(const std::string& user, const std::string& lobbyId) {
    std::lock_guard lock(_mutex);
    const auto [lobby, member] = _state->FindVoiceMember(lobbyId, user);
    if (member == nullptr || member->RtcConnected) {
        return false;
    }
    _state->ConnectRtc(*lobby, *member);
    return true;
}

// Stores nothing: the flag goes out once to the other connected members, along with the member's
// present sending status.
bool EosWorld::SetSpeaking(const std::string& user, const std::string& lobbyId, bool speaking) {
    std::lock_guard lock(_mutex);
    const auto [lobby, member] = _state->FindVoiceMember(lobbyId, user);
    if (member == nullptr || !member->RtcConnected) {
        return false;
    }
    _state->SendAudio(*lobby, *member, speaking);
    return true;
}

std::size_t EosWorld::LobbyCount() const {
    std::lock_guard lock(_mutex);
    return _state->Lobbies.size();
}

std::size_t EosWorld::SessionCount() const {
    std::lock_guard lock(_mutex);
    return _state->Sessions.size();
}

}  // namespace Platform::Eos
