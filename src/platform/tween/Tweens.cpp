/*
 * Builds ValueTweens out of two callbacks: one that reads the start value when the tween begins
 * and one that writes the blended value for each eased progress. The start value sits in a
 * shared_ptr because both callbacks need the same copy. The transform versions wrap the general
 * ones with a getter and setter for one property, then pass through OnTransform, which sets target
 * and link.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "platform/engine/Transform.h"
#include "platform/tween/EaseMath.h"

namespace Platform::Tween {
namespace {

using Engine::Color;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// Not clamped: a curve that returns more than 1 goes past to, and one below 0 goes behind from.
// Blend(2, 10, 0.25) gives 4.
float Blend(float from, float to, float eased) {
    return from + (to - from) * eased;
}

Vector3 Blend(const Vector3& from, const Vector3& to, float eased) {
    return {Blend(from.x, to.x, eased), Blend(from.y, to.y, eased), Blend(from.z, to.z, eased)};
}

// The getters and setters hold a raw Transform pointer, so the link is what stops the tween once
// the transform is destroyed. The target is the Transform's address, and KillTarget must be given
// that same address, not the one of its game object.
std::shared_ptr<ValueTween> OnTransform(std::shared_ptr<ValueTween> tween, Transform& transform) {
    tween->SetTarget(&transform);
    tween->SetLink(transform);
    return tween;
}

}  // namespace

// The getter runs when the delay has passed, not here, so the tween starts from the value found at
// that moment. Whatever getter and setter capture must live as long as the tween plays, or the
// caller must link the tween to it.
std::shared_ptr<ValueTween> Tweens::Float(FloatGetter getter, FloatSetter setter, float to, float duration) {
    auto from = std::make_shared<float>(0.0f);
    return std::make_shared<ValueTween>(
        duration, [from, getter = std::move(getter)] { *from = getter(); },
        [from, setter = std::move(setter), to](float eased) { setter(Blend(*from, to, eased)); });
}

std::shared_ptr<ValueTween> Tweens::FloatFromTo(float from, float to, float duration, FloatSetter setter) {
    // There is nothing to capture at the start, hence the null start callback. The setter first
    // runs when the tween is applied, so from is not written by this call.
    return std::make_shared<ValueTween>(
        duration, nullptr,
        [setter = std::move(setter), from, to](float eased) { setter(Blend(from, to, eased)); });
}

std::shared_ptr<ValueTween> Tweens::Vector2To(std::function<Vector2()> getter,
                                              std::function<void(Vector2)> setter, Vector2 to,
                                              float duration) {
    auto from = std::make_shared<Vector2>();
    return std::make_shared<ValueTween>(
        duration, [from, getter = std::move(getter)] { *from = getter(); },
        [from, setter = std::move(setter), to](float eased) {
            setter({Blend(from->x, to.x, eased), Blend(from->y, to.y, eased)});
        });
}

std::shared_ptr<ValueTween> Tweens::Vector3To(std::function<Vector3()> getter,
                                              std::function<void(Vector3)> setter, Vector3 to,
                                              float duration) {
    auto from = std::make_shared<Vector3>();
    return std::make_shared<ValueTween>(
        duration, [from, getter = std::move(getter)] { *from = getter(); },
        [from, setter = std::move(setter), to](float eased) { setter(Blend(*from, to, eased)); });
}

// Alpha is blended like the other channels, so a colour change that should keep its opacity needs
// the current alpha in to.
std::shared_ptr<ValueTween> Tweens::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter,
                                            Color to, float duration) {
    auto from = std::make_shared<Color>();
    return std::make_shared<ValueTween>(
        duration, [from, getter = std::move(getter)] { *from = getter(); },
        [from, setter = std::move(setter), to](float eased) {
            setter({Blend(from->r, to.r, eased), Blend(from->g, to.g, eased), Blend(from->b, to.b, eased),
                    Blend(from->a, to.a, eased)});
        });
}

// Counting works in both directions because trunc rounds towards from. From 10 to 7 at half way
// the distance is -1.5, cut to -1, so 9 is shown; 7 appears only when eased reaches 1. The
// subtraction is done in double since to - from can exceed the range of int.
std::shared_ptr<ValueTween> Tweens::Count(int from, int to, float duration,
                                          std::function<void(int)> onValue) {
    auto shown = std::make_shared<long long>(0);
    auto first = std::make_shared<bool>(true);
    auto tween = std::make_shared<ValueTween>(
        duration, nullptr, [shown, first, onValue = std::move(onValue), from, to](float eased) {
            // Whole steps reached so far: the count shows "to" only at the end.
            const double travelled = (static_cast<double>(to) - from) * eased;
            const long long value =
                static_cast<long long>(from) + static_cast<long long>(std::trunc(travelled));
            // The first flag makes the opening value go out even when it equals the initial 0 in
            // shown. After that only changes are reported, so a count with from equal to to calls
            // onValue once.
            if (*first || value != *shown) {
                *first = false;
                *shown = value;
                // The value fits an int as long as eased stays within 0..1, since it then lies
                // between from and to.
                onValue(static_cast<int>(value));
            }
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

// Adds an offset to the value found at the start instead of moving to a new one. Each write is
// computed from rest, not from the last written value, so offsets do not pile up over the frames.
std::shared_ptr<ValueTween> Tweens::PunchVector3(std::function<Vector3()> getter,
                                                 std::function<void(Vector3)> setter, Vector3 strength,
                                                 float duration, int vibrato, float elasticity) {
    auto rest = std::make_shared<Vector3>();
    auto tween = std::make_shared<ValueTween>(
        duration, [rest, getter = std::move(getter)] { *rest = getter(); },
        [rest, setter = std::move(setter), strength, vibrato, elasticity](float eased) {
            setter(*rest + strength * EaseMath::Punch(eased, vibrato, elasticity));
        });
    // EaseMath::Punch shapes the swing itself and expects plain progress; another ease on top
    // would distort its timing.
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<ValueTween> Tweens::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(
        Vector3To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration),
        transform);
}

std::shared_ptr<ValueTween> Tweens::LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(Vector3To([t] { return t->LocalPosition(); },
                                 [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration),
                       transform);
}

std::shared_ptr<ValueTween> Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return OnTransform(
        Vector3To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration),
        transform);
}

// The angles are blended one by one as plain numbers, with no search for the shorter way round.
// From 350 to 10 the halfway angle is 180, so a short turn across zero needs 370 as its goal.
std::shared_ptr<ValueTween> Tweens::Rotate(Transform& transform, Vector3 toEuler, float duration) {
    Transform* t = &transform;
    return OnTransform(Vector3To([t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); },
                                 toEuler, duration),
                       transform);
}

// Only the starting angles are read back from the transform. Later writes come from that stored
// value, so it does not matter in which range the getter reports angles during the turn.
std::shared_ptr<ValueTween> Tweens::LocalRotate(Transform& transform, Vector3 toEuler, float duration) {
    Transform* t = &transform;
    return OnTransform(Vector3To([t] { return t->LocalEulerAngles(); },
                                 [t](Vector3 v) { t->SetLocalEulerAngles(v); }, toEuler, duration),
                       transform);
}

// The strength is added to the scale, not multiplied with it: at rest scale 1, strength 0.2 and a
// punch factor of 0.5 the result is 1.1.
std::shared_ptr<ValueTween> Tweens::PunchScale(Transform& transform, Vector3 strength, float duration,
                                               int vibrato, float elasticity) {
    Transform* t = &transform;
    return OnTransform(PunchVector3([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                                    strength, duration, vibrato, elasticity),
                       transform);
}

// Works in local space, so the parent may move during the punch. Other writes to the local
// position are overwritten at the next step, because the setter places it relative to the stored
// rest.
std::shared_ptr<ValueTween> Tweens::PunchPosition(Transform& transform, Vector3 strength, float duration,
                                                  int vibrato, float elasticity) {
    Transform* t = &transform;
    return OnTransform(
        PunchVector3([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, strength,
                     duration, vibrato, elasticity),
        transform);
}

}  // namespace Platform::Tween
