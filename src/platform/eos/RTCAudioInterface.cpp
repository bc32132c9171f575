#include "platform/eos/RTCAudioInterface.h"

#include <nlohmann/json.hpp>

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

namespace {

// Voice room names carry the lobby id after this prefix.
constexpr std::string_view RoomPrefix = "hnrtc-";

std::optional<std::string> LobbyOfRoom(const std::string& roomName) {
    if (roomName.size() <= RoomPrefix.size() || roomName.compare(0, RoomPrefix.size(), RoomPrefix) != 0) {
        return std::nullopt;
    }
    return roomName.substr(RoomPrefix.size());
}

}  // namespace

RTCAudioInterface::RTCAudioInterface(PlatformCore& core) : _core(core) {
    _core.OnEvent("rtc.audio", [this](const json& event) { OnAudio(event); });
}

std::uint64_t RTCAudioInterface::AddNotifyParticipantUpdated(
    const RTCRoomNotifyOptions& options, NotifyList<ParticipantUpdatedCallbackInfo>::Handler handler) {
    return _participantUpdates.Add([options, handler](const ParticipantUpdatedCallbackInfo& info) {
        if (info.LocalUserId == options.LocalUserId && info.RoomName == options.RoomName) {
            handler(info);
        }
    });
}

void RTCAudioInterface::UpdateSending(const UpdateSendingOptions& options,
                                      std::function<void(const UpdateSendingCallbackInfo&)> callback) {
    UpdateSendingCallbackInfo info{Result::UnexpectedError, options.LocalUserId, options.RoomName,
                                   options.AudioStatus};
    const std::optional<std::string> lobbyId = LobbyOfRoom(options.RoomName);
    const bool validStatus =
        options.AudioStatus == RTCAudioStatus::Enabled || options.AudioStatus == RTCAudioStatus::Disabled;
    if (!lobbyId || !validStatus) {
        info.ResultCode = Result::InvalidParameters;
        _core.Defer([callback, info] { callback(info); });
        return;
    }
    json body = {{"localUserId", options.LocalUserId.ToString()},
                 {"lobbyId", *lobbyId},
                 {"audioStatus", static_cast<int>(options.AudioStatus)}};
    _core.Request("rtc.sending", std::move(body), [callback, info](const json& reply) mutable {
        info.ResultCode = PlatformCore::ReplyResult(reply);
        callback(info);
    });
}

void RTCAudioInterface::UpdateReceiving(const UpdateReceivingOptions& options,
                                        std::function<void(const UpdateReceivingCallbackInfo&)> callback) {
    UpdateReceivingCallbackInfo info{Result::UnexpectedError, options.LocalUserId, options.RoomName,
                                     options.ParticipantId, options.AudioEnabled};
    const std::optional<std::string> lobbyId = LobbyOfRoom(options.RoomName);
    if (!lobbyId || (options.ParticipantId && !options.ParticipantId->IsValid())) {
        info.ResultCode = Result::InvalidParameters;
        _core.Defer([callback, info] { callback(info); });
        return;
    }
    json body = {{"localUserId", options.LocalUserId.ToString()},
                 {"lobbyId", *lobbyId},
                 {"audioEnabled", options.AudioEnabled}};
    if (options.ParticipantId) {
        body["participantId"] = options.ParticipantId->ToString();
    }
    // What the local user hears changes only once the services agreed.
    _core.Request("rtc.receiving", std::move(body), [this, callback, info](const json& reply) mutable {
        info.ResultCode = PlatformCore::ReplyResult(reply);
        if (info.ResultCode == Result::Success) {
            ApplyReceiving(info);
        }
        callback(info);
    });
}

void RTCAudioInterface::ApplyReceiving(const UpdateReceivingCallbackInfo& change) {
    const std::string local = change.LocalUserId.ToString();
    if (!change.ParticipantId) {
        std::erase_if(_participantMuted, [&](const ReceiveKey& key) {
            return std::get<0>(key) == local && std::get<1>(key) == change.RoomName;
        });
        if (change.AudioEnabled) {
            _roomMuted.erase({local, change.RoomName});
        } else {
            _roomMuted.insert({local, change.RoomName});
        }
        return;
    }
    const ReceiveKey key{local, change.RoomName, change.ParticipantId->ToString()};
    if (change.AudioEnabled) {
        _participantMuted.erase(key);
    } else {
        _participantMuted.insert(key);
    }
}

bool RTCAudioInterface::IsReceiving(const ProductUserId& localUserId, const std::string& roomName,
                                    const ProductUserId& participant) const {
    if (_roomMuted.count({localUserId.ToString(), roomName}) != 0) {
        return false;
    }
    return _participantMuted.count({localUserId.ToString(), roomName, participant.ToString()}) == 0;
}

void RTCAudioInterface::OnAudio(const json& event) {
    ParticipantUpdatedCallbackInfo info;
    info.LocalUserId = ProductUserId::FromString(event.value("localUserId", std::string()));
    info.RoomName = event.value("roomName", std::string());
    info.ParticipantId = ProductUserId::FromString(event.value("participantId", std::string()));
    info.Speaking = event.value("speaking", false);
    info.AudioStatus =
        event.value("audioStatus", 2) == 1 ? RTCAudioStatus::Enabled : RTCAudioStatus::Disabled;
    _participantUpdates.Raise("a voice participant handler", info);
}

}  // namespace Platform::Eos
