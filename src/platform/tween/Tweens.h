#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/ValueTween.h"

namespace Platform::Engine {
class Transform;
}

namespace Platform::Tween {

// Ready-made tweens. Each returns a tween that is not yet playing: hand it to
// TweenManager::Play or put it in a Sequence. "To" tweens read their start
// value when they begin (after any delay), not when they are made.
//
// Transform tweens target and link to the transform, so killing its tweens by
// target works and a destroyed transform is never written to.
class Tweens {
public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;

    static std::shared_ptr<ValueTween> Float(FloatGetter getter, FloatSetter setter, float to,
                                             float duration);
    static std::shared_ptr<ValueTween> FloatFromTo(float from, float to, float duration, FloatSetter setter);
    static std::shared_ptr<ValueTween> Vector2To(std::function<Engine::Vector2()> getter,
                                                 std::function<void(Engine::Vector2)> setter,
                                                 Engine::Vector2 to, float duration);
    static std::shared_ptr<ValueTween> Vector3To(std::function<Engine::Vector3()> getter,
                                                 std::function<void(Engine::Vector3)> setter,
                                                 Engine::Vector3 to, float duration);
    // Channels may go past 1 (HDR tints).
    static std::shared_ptr<ValueTween> ColorTo(std::function<Engine::Color()> getter,
                                               std::function<void(Engine::Color)> setter, Engine::Color to,
                                               float duration);
    // Counts from..to; onValue runs each time the shown whole number changes
    // (and once at the start).
    static std::shared_ptr<ValueTween> Count(int from, int to, float duration,
                                             std::function<void(int)> onValue);
    // Shakes a value around where it is when the tween begins, back to rest at the end.
    static std::shared_ptr<ValueTween> PunchVector3(std::function<Engine::Vector3()> getter,
                                                    std::function<void(Engine::Vector3)> setter,
                                                    Engine::Vector3 strength, float duration, int vibrato,
                                                    float elasticity);

    static std::shared_ptr<ValueTween> Move(Engine::Transform& transform, Engine::Vector3 to, float duration);
    static std::shared_ptr<ValueTween> LocalMove(Engine::Transform& transform, Engine::Vector3 to,
                                                 float duration);
    static std::shared_ptr<ValueTween> Scale(Engine::Transform& transform, Engine::Vector3 to,
                                             float duration);
    // Euler angles in degrees, blended channel by channel from the current ones.
    static std::shared_ptr<ValueTween> Rotate(Engine::Transform& transform, Engine::Vector3 toEuler,
                                              float duration);
    static std::shared_ptr<ValueTween> LocalRotate(Engine::Transform& transform, Engine::Vector3 toEuler,
                                                   float duration);
    static std::shared_ptr<ValueTween> PunchScale(Engine::Transform& transform, Engine::Vector3 strength,
                                                  float duration, int vibrato, float elasticity);
    static std::shared_ptr<ValueTween> PunchPosition(Engine::Transform& transform, Engine::Vector3 strength,
                                                     float duration, int vibrato, float elasticity);
};

}  // namespace Platform::Tween
