#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class RectTransform;
}

namespace HN::UI {

// Lets a full-stretch background inside a safe-area node reach the screen edges
// again: after each frame's updates it undoes the safe-area node's insets.
class FullBleed : public Platform::Engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _rt;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _safeArea;
};

}  // namespace HN::UI
