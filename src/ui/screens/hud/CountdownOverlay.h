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
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The big digits counted down before play starts, each popping in, holding
// with its sound and shrinking away, then the last one once more shrinking
// to nothing. Runs on game time, so it freezes while the time scale is 0.
// A new count kills the running one without completing it: only the count
// that plays to its end raises CountdownFinished. Main thread only.
class CountdownOverlay : public Platform::Engine::Component {
public:
    static constexpr int DefaultCountFrom = 3;
    static constexpr float AnimationTime = 0.4f;
    static constexpr float ScaleBounce = 1.1f;
    static constexpr float HoldTime = 0.35f;
    static constexpr float DigitSeconds = 0.75f;
    static constexpr float OutroSeconds = 0.3f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> Label;
    Platform::Engine::EngineEvent<> CountdownFinished{"[CountdownOverlay] CountdownFinished: "};

    // The screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void ShowCountdown(int countFrom = DefaultCountFrom);
    bool IsCounting() const;

    void OnDestroy() override;

private:
    void SetLabelAlpha(float alpha);
    void SetLabelScale(float scale);

    std::shared_ptr<Platform::Tween::Sequence> _anim;
};

}  // namespace HN::UI::Screens
