/*
 * Turns lobby and voice room calls into requests through PlatformCore and keeps a local cache of
 * the lobbies each local user is in. Answers to requests only report a result; entries enter and
 * leave the cache through the "lobby.changed" event, and a lost connection empties it. The lookups
 * read that cache without asking the services. Voice options are kept beside each lobby, because
 * they are needed when the voice room connects, which can happen before a join is answered. Event
 * handlers update the cache first and raise notifications afterwards.
 */
#include "platform/eos/LobbyInterface.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/eos/LobbySnapshotReader.h"
#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

namespace {

// Prefers the lobby id in the reply and falls back to the one the caller asked for, so a failure
// reply that names no lobby still tells the callback which lobby it concerns.
LobbyCallbackInfo LobbyAnswer(const json& reply, const std::string& lobbyId) {
    return {PlatformCore::ReplyResult(reply), reply.value("lobbyId", lobbyId)};
}

}  // namespace

// The event handlers capture this object, so it must stay alive for as long as the core can
// dispatch events to them.
LobbyInterface::LobbyInterface(PlatformCore& core) : _core(core) {
    _core.OnEvent("lobby.changed", [this](const json& event) { OnLobbyChanged(event); });
    _core.OnEvent("rtc.connection", [this](const json& event) { OnRtcConnection(event); });
    _core.OnEvent("backend.lost", [this](const json&) { OnBackendLost(); });
}

// With the link gone every stay is over, and each local member is told so at once, as when the
// service closes a room; otherwise nothing would notice until the next request failed.
void LobbyInterface::OnBackendLost() {
    // The keys are copied out and both maps cleared before any handler runs. A handler that looks
    // up a lobby then finds it gone, and one that changes the cache cannot disturb this loop.
    std::vector<CacheKey> ended;
    for (const auto& entry : _lobbies) {
        ended.push_back(entry.first);
    }
    _lobbies.clear();
    _joiningRtcOptions.clear();
    for (const auto& [user, lobbyId] : ended) {
        Engine::Log::Warning("eos: the online services connection was lost; lobby " + lobbyId + " is gone");
        _memberStatus.Raise("a lobby member status handler",
                            {lobbyId, ProductUserId::FromString(user), LobbyMemberStatus::Closed});
    }
}

// Asks for a new lobby and passes the result to the callback. The voice options are not part of
// the request; they stay on this side and are attached to the cached lobby when the answer comes.
void LobbyInterface::CreateLobby(const CreateLobbyOptions& options,
                                 std::function<void(const LobbyCallbackInfo&)> callback) {
    json body = {{"localUserId", options.LocalUserId.ToString()},
                 {"maxMembers", options.MaxLobbyMembers},
                 {"permission", static_cast<int>(options.PermissionLevel)},
                 {"bucketId", options.BucketId},
                 {"rtc", options.EnableRTCRoom}};
    const ProductUserId user = options.LocalUserId;
    const LocalRTCOptions rtcOptions = options.RTCOptions;
    _core.Request("lobby.create", std::move(body), [this, user, rtcOptions, callback](const json& reply) {
        // The fallback id is empty because a new lobby's id is known only from the reply.
        const LobbyCallbackInfo info = LobbyAnswer(reply, {});
        const auto cached = _lobbies.find({user.ToString(), info.LobbyId});
        // The entry itself is made by OnLobbyChanged, so the options are stored only if that event
        // was handled before this answer. The callback runs last and so sees them in place.
        if (info.ResultCode == Result::Success && cached != _lobbies.end()) {
            cached->second.RTCOptions = rtcOptions;
        }
        callback(info);
    });
}

std::shared_ptr<LobbySearch> LobbyInterface::CreateLobbySearch(int maxResults) {
    return std::make_shared<LobbySearch>(_core, maxResults);
}

// Only the lobby id is taken from the details handle. The rest of that copy may be out of date and
// has no influence on the join.
void LobbyInterface::JoinLobby(const JoinLobbyOptions& options,
                               std::function<void(const LobbyCallbackInfo&)> callback) {
    Join(options.LobbyDetailsHandle.Snapshot().LobbyId, options.LocalUserId, options.RTCOptions,
         std::move(callback));
}

void LobbyInterface::JoinLobbyById(const JoinLobbyByIdOptions& options,
                                   std::function<void(const LobbyCallbackInfo&)> callback) {
    Join(options.LobbyId, options.LocalUserId, options.RTCOptions, std::move(callback));
}

