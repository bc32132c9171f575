#pragma once

#include <functional>
#include <memory>

namespace Platform::Engine {
class GameObject;
class Object;
}  // namespace Platform::Engine
namespace Platform::Tween {
class Sequence;
class ValueTween;
}  // namespace Platform::Tween
namespace Platform::UI::Canvas {
class CanvasGroup;
}

namespace HN::UI {

// Small helpers over the shared tween manager: every sequence is owned by an
// object (killed with it) and runs on unscaled time unless asked otherwise.
class HNTween {
public:
    using SequencePtr = std::shared_ptr<Platform::Tween::Sequence>;

    static SequencePtr NewSequence(const Platform::Engine::Object& owner, bool unscaled = true);
    // Kills the held sequence without completing it and holds a new one.
    static SequencePtr Restart(SequencePtr& held, const Platform::Engine::Object& owner, bool unscaled = true);
    static Platform::UI::Canvas::CanvasGroup* EnsureCanvasGroup(Platform::Engine::GameObject& object);
    // Counts from..to on game time with the default ease; the callback sees each
    // new whole value once, never the same value twice in a row. Already playing.
    static std::shared_ptr<Platform::Tween::ValueTween> CountUp(int from, int to, float duration,
                                                                std::function<void(int)> onValue);
};

}  // namespace HN::UI
