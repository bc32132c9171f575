#include "platform/eos/RTCInterface.h"

#include <nlohmann/json.hpp>

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

RTCInterface::RTCInterface(PlatformCore& core) : _core(core), _audio(core) {
    _core.OnEvent("rtc.participant", [this](const json& event) { OnParticipant(event); });
}

std::uint64_t RTCInterface::AddNotifyParticipantStatusChanged(
    const RTCRoomNotifyOptions& options, NotifyList<ParticipantStatusChangedCallbackInfo>::Handler handler) {
    return _participantStatus.Add([options, handler](const ParticipantStatusChangedCallbackInfo& info) {
        if (info.LocalUserId == options.LocalUserId && info.RoomName == options.RoomName) {
            handler(info);
        }
    });
}

void RTCInterface::OnParticipant(const json& event) {
    ParticipantStatusChangedCallbackInfo info;
    info.LocalUserId = ProductUserId::FromString(event.value("localUserId", std::string()));
    info.RoomName = event.value("roomName", std::string());
    info.ParticipantId = ProductUserId::FromString(event.value("participantId", std::string()));
    info.ParticipantStatus =
        event.value("status", 0) == 1 ? RTCParticipantStatus::Left : RTCParticipantStatus::Joined;
    _participantStatus.Raise("a voice participant status handler", info);
}

}  // namespace Platform::Eos