// Shared by both ways of joining. The cache is not touched here: OnLobbyChanged adds the lobby and
// picks up the waiting options.
void LobbyInterface::Join(const std::string& lobbyId, const ProductUserId& localUserId,
                          const LocalRTCOptions& rtcOptions,
                          std::function<void(const LobbyCallbackInfo&)> callback) {
    // The voice room may connect before the join's answer arrives, so the
    // options wait here until the lobby reaches the cache.
    _joiningRtcOptions[{localUserId.ToString(), lobbyId}] = rtcOptions;
    _core.Request("lobby.join", {{"localUserId", localUserId.ToString()}, {"lobbyId", lobbyId}},
                  [this, lobbyId, localUserId, callback](const json& reply) {
                      // Erased on success and failure alike, so a refused join leaves no options
                      // behind for a later stay in the same lobby. By then a successful join has
                      // its own copy in the cache entry, provided the change event came first.
                      _joiningRtcOptions.erase({localUserId.ToString(), lobbyId});
                      callback(LobbyAnswer(reply, lobbyId));
                  });
}

// Builds the request shared by leave, destroy, kick and promote. Without withTarget the
// TargetUserId in the options is ignored. The cache stays as it is even when the answer is a
// success; the lobby changes there when the matching event arrives.
void LobbyInterface::SendMemberOperation(const char* op, const LobbyMemberOptions& options, bool withTarget,
                                         std::function<void(const LobbyCallbackInfo&)> callback) {
    json body = {{"localUserId", options.LocalUserId.ToString()}, {"lobbyId", options.LobbyId}};
    if (withTarget) {
        body["targetUserId"] = options.TargetUserId.ToString();
    }
    const std::string lobbyId = options.LobbyId;
    _core.Request(op, std::move(body),
                  [lobbyId, callback](const json& reply) { callback(LobbyAnswer(reply, lobbyId)); });
}

void LobbyInterface::LeaveLobby(const LobbyMemberOptions& options,
                                std::function<void(const LobbyCallbackInfo&)> callback) {
    SendMemberOperation("lobby.leave", options, false, std::move(callback));
}

void LobbyInterface::DestroyLobby(const LobbyMemberOptions& options,
                                  std::function<void(const LobbyCallbackInfo&)> callback) {
    SendMemberOperation("lobby.destroy", options, false, std::move(callback));
}

void LobbyInterface::KickMember(const LobbyMemberOptions& options,
                                std::function<void(const LobbyCallbackInfo&)> callback) {
    SendMemberOperation("lobby.kick", options, true, std::move(callback));
}

void LobbyInterface::PromoteMember(const LobbyMemberOptions& options,
                                   std::function<void(const LobbyCallbackInfo&)> callback) {
    SendMemberOperation("lobby.promote", options, true, std::move(callback));
}

// Starts an empty set of changes for a lobby this user has in the cache, and gives nothing for any
// other lobby. No request goes out until the result is passed to UpdateLobby.
std::optional<LobbyModification> LobbyInterface::UpdateLobbyModification(
    const std::string& lobbyId, const ProductUserId& localUserId) const {
    if (Find(lobbyId, localUserId) == nullptr) {
        return std::nullopt;
    }
    return LobbyModification(lobbyId, localUserId);
}

// Sends all recorded changes as one request. Bucket, permission and member limit are included only
// when they were set, so a missing field means no change and cannot be confused with a real value
// such as permission 0. The four attribute lists are always sent, even when empty.
void LobbyInterface::UpdateLobby(const LobbyModification& modification,
                                 std::function<void(const LobbyCallbackInfo&)> callback) {
    json body = {{"localUserId", modification.LocalUserId().ToString()}, {"lobbyId", modification.LobbyId()}};
    if (modification.BucketId()) {
        body["bucketId"] = *modification.BucketId();
    }
    if (modification.Permission()) {
        body["permission"] = static_cast<int>(*modification.Permission());
    }
    if (modification.MaxMembers()) {
        body["maxMembers"] = *modification.MaxMembers();
    }
    body["set"] = modification.AttributeSets();
    body["remove"] = modification.AttributeRemovals();
    body["memberSet"] = modification.MemberAttributeSets();
    body["memberRemove"] = modification.MemberAttributeRemovals();
    const std::string lobbyId = modification.LobbyId();
    _core.Request("lobby.update", std::move(body),
                  [lobbyId, callback](const json& reply) { callback(LobbyAnswer(reply, lobbyId)); });
}

// Hands out a copy of the cached details. A later event puts a new LobbyDetails into the cache
// entry, so the copy keeps showing the lobby as it was.
std::optional<LobbyDetails> LobbyInterface::CopyLobbyDetailsHandle(const std::string& lobbyId,
                                                                   const ProductUserId& localUserId) const {
    const LocalLobby* lobby = Find(lobbyId, localUserId);
    if (lobby == nullptr) {
        return std::nullopt;
    }
    return lobby->Details;
}

