#pragma once

#include "net/voice/IRecordingPermission.h"

namespace Platform::Device {
class IMicrophonePermission;
}

namespace Hobnook::App {

// The device layer's runtime permissions as voice chat asks for them. The
// device layer must outlive this.
class DeviceRecordingPermission : public Net::Voice::IRecordingPermission {
public:
    explicit DeviceRecordingPermission(Platform::Device::IMicrophonePermission& device) : _device(device) {}

    bool IsGranted(std::string_view permission) const override;
    void Request(std::string_view permission) override;

private:
    Platform::Device::IMicrophonePermission& _device;
};

}  // namespace Hobnook::App
