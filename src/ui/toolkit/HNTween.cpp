/*
 * Creates sequences and count tweens on the shared driver. NewSequence links a sequence to its
 * owner and picks its clock, and Restart builds on it to keep one sequence per held pointer.
 * CountUp filters the tween's updates so that the callback hears about changes only.
 */
#include "ui/toolkit/HNTween.h"

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace HN::UI {

HNTween::SequencePtr HNTween::NewSequence(const Platform::Engine::Object& owner, bool unscaled) {
    SequencePtr sequence = Platform::Tween::TweenDriver::Shared().NewSequence();
    sequence->SetLink(owner);
    sequence->SetTimeBase(unscaled ? Platform::Tween::TimeBase::Unscaled : Platform::Tween::TimeBase::Scaled);
    return sequence;
}

HNTween::SequencePtr HNTween::Restart(SequencePtr& held, const Platform::Engine::Object& owner, bool unscaled) {
    if (held != nullptr) {
        held->Kill();
    }
    held = NewSequence(owner, unscaled);
    // The caller gets the same sequence that held now stores, so steps can be chained straight
    // onto the call.
    return held;
}

Platform::UI::Canvas::CanvasGroup* HNTween::EnsureCanvasGroup(Platform::Engine::GameObject& object) {
    if (auto* group = object.GetComponent<Platform::UI::Canvas::CanvasGroup>()) {
        return group;
    }
    return object.AddComponent<Platform::UI::Canvas::CanvasGroup>();
}

std::shared_ptr<Platform::Tween::ValueTween> HNTween::CountUp(int from, int to, float duration,
                                                              std::function<void(int)> onValue) {
    // The last value sits behind a shared pointer so that copies of the callback share it. The
    // optional tells "nothing delivered yet" from a real 0, so updates of 0, 0, 1, 1, 2 deliver 0,
    // 1, 2.
    auto last = std::make_shared<std::optional<int>>();
    auto tween = Platform::Tween::Tweens::Count(from, to, duration, [last, onValue = std::move(onValue)](int value) {
        if (last->has_value() && **last == value) {
            return;
        }
        *last = value;
        if (onValue) {
            onValue(value);
        }
    });
    return Platform::Tween::TweenDriver::Shared().Play(tween);
}

}  // namespace HN::UI