std::uint64_t LobbyInterface::AddNotifyLobbyUpdateReceived(
    NotifyList<LobbyUpdateReceivedCallbackInfo>::Handler handler) {
    return _lobbyUpdates.Add(std::move(handler));
}

std::uint64_t LobbyInterface::AddNotifyLobbyMemberUpdateReceived(
    NotifyList<LobbyMemberUpdateReceivedCallbackInfo>::Handler handler) {
    return _memberUpdates.Add(std::move(handler));
}

std::uint64_t LobbyInterface::AddNotifyLobbyMemberStatusReceived(
    NotifyList<LobbyMemberStatusReceivedCallbackInfo>::Handler handler) {
    return _memberStatus.Add(std::move(handler));
}

std::uint64_t LobbyInterface::AddNotifyRTCRoomConnectionChanged(
    NotifyList<RTCRoomConnectionChangedCallbackInfo>::Handler handler) {
    return _rtcConnection.Add(std::move(handler));
}

LobbyInterface::RTCRoomNameResult LobbyInterface::GetRTCRoomName(const std::string& lobbyId,
                                                                 const ProductUserId& localUserId) const {
    const LocalLobby* lobby = Find(lobbyId, localUserId);
    if (lobby == nullptr) {
        return {Result::NotFound, {}};
    }
    // While this counter is above zero, each lookup of a cached lobby uses up one count and
    // reports NotFound. With a count of 2, two calls fail and the third gives the real answer.
    // Lookups of unknown lobbies have already returned and cost nothing.
    if (_hiddenRoomNameLookups > 0) {
        --_hiddenRoomNameLookups;
        return {Result::NotFound, {}};
    }
    if (!lobby->Details.Snapshot().RtcEnabled) {
        return {Result::InvalidState, {}};
    }
    return {Result::Success, lobby->Details.Snapshot().RtcRoomName};
}

// Reports the last connection state an "rtc.connection" event brought for this user and lobby; a
// newly cached lobby starts as not connected.
LobbyInterface::RTCRoomConnectedResult LobbyInterface::IsRTCRoomConnected(
    const std::string& lobbyId, const ProductUserId& localUserId) const {
    const LocalLobby* lobby = Find(lobbyId, localUserId);
    if (lobby == nullptr) {
        return {Result::NotFound, false};
    }
    return {Result::Success, lobby->RtcConnected};
}

void LobbyInterface::JoinRTCRoom(const std::string& lobbyId, const ProductUserId& localUserId,
                                 const LocalRTCOptions& options,
                                 std::function<void(const RTCRoomCallbackInfo&)> callback) {
    const auto cached = _lobbies.find({localUserId.ToString(), lobbyId});
    if (cached != _lobbies.end()) {
        // Stored before the request goes out, because OnRtcConnection reads the muted setting when
        // the room connects. The new options replace the old ones whether or not the join
        // succeeds.
        cached->second.RTCOptions = options;
    }
    _core.Request("rtc.join", {{"localUserId", localUserId.ToString()}, {"lobbyId", lobbyId}},
                  [lobbyId, callback](const json& reply) {
                      callback({PlatformCore::ReplyResult(reply), lobbyId});
                  });
}

// The cached connection flag is left alone here. It changes when the connection event arrives, so
// IsRTCRoomConnected can still say true just after the callback.
void LobbyInterface::LeaveRTCRoom(const std::string& lobbyId, const ProductUserId& localUserId,
                                  std::function<void(const RTCRoomCallbackInfo&)> callback) {
    _core.Request("rtc.leave", {{"localUserId", localUserId.ToString()}, {"lobbyId", lobbyId}},
                  [lobbyId, callback](const json& reply) {
                      callback({PlatformCore::ReplyResult(reply), lobbyId});
                  });
}

std::optional<LocalRTCOptions> LobbyInterface::RTCOptionsFor(const std::string& lobbyId,
                                                             const ProductUserId& localUserId) const {
    const LocalLobby* lobby = Find(lobbyId, localUserId);
    if (lobby == nullptr) {
        return std::nullopt;
    }
    return lobby->RTCOptions;
}

