#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/eos/EosTypes.h"
#include "platform/eos/NotifyList.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

struct RTCRoomNotifyOptions {
    ProductUserId LocalUserId;
    std::string RoomName;
};

struct ParticipantUpdatedCallbackInfo {
    ProductUserId LocalUserId;
    std::string RoomName;
    ProductUserId ParticipantId;
    bool Speaking = false;
    RTCAudioStatus AudioStatus = RTCAudioStatus::Disabled;
};

struct UpdateSendingOptions {
    ProductUserId LocalUserId;
    std::string RoomName;
    RTCAudioStatus AudioStatus = RTCAudioStatus::Enabled;
};

struct UpdateSendingCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    ProductUserId LocalUserId;
    std::string RoomName;
    RTCAudioStatus AudioStatus = RTCAudioStatus::Enabled;
};

struct UpdateReceivingOptions {
    ProductUserId LocalUserId;
    std::string RoomName;
    // Empty: every participant of the room.
    std::optional<ProductUserId> ParticipantId;
    bool AudioEnabled = true;
};

struct UpdateReceivingCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    ProductUserId LocalUserId;
    std::string RoomName;
    std::optional<ProductUserId> ParticipantId;
    bool AudioEnabled = true;
};

// Voice in a lobby's room: the local user's sending state (others are
// told), which participants the local user hears, and updates about the
// other participants. The room name comes from LobbyInterface.
class RTCAudioInterface {
public:
    explicit RTCAudioInterface(PlatformCore& core);

    std::uint64_t AddNotifyParticipantUpdated(const RTCRoomNotifyOptions& options,
                                              NotifyList<ParticipantUpdatedCallbackInfo>::Handler handler);
    void RemoveNotifyParticipantUpdated(std::uint64_t id) { _participantUpdates.Remove(id); }

    void UpdateSending(const UpdateSendingOptions& options,
                       std::function<void(const UpdateSendingCallbackInfo&)> callback);
    void UpdateReceiving(const UpdateReceivingOptions& options,
                         std::function<void(const UpdateReceivingCallbackInfo&)> callback);

    // Whether the local user hears that participant in that room.
    bool IsReceiving(const ProductUserId& localUserId, const std::string& roomName,
                     const ProductUserId& participant) const;

private:
    using ReceiveKey = std::tuple<std::string, std::string, std::string>;  // (local, room, participant)

    void OnAudio(const nlohmann::json& event);
    void ApplyReceiving(const UpdateReceivingCallbackInfo& change);

    PlatformCore& _core;
    std::set<std::pair<std::string, std::string>> _roomMuted;  // (local, room): all muted
    std::set<ReceiveKey> _participantMuted;
    NotifyList<ParticipantUpdatedCallbackInfo> _participantUpdates;
};

}  // namespace Platform::Eos
