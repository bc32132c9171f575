/*
 * Chooses the audio devices, builds the microphone permission chain and hands both to the voice
 * code's statics, which hold plain pointers or callables. Ownership stays with this service or
 * with the settings, so Stop has to detach the statics before it frees the objects behind them.
 * DeclarePorts tests the statics themselves, under the names that Start uses for its bindings.
 */
#include "app/services/VoiceService.h"

#include <memory>

#include "app/DeviceRecordingPermission.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/device/IAudioDevices.h"
#include "platform/device/IMicrophonePermission.h"

namespace Hobnook::App {

VoiceService::VoiceService() = default;
// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
VoiceService::~VoiceService() = default;

std::string VoiceService::Start(GameContext& context) {
    // Devices from the settings are borrowed. Only the headless fallback is owned, and the context
    // then points into _ownAudioDevices.
    context.audioDevices = context.settings.audioDevices;
    if (context.audioDevices == nullptr) {
        _ownAudioDevices = std::make_unique<Platform::Device::HeadlessAudioDevices>();
        context.audioDevices = _ownAudioDevices.get();
    }
    _microphone = std::make_unique<Platform::Device::HeadlessMicrophonePermission>();
    _recordingPermission = std::make_unique<DeviceRecordingPermission>(*_microphone);
    if (!context.LeaveUnbound("MicrophonePermission platform")) {
        Net::Voice::MicrophonePermission::SetPlatform(_recordingPermission.get());
    }
    if (!context.LeaveUnbound("VoiceSpeakerPreference store")) {
        Net::Voice::VoiceSpeakerPreference::SetStore(context.preferences.get());
    }
    // A provider that is already set is kept.
    if (!context.LeaveUnbound("VoiceChat headphone provider") &&
        !Net::Voice::VoiceChat::HeadphoneConnectedProvider) {
        // The lambda copies the raw device pointer, not the context, so it must not be called
        // after the devices are freed.
        Platform::Device::IAudioDevices* devices = context.audioDevices;
        Net::Voice::VoiceChat::HeadphoneConnectedProvider = [devices] {
            return devices->HeadphonesConnected();
        };
    }
    if (!context.LeaveUnbound("LobbySessionIntent voice versus end")) {
        // Leaving the room or ending a match turns voice versus mode off and resets the team mute.
        Net::Voice::VoiceTeamMute::BindSessionIntent();
    }
    return {};
}

void VoiceService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("MicrophonePermission platform",
                  [] { return Net::Voice::MicrophonePermission::HasPlatform(); });
    ports.Require("VoiceSpeakerPreference store",
                  [] { return Net::Voice::VoiceSpeakerPreference::HasStore(); });
    ports.Require("LobbySessionIntent voice versus end",
                  [] { return static_cast<bool>(Net::Session::LobbySessionIntent::EndVoiceVersusMode); });
    ports.Require("VoiceChat headphone provider",
                  [] { return static_cast<bool>(Net::Voice::VoiceChat::HeadphoneConnectedProvider); });
}

void VoiceService::Stop(GameContext& context) {
    // Every peer's voice services are gone (the network stopped first).
    Net::Session::LobbySessionIntent::EndVoiceVersusMode = nullptr;
    Net::Voice::VoiceChat::ResetStatics();
    Net::Voice::VoiceTeamMute::ResetStatics();
    // Both statics are cleared while their targets still exist. The recording permission is then
    // freed before the microphone it was built on.
    Net::Voice::MicrophonePermission::SetPlatform(nullptr);
    Net::Voice::VoiceSpeakerPreference::SetStore(nullptr);
    _recordingPermission.reset();
    _microphone.reset();
    // The shared pointer is cleared before the fallback is freed. With devices from the settings,
    // the reset below finds nothing to free.
    context.audioDevices = nullptr;
    _ownAudioDevices.reset();
}

}  // namespace Hobnook::App
