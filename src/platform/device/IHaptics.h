#pragma once

#include <stdexcept>

namespace Platform::Device {

// Thrown by a platform's haptics bridge; callers swallow it, since a
// missing vibration must never break a button.
class HapticsBridgeError : public std::runtime_error {
public:
    explicit HapticsBridgeError(const char* what) : std::runtime_error(what) {}
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // One short "clock tick" click.
    virtual void PlayClockTick() = 0;
};

// Headless: counts the clicks; a test can make the bridge fail.
class HeadlessHaptics : public IHaptics {
public:
    void PlayClockTick() override {
        if (_bridgeFails) {
            throw HapticsBridgeError("haptics bridge unavailable");
        }
        ++_ticks;
    }
    void SetBridgeFails(bool fails) { _bridgeFails = fails; }
    int Ticks() const { return _ticks; }

private:
    bool _bridgeFails = false;
    int _ticks = 0;
};

}  // namespace Platform::Device
