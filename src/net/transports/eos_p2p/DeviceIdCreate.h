#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Routine.h"
#include "platform/eos/ConnectInterface.h"

namespace Hobnook::Net::Transports {

// Registers this device with the services. It waits for the answer however
// long it takes: callers watch the whole login under their own watchdog.
class DeviceIdCreate {
public:
    static constexpr const char* DeviceType = "Desktop";

    std::optional<Platform::Eos::CreateDeviceIdCallbackInfo> createDeviceIdCallbackInfo;

    static Platform::Engine::Routine Create(Platform::Eos::ConnectInterface* connect,
                                            std::shared_ptr<DeviceIdCreate> out);
};

}  // namespace Hobnook::Net::Transports
