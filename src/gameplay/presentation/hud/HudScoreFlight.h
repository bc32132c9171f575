#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Gameplay::HUD {

// A flying score label: it holds still for 0.08 s, then arcs on a Bézier
// curve to the score label over 0.55 s, popping up and shrinking, fades in
// the last 15 % and makes the target pulse on arrival. With reduced motion
// it only fades where it appeared. Unscaled time.
class HudScoreFlight : public Platform::Engine::Component {
public:
    using Vector2 = Platform::Engine::Vector2;

    static constexpr float Duration = 0.55f;
    static constexpr float Hold = 0.08f;
    static constexpr float MaxArcHeight = 64.0f;

    void Begin(Platform::UI::Canvas::RectTransform& target, bool perfect);

    // The pure flight curve: position, scale and alpha at progress a (0..1).
    struct Pose {
        Vector2 position;
        float scale = 1.0f;
        float alpha = 1.0f;
    };
    static Pose Evaluate(Vector2 start, Vector2 end, float a, float pop, bool reduceMotion);
    static float Progress(float time);

    void Update() override;
    void OnDisable() override;

private:
    Vector2 EndPoint() const;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _rect;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _target;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _parent;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _alpha;
    Vector2 _start;
    float _time = 0.0f;
    float _pop = 1.1f;
};

}  // namespace Hobnook::Gameplay::HUD
