#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The "Time up" banner with its swinging timer badge at the end of the round
// clock: it grows in, swings +5 / -5 / +5 degrees and back, and shrinks away
// in 2.85 s of game time (frozen while the time scale is 0). Showing it again
// restarts it; only a run that plays to its end raises AnimationDone.
// Main thread only.
class TimeUpOverlay : public Platform::Engine::Component {
public:
    static constexpr float RotationSpeed = 2.0f;
    static constexpr float ScaleDuration = 0.3f;
    static constexpr float WobbleDegrees = 5.0f;
    static constexpr float SwingQuarterSeconds = 0.375f;
    static constexpr const char* TimerSprite = "Textures/LayerLab/Pictoicon_Timer";
    static constexpr const char* LabelKey = "Time up";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> Label;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> TimerIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> Content;
    Platform::Engine::EngineEvent<> AnimationDone{"[TimeUpOverlay] AnimationDone: "};

    // The screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void ShowTimeUp();
    bool IsPlaying() const;
    // The content's tilt, in degrees (positive: anticlockwise).
    float SwingDegrees() const { return _swingDegrees; }
    void SetSwingDegrees(float degrees);

    void OnDestroy() override;

private:
    std::shared_ptr<Platform::Tween::Sequence> _anim;
    float _swingDegrees = 0.0f;
};

}  // namespace HN::UI::Screens
