#pragma once

namespace Platform::Engine {

// Monotonic real time in seconds. The runtime reads it once per frame; tests
// use ManualClock and step it by hand.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double NowSeconds() const = 0;
};

class SystemClock : public IClock {
public:
    double NowSeconds() const override;
};

class ManualClock : public IClock {
public:
    explicit ManualClock(double startSeconds = 0.0) : _now(startSeconds) {}
    double NowSeconds() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now;
};

}  // namespace Platform::Engine
