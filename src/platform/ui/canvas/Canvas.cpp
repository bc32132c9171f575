/*
 * Fits root canvases to the screen and lays them out before drawing. AttachTo adds a frame hook
 * that calls ForceUpdateCanvases and then raises WillRenderCanvases, so listeners read rects the
 * layout has already settled. UpdateLayout does the work for one root canvas and returns at once
 * on a nested one. Nested canvases take their scale from the root.
 */
#include "platform/ui/canvas/Canvas.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/CanvasLayout.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"

namespace Platform::UI::Canvas {

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root != this) {
        return root->ScaleFactor();
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->Enabled()) {
        const float scale = scaler->ScaleFactorFor(Screen::Size());
        // UpdateLayout divides the screen size by this value, so a zero, negative or non-finite
        // scaler result becomes 1.
        return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    }
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float scale) {
    if (std::isfinite(scale) && scale > 0.0f) {
        _scaleFactor = scale;
    }
}

bool Canvas::IsRootCanvas() const {
    const Engine::Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        // The walk goes on past the first canvas found, so the last one stored is the topmost.
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

int Canvas::EffectiveSortingOrder() {
    if (IsRootCanvas() || _overrideSorting) {
        return _sortingOrder;
    }
    // IsRootCanvas was false, so the parent cannot be null here.
    Engine::Transform* parent = GetTransform().Parent();
    Canvas* above = parent->GetGameObject().GetComponentInParent<Canvas>(true);
    return above != nullptr ? above->EffectiveSortingOrder() : _sortingOrder;
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) {
        return;
    }
    RectTransform& rect = RectTransform::Of(GetGameObject());
    // A world space canvas keeps its own size and transform.
    if (_renderMode != RenderMode::WorldSpace) {
        const float scale = ScaleFactor();
        const Engine::Vector2 screen = Screen::Size();
        // With a 750 x 350 screen and scale 0.5 the rect is 1500 x 700 units; scaling by 0.5 and
        // centring at (375, 175) makes it cover the screen again.
        rect.SetRootSize(screen / scale);
        rect.SetPivot({0.5f, 0.5f});
        Engine::Transform& transform = GetTransform();
        transform.SetLocalScale({scale, scale, 1.0f});
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        transform.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    }
    CanvasLayout::Rebuild(rect);
}

void Canvas::ForceUpdateCanvases() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    for (Canvas* canvas : runtime->FindObjectsOfType<Canvas>()) {
        if (canvas->IsRootCanvas()) {
            canvas->UpdateLayout();
        }
    }
}

Engine::EngineEvent<>& Canvas::WillRenderCanvases() {
    static Engine::EngineEvent<> event;
    return event;
}

std::uint64_t Canvas::AttachTo(Engine::Runtime& runtime) {
    return runtime.AddFrameHook(Engine::FramePhase::BeforeCanvasRender, "canvas layout", [] {
        ForceUpdateCanvases();
        WillRenderCanvases().Raise();
    });
}

}  // namespace Platform::UI::Canvas
