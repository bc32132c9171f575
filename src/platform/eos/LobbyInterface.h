#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/eos/LobbyDetails.h"
#include "platform/eos/LobbyModification.h"
#include "platform/eos/LobbySearch.h"
#include "platform/eos/NotifyList.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

struct LocalRTCOptions {
    std::uint32_t Flags = 0;
    bool UseManualAudioInput = false;
    bool UseManualAudioOutput = false;
    bool LocalAudioDeviceInputStartsMuted = false;
};

struct CreateLobbyOptions {
    ProductUserId LocalUserId;
    int MaxLobbyMembers = 0;
    LobbyPermissionLevel PermissionLevel = LobbyPermissionLevel::PublicAdvertised;
    std::string BucketId;
    bool EnableRTCRoom = false;
    LocalRTCOptions RTCOptions;
};

struct JoinLobbyByIdOptions {
    std::string LobbyId;
    ProductUserId LocalUserId;
    LocalRTCOptions RTCOptions;
};

struct JoinLobbyOptions {
    LobbyDetails LobbyDetailsHandle;
    ProductUserId LocalUserId;
    LocalRTCOptions RTCOptions;
};

// The lobby and a target member of the leave, destroy, kick and promote calls.
struct LobbyMemberOptions {
    std::string LobbyId;
    ProductUserId LocalUserId;
    ProductUserId TargetUserId;  // kick and promote only
};

// The answer of every lobby operation.
struct LobbyCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    std::string LobbyId;
};

struct LobbyUpdateReceivedCallbackInfo {
    std::string LobbyId;
};

struct LobbyMemberUpdateReceivedCallbackInfo {
    std::string LobbyId;
    ProductUserId TargetUserId;
};

struct LobbyMemberStatusReceivedCallbackInfo {
    std::string LobbyId;
    ProductUserId TargetUserId;
    LobbyMemberStatus CurrentStatus = LobbyMemberStatus::Joined;
};

struct RTCRoomConnectionChangedCallbackInfo {
    std::string LobbyId;
    ProductUserId LocalUserId;
    bool IsConnected = false;
    Result DisconnectReason = Result::Success;
};

struct RTCRoomCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    std::string LobbyId;
};

// Lobbies: create, search, join, leave, destroy, kick, promote, room and
// member attributes through modifications, and the notifications that
// keep every member's copy of the lobby current. The local cache is
// refreshed before a notification is raised, so a handler that copies
// the lobby sees the change it is told about. A member that is kicked or
// whose lobby closes loses the lobby from its cache.
class LobbyInterface {
public:
    explicit LobbyInterface(PlatformCore& core);

    void CreateLobby(const CreateLobbyOptions& options,
                     std::function<void(const LobbyCallbackInfo&)> callback);
    std::shared_ptr<LobbySearch> CreateLobbySearch(int maxResults);
    void JoinLobby(const JoinLobbyOptions& options, std::function<void(const LobbyCallbackInfo&)> callback);
    void JoinLobbyById(const JoinLobbyByIdOptions& options,
                       std::function<void(const LobbyCallbackInfo&)> callback);
    void LeaveLobby(const LobbyMemberOptions& options,
                    std::function<void(const LobbyCallbackInfo&)> callback);
    void DestroyLobby(const LobbyMemberOptions& options,
                      std::function<void(const LobbyCallbackInfo&)> callback);
    void KickMember(const LobbyMemberOptions& options,
                    std::function<void(const LobbyCallbackInfo&)> callback);
    void PromoteMember(const LobbyMemberOptions& options,
                       std::function<void(const LobbyCallbackInfo&)> callback);

    // Empty when the local user is not in that lobby.
    std::optional<LobbyModification> UpdateLobbyModification(const std::string& lobbyId,
                                                             const ProductUserId& localUserId) const;
    void UpdateLobby(const LobbyModification& modification,
                     std::function<void(const LobbyCallbackInfo&)> callback);

    // A copy of a lobby the local user is in; empty otherwise.
    std::optional<LobbyDetails> CopyLobbyDetailsHandle(const std::string& lobbyId,
                                                       const ProductUserId& localUserId) const;

