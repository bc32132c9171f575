#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class CanvasScaler;
}

namespace HN::UI {

// For canvases placed in scenes: matches height on screens wider than
// 1500:700, else width, and again whenever the canvas's size changes.
class HNCanvasAspectMatcher : public Platform::Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Apply();

private:
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasScaler> _scaler;
    Platform::Engine::Vector2 _lastSize{-1.0f, -1.0f};
};

}  // namespace HN::UI
