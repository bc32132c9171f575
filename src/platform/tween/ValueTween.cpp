/*
 * Passes the tween hooks on to the stored callables: OnStart runs the capture that later Apply
 * calls blend from, and an empty callable is skipped.
 */
#include "platform/tween/ValueTween.h"

#include <utility>

namespace Platform::Tween {

ValueTween::ValueTween(float duration, std::function<void()> capture, std::function<void(float eased)> apply)
    : Tween(duration), _capture(std::move(capture)), _apply(std::move(apply)) {}

void ValueTween::OnStart() {
    if (_capture) {
        _capture();
    }
}

void ValueTween::Apply(float localTime, float eased) {
    (void)localTime;
    if (_apply) {
        _apply(eased);
    }
}

}  // namespace Platform::Tween
