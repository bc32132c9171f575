#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/async/Task.h"

namespace Platform::Device {

// Headphone detection and the platform's audio-configuration-changed
// notification. Handlers run on the main thread.
class IAudioDevices {
public:
    using Handler = std::function<void()>;

    virtual ~IAudioDevices() = default;
    virtual bool HeadphonesConnected() const = 0;
    // Asks the player (or the platform) to confirm headphones are in use.
    virtual Async::Task<bool> ConfirmHeadphonesAsync() = 0;
    // Returns an id for RemoveDeviceChangedHandler; never 0.
    virtual std::uint64_t AddDeviceChangedHandler(Handler handler) = 0;
    virtual void RemoveDeviceChangedHandler(std::uint64_t id) = 0;
};

// Headless: no headphone detector, so it answers "no headphones" unless a
// test sets otherwise, and device changes happen when a test raises one.
class HeadlessAudioDevices : public IAudioDevices {
public:
    bool HeadphonesConnected() const override { return _connected; }
    Async::Task<bool> ConfirmHeadphonesAsync() override {
        ++_confirmCount;
        return Async::FromResult(_confirmAnswer);
    }
    std::uint64_t AddDeviceChangedHandler(Handler handler) override {
        const std::uint64_t id = _nextId++;
        _handlers.emplace(id, std::move(handler));
        return id;
    }
    void RemoveDeviceChangedHandler(std::uint64_t id) override { _handlers.erase(id); }

    void SetHeadphonesConnected(bool connected) { _connected = connected; }
    void SetConfirmAnswer(bool answer) { _confirmAnswer = answer; }
    int ConfirmCount() const { return _confirmCount; }
    // Runs every handler registered now; a handler may remove itself.
    void RaiseDeviceChanged() {
        const std::map<std::uint64_t, Handler> snapshot = _handlers;
        for (const auto& [id, handler] : snapshot) {
            handler();
        }
    }

private:
    bool _connected = false;
    bool _confirmAnswer = false;
    int _confirmCount = 0;
    std::uint64_t _nextId = 1;
    std::map<std::uint64_t, Handler> _handlers;
};

}  // namespace Platform::Device
