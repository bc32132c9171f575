/*
 * Runs several client platforms against one server port from a single test thread. AddDevice
 * builds a platform around its own backend, and AddLoggedInDevice then takes it through the login
 * calls. Each call is started by Await, which hands over to TickUntil; that ticks every device,
 * not just the calling one, until the answer has come or the limit has passed.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/eos/CallbackAwait.h"
#include "platform/eos/DevServerBackend.h"
#include "platform/eos/PlatformInterface.h"

namespace Hobnook::DevServer {

// For tests: devices whose platforms talk to a local server over real
// loopback sockets. Waiting is on the sockets' arrivals, bounded by a
// real-time limit, never a sleep.
class SocketDevices {
public:
    static constexpr std::chrono::seconds WaitLimit{10};

    struct Device {
        // Not owned here: the backend is moved into Platform, and this pointer is kept to wait on
        // its socket.
        Platform::Eos::DevServerBackend* Backend = nullptr;
        std::unique_ptr<Platform::Eos::PlatformInterface> Platform;
        Platform::Eos::ProductUserId User;
    };

    explicit SocketDevices(std::uint16_t port) : _port(port) {}

    Device& AddDevice(const std::string& deviceKey) {
        auto backend = std::make_unique<Platform::Eos::DevServerBackend>(_port);
        // A deque keeps references to its elements valid when more are added at the end, so a
        // Device& returned earlier survives later AddDevice calls. A vector could move them.
        Device& device = _devices.emplace_back();
        // Taken before the move below, which leaves the local pointer null.
        device.Backend = backend.get();
        device.Platform = std::make_unique<Platform::Eos::PlatformInterface>(
            Platform::Eos::PlatformOptions{"Hobnook", deviceKey}, std::move(backend));
        return device;
    }

    // A device through the device-id login road; its user stays invalid
    // when a step failed.
    Device& AddLoggedInDevice(const std::string& deviceKey) {
        using namespace Platform::Eos;
        Device& device = AddDevice(deviceKey);
        ConnectInterface& connect = device.Platform->GetConnectInterface();
        // The answer is waited for but not examined; the login that follows decides what happens
        // next.
        Await<CreateDeviceIdCallbackInfo>([&](auto done) { connect.CreateDeviceId({"test"}, done); });
        const ConnectLoginCallbackInfo login =
            Await<ConnectLoginCallbackInfo>([&](auto done) { connect.Login({}, done); });
        device.User = login.LocalUserId;
        // InvalidUser means the credential has no user yet. The login's continuance token is then
        // used to create one, whose id replaces the one from the login.
        if (login.ResultCode == Result::InvalidUser) {
            device.User = Await<CreateUserCallbackInfo>([&](auto done) {
                              connect.CreateUser({login.ContinuanceToken}, done);
                          }).LocalUserId;
        }
        return device;
    }

    // Destroys the newest device, so references to it end here while those to the others stay
    // valid. The deque must not be empty.
    void RemoveLast() { _devices.pop_back(); }

    // Returns true as soon as the condition holds after a round of ticks. It is tested before the
    // deadline, so an answer that arrives in the last round still counts.
    bool TickUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        for (;;) {
            for (Device& device : _devices) {
                device.Platform->Tick();
            }
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            for (Device& device : _devices) {
                // Each device is given up to 5 ms; the first with something incoming ends the
                // round so that the ticks can handle it. With three quiet devices a round waits
                // about 15 ms.
                if (device.Backend->WaitForIncoming(std::chrono::milliseconds(5))) {
                    break;
                }
            }
        }
    }

    // The answer, or the default info (an UnexpectedError) after the limit.
    template <typename Info>
    Info Await(const std::function<void(std::function<void(const Info&)>)>& start) {
        return Platform::Eos::AwaitCallback<Info>(
            start, [this](const std::function<bool()>& answered) { return TickUntil(answered); });
    }

private:
    std::uint16_t _port;
    std::deque<Device> _devices;
};

}  // namespace Hobnook::DevServer
