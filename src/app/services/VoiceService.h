#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Platform::Device {
class IAudioDevices;
class IMicrophonePermission;
}  // namespace Platform::Device

namespace Hobnook::App {

class DeviceRecordingPermission;

// Voice: the audio devices, the microphone permission, the speaker
// preference store, the headphone query and the team mute's session binding.
class VoiceService : public GameService {
public:
    VoiceService();
    ~VoiceService() override;
    VoiceService(const VoiceService&) = delete;
    VoiceService& operator=(const VoiceService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<Platform::Device::IAudioDevices> _ownAudioDevices;
    std::unique_ptr<Platform::Device::IMicrophonePermission> _microphone;
    std::unique_ptr<DeviceRecordingPermission> _recordingPermission;
};

}  // namespace Hobnook::App