// Applies one change to the cache and then raises the notices that came with it. An event without
// a usable user or lobby id is dropped whole, since the cache key needs both.
void LobbyInterface::OnLobbyChanged(const json& event) {
    const ProductUserId user = ProductUserId::FromString(event.value("localUserId", std::string()));
    const std::string lobbyId = event.value("lobbyId", std::string());
    if (!user.IsValid() || lobbyId.empty()) {
        Engine::Log::Warning("eos: a lobby change without its lobby or user was dropped");
        return;
    }
    const CacheKey key{user.ToString(), lobbyId};
    const json& lobby = event.contains("lobby") ? event["lobby"] : json(nullptr);
    // A missing or null lobby means this user is no longer in it. The notices below are still
    // raised, so handlers learn of the end when the entry is already gone.
    if (lobby.is_null()) {
        _lobbies.erase(key);
    } else {
        std::optional<LobbySnapshot> snapshot = LobbySnapshotReader::Read(lobby);
        // An unreadable snapshot, or one for a different lobby than the event names, leaves the
        // cached entry as it was. The return also skips the notices, which would otherwise
        // announce a state the cache does not hold.
        if (!snapshot || snapshot->LobbyId != lobbyId) {
            Engine::Log::Warning("eos: an unreadable lobby description was dropped");
            return;
        }
        const auto cached = _lobbies.find(key);
        if (cached != _lobbies.end()) {
            // Only the details are replaced. The connection flag and voice options are local state
            // that the event does not carry, and a whole new entry would reset them.
            cached->second.Details = LobbyDetails(std::move(*snapshot));
        } else {
            // A first sighting starts as not connected with default voice options, unless a join
            // for the same user and lobby is still waiting with its own.
            LocalLobby fresh{LobbyDetails(std::move(*snapshot)), false, {}};
            const auto joining = _joiningRtcOptions.find(key);
            if (joining != _joiningRtcOptions.end()) {
                fresh.RTCOptions = joining->second;
            }
            _lobbies.emplace(key, std::move(fresh));
        }
    }

    // Raised after the cache is up to date, so a handler that copies the lobby details sees the
    // state the notice speaks of. Notices of other kinds are passed over.
    for (const json& notice : event.value("notices", json::array())) {
        const std::string kind = notice.value("kind", std::string());
        const ProductUserId target = ProductUserId::FromString(notice.value("target", std::string()));
        if (kind == "update") {
            _lobbyUpdates.Raise("a lobby update handler", {lobbyId});
        } else if (kind == "memberUpdate") {
            _memberUpdates.Raise("a lobby member update handler", {lobbyId, target});
        } else if (kind == "status") {
            const int status = notice.value("status", -1);
            // The range is checked before the cast to the enum. A missing status reads as -1 and
            // is skipped like any number above Closed, while the remaining notices are still
            // handled.
            if (status < 0 || status > static_cast<int>(LobbyMemberStatus::Closed)) {
                continue;
            }
            _memberStatus.Raise("a lobby member status handler",
                                {lobbyId, target, static_cast<LobbyMemberStatus>(status)});
        }
    }
}

// Records the new voice connection state and then tells the handlers. They are told even when the
// lobby is not in the cache, as when the room drops after the user has left; only the cached flag
// and the opening of the input depend on the entry.
void LobbyInterface::OnRtcConnection(const json& event) {
    const ProductUserId user = ProductUserId::FromString(event.value("localUserId", std::string()));
    const std::string lobbyId = event.value("lobbyId", std::string());
    const bool connected = event.value("connected", false);
    // A reason that maps to no known result is reported as UnexpectedError, so handlers always get
    // a valid code.
    const Result reason =
        ResultFromString(event.value("reason", std::string())).value_or(Result::UnexpectedError);
    const auto cached = _lobbies.find({user.ToString(), lobbyId});
    if (cached != _lobbies.end()) {
        // Set before the handlers run, so IsRTCRoomConnected agrees with the notification when it
        // is called from inside one.
        cached->second.RtcConnected = connected;
        if (connected && !cached->second.RTCOptions.LocalAudioDeviceInputStartsMuted) {
            // Input starts open unless the join asked for it muted.
            _core.SendOneWay("rtc.sending", {{"localUserId", user.ToString()},
                                             {"lobbyId", lobbyId},
                                             {"audioStatus", static_cast<int>(RTCAudioStatus::Enabled)}});
        }
    }
    _rtcConnection.Raise("a voice room connection handler", {lobbyId, user, connected, reason});
}

// The cache key holds the user first and the lobby second, the reverse of the parameters here.
// Both parts are strings, so the compiler would not notice a swap. The pointer is into the map and
// must not be kept past a change that may remove the entry.
const LobbyInterface::LocalLobby* LobbyInterface::Find(const std::string& lobbyId,
                                                       const ProductUserId& localUserId) const {
    const auto found = _lobbies.find({localUserId.ToString(), lobbyId});
    return found != _lobbies.end() ? &found->second : nullptr;
}

}  // namespace Platform::Eos