    std::uint64_t AddNotifyLobbyUpdateReceived(NotifyList<LobbyUpdateReceivedCallbackInfo>::Handler handler);
    void RemoveNotifyLobbyUpdateReceived(std::uint64_t id) { _lobbyUpdates.Remove(id); }
    std::uint64_t AddNotifyLobbyMemberUpdateReceived(
        NotifyList<LobbyMemberUpdateReceivedCallbackInfo>::Handler handler);
    void RemoveNotifyLobbyMemberUpdateReceived(std::uint64_t id) { _memberUpdates.Remove(id); }
    std::uint64_t AddNotifyLobbyMemberStatusReceived(
        NotifyList<LobbyMemberStatusReceivedCallbackInfo>::Handler handler);
    void RemoveNotifyLobbyMemberStatusReceived(std::uint64_t id) { _memberStatus.Remove(id); }

    // The lobby's voice room.
    struct RTCRoomNameResult {
        Result ResultCode = Result::NotFound;
        std::string RoomName;
    };
    struct RTCRoomConnectedResult {
        Result ResultCode = Result::NotFound;
        bool IsConnected = false;
    };
    RTCRoomNameResult GetRTCRoomName(const std::string& lobbyId, const ProductUserId& localUserId) const;
    RTCRoomConnectedResult IsRTCRoomConnected(const std::string& lobbyId,
                                              const ProductUserId& localUserId) const;
    // Raised for every lobby of the platform.
    std::uint64_t AddNotifyRTCRoomConnectionChanged(
        NotifyList<RTCRoomConnectionChangedCallbackInfo>::Handler handler);
    void RemoveNotifyRTCRoomConnectionChanged(std::uint64_t id) { _rtcConnection.Remove(id); }
    void JoinRTCRoom(const std::string& lobbyId, const ProductUserId& localUserId,
                     const LocalRTCOptions& options,
                     std::function<void(const RTCRoomCallbackInfo&)> callback);
    // Leaves the voice room only; the lobby membership stays.
    void LeaveRTCRoom(const std::string& lobbyId, const ProductUserId& localUserId,
                      std::function<void(const RTCRoomCallbackInfo&)> callback);
    // Test hook: the next lookups of any room name answer NotFound, as
    // while the services have not named the room yet.
    void HideRTCRoomNameForLookups(int lookups) { _hiddenRoomNameLookups = lookups; }
    // The options the local user joined a lobby's voice room with.
    std::optional<LocalRTCOptions> RTCOptionsFor(const std::string& lobbyId,
                                                 const ProductUserId& localUserId) const;

private:
    struct LocalLobby {
        LobbyDetails Details;
        bool RtcConnected = false;
        LocalRTCOptions RTCOptions;
    };
    using CacheKey = std::pair<std::string, std::string>;  // (local user, lobby id)

    void SendMemberOperation(const char* op, const LobbyMemberOptions& options, bool withTarget,
                             std::function<void(const LobbyCallbackInfo&)> callback);
    void Join(const std::string& lobbyId, const ProductUserId& localUserId, const LocalRTCOptions& rtcOptions,
              std::function<void(const LobbyCallbackInfo&)> callback);
    void OnLobbyChanged(const nlohmann::json& event);
    void OnRtcConnection(const nlohmann::json& event);
    void OnBackendLost();
    const LocalLobby* Find(const std::string& lobbyId, const ProductUserId& localUserId) const;

    PlatformCore& _core;
    mutable int _hiddenRoomNameLookups = 0;
    std::map<CacheKey, LocalLobby> _lobbies;
    std::map<CacheKey, LocalRTCOptions> _joiningRtcOptions;
    NotifyList<LobbyUpdateReceivedCallbackInfo> _lobbyUpdates;
    NotifyList<LobbyMemberUpdateReceivedCallbackInfo> _memberUpdates;
    NotifyList<LobbyMemberStatusReceivedCallbackInfo> _memberStatus;
    NotifyList<RTCRoomConnectionChangedCallbackInfo> _rtcConnection;
};

}  // namespace Platform::Eos
