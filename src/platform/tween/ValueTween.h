#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace Platform::Tween {

// A tween of any value: at start it asks `capture` to remember where the value
// is, then each step hands the eased progress (may pass 0..1 for Back and
// Elastic curves) to `apply`, which writes the blended value.
class ValueTween : public Tween {
public:
    ValueTween(float duration, std::function<void()> capture, std::function<void(float eased)> apply);

protected:
    void OnStart() override;
    void Apply(float localTime, float eased) override;

private:
    std::function<void()> _capture;
    std::function<void(float)> _apply;
};

}  // namespace Platform::Tween
