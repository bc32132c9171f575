/*
 * Forwards voice chat's permission checks and requests to the device layer, copying each name into
 * a std::string for the call.
 */
#include "app/DeviceRecordingPermission.h"

#include <string>

#include "platform/device/IMicrophonePermission.h"

namespace Hobnook::App {

bool DeviceRecordingPermission::IsGranted(std::string_view permission) const {
    return _device.HasPermission(std::string(permission));
}

void DeviceRecordingPermission::Request(std::string_view permission) {
    _device.RequestPermission(std::string(permission));
}

}  // namespace Hobnook::App
