/*
 * Asks Connect for a device id under a model text built from this device's details, then yields
 * frame by frame until the callback has filled the shared record.
 */
#include "net/transports/eos_p2p/DeviceIdCreate.h"

#include "net/transports/eos_p2p/LoginRoutineRules.h"
#include "platform/engine/DeviceInfo.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;
using Platform::Engine::DeviceInfo;

Platform::Engine::Routine DeviceIdCreate::Create(ConnectInterface* connect, std::shared_ptr<DeviceIdCreate> out) {
    out->createDeviceIdCallbackInfo.reset();
    const std::string model = LoginRoutineRules::DeviceModel(DeviceInfo::Model(), DeviceInfo::Name(), DeviceType,
                                                             DeviceInfo::OperatingSystem());
    // The routine's own parameter keeps the record alive while it waits; the callback does not.
    std::weak_ptr<DeviceIdCreate> record = out;
    connect->CreateDeviceId({model}, [record](const CreateDeviceIdCallbackInfo& info) {
        if (std::shared_ptr<DeviceIdCreate> alive = record.lock()) {
            alive->createDeviceIdCallbackInfo = info;
        }
    });
    // Tested before the first yield, so an answer given during the call itself costs no frame.
    while (!out->createDeviceIdCallbackInfo.has_value()) {
        co_await Platform::Engine::NextFrame{};
    }
}

}  // namespace Hobnook::Net::Transports
