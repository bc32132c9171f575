#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/eos/EosTypes.h"
#include "platform/eos/NotifyList.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/RTCAudioInterface.h"

namespace Platform::Eos {

class PlatformCore;

struct ParticipantStatusChangedCallbackInfo {
    ProductUserId LocalUserId;
    std::string RoomName;
    ProductUserId ParticipantId;
    RTCParticipantStatus ParticipantStatus = RTCParticipantStatus::Joined;
};

// Voice rooms: who is in the local user's rooms, and the audio interface.
// Rooms themselves are joined and left through the lobby they belong to.
class RTCInterface {
public:
    explicit RTCInterface(PlatformCore& core);

    RTCAudioInterface& GetAudioInterface() { return _audio; }

    std::uint64_t AddNotifyParticipantStatusChanged(
        const RTCRoomNotifyOptions& options,
        NotifyList<ParticipantStatusChangedCallbackInfo>::Handler handler);
    void RemoveNotifyParticipantStatusChanged(std::uint64_t id) { _participantStatus.Remove(id); }

private:
    void OnParticipant(const nlohmann::json& event);

    PlatformCore& _core;
    RTCAudioInterface _audio;
    NotifyList<ParticipantStatusChangedCallbackInfo> _participantStatus;
};

}  // namespace Platform::Eos
