#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/eos/CallbackAwait.h"
#include "platform/eos/InProcessBackend.h"
#include "platform/eos/MemoryUserStore.h"
#include "platform/eos/PlatformInterface.h"

namespace Platform::Eos {

// For tests: several devices, each a platform over one in-process world,
// logged in by device id and ticked together.
class EosTestDevices {
public:
    struct Device {
        InProcessBackend* Backend = nullptr;
        std::unique_ptr<PlatformInterface> Platform;
        ProductUserId User;
    };

    EosTestDevices() : _world(_users, EosWorld::CountingIds()) {}

    EosWorld& World() { return _world; }

    // A started platform whose device key is the name; not logged in yet.
    Device& AddDevice(const std::string& deviceKey) {
        auto backend = std::make_unique<InProcessBackend>(_world);
        Device device;
        device.Backend = backend.get();
        device.Platform =
            std::make_unique<PlatformInterface>(PlatformOptions{"Hobnook", deviceKey}, std::move(backend));
        _devices.push_back(std::move(device));
        return _devices.back();
    }

    // A device that went through the whole device-id login road.
    Device& AddLoggedInDevice(const std::string& deviceKey) {
        Device& device = AddDevice(deviceKey);
        ConnectInterface& connect = device.Platform->GetConnectInterface();
        bool done = false;
        connect.CreateDeviceId({"test"}, [&](const CreateDeviceIdCallbackInfo&) { done = true; });
        TickUntil([&] { return done; });
        done = false;
        std::string continuance;
        connect.Login({}, [&](const ConnectLoginCallbackInfo& info) {
            continuance = info.ContinuanceToken;
            device.User = info.LocalUserId;
            done = true;
        });
        TickUntil([&] { return done; });
        if (!device.User.IsValid()) {
            done = false;
            connect.CreateUser({continuance}, [&](const CreateUserCallbackInfo& info) {
                device.User = info.LocalUserId;
                done = true;
            });
            TickUntil([&] { return done; });
        }
        return device;
    }

    void TickAll() {
        for (Device& device : _devices) {
            device.Platform->Tick();
        }
    }

    // Ticks every device until the condition holds; false after the bound.
    bool TickUntil(const std::function<bool()>& condition, int maxTicks = 50) {
        for (int tick = 0; tick < maxTicks; ++tick) {
            if (condition()) {
                return true;
            }
            TickAll();
        }
        return condition();
    }

    // Starts an operation with a callback and ticks until it is answered;
    // the default info (an UnexpectedError) when no answer came in time.
    template <typename Info>
    Info Await(const std::function<void(std::function<void(const Info&)>)>& start) {
        return AwaitCallback<Info>(start,
                                   [this](const std::function<bool()>& answered) { return TickUntil(answered); });
    }

private:
    MemoryUserStore _users;
    EosWorld _world;
    std::deque<Device> _devices;  // a deque keeps handed-out references valid
};

}  // namespace Platform::Eos
