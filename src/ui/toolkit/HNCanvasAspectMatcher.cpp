#include "ui/toolkit/HNCanvasAspectMatcher.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

void HNCanvasAspectMatcher::Awake() {
    _scaler = GetComponent<Platform::UI::Canvas::CanvasScaler>();
}

void HNCanvasAspectMatcher::OnEnable() {
    Apply();
}

void HNCanvasAspectMatcher::Update() {
    // A root canvas's rect follows the screen, so a screen change is a size change.
    if (Platform::UI::Canvas::Screen::Size() != _lastSize) {
        Apply();
    }
}

void HNCanvasAspectMatcher::Apply() {
    _lastSize = Platform::UI::Canvas::Screen::Size();
    if (!_scaler) {
        _scaler = GetComponent<Platform::UI::Canvas::CanvasScaler>();
    }
    HNUIFactory::ApplyAspectMatch(_scaler.Get());
}

}  // namespace HN::UI
