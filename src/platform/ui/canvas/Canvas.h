#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class Runtime;
}

namespace Platform::UI::Canvas {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A surface UI is laid out and drawn on. A root canvas in screen space spans
// the screen: its rect is the screen size divided by the scale factor and its
// transform is scaled so that world units are screen pixels (origin bottom
// left). Headless, a camera canvas is laid out like an overlay. A nested
// canvas draws with its parent unless it overrides the sorting.
class Canvas : public Engine::Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // The camera of a camera or world canvas (kept for callers; not used headless).
    Engine::Handle<Engine::Component> WorldCamera() const { return _worldCamera; }
    void SetWorldCamera(Engine::Component* camera) { _worldCamera = camera; }

    // Screen pixels per canvas unit: the scaler's, or the one set here.
    float ScaleFactor() const;
    void SetScaleFactor(float scale);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The order this canvas draws (and is hit) in: its own when it is a root
    // or overrides sorting, else its parent canvas's.
    int EffectiveSortingOrder();

    // Lays out this root canvas and everything on it.
    void UpdateLayout();
    // Lays out every root canvas of the running scenes.
    static void ForceUpdateCanvases();
    // Raised after the layout pass of each frame, before drawing.
    static Engine::EngineEvent<>& WillRenderCanvases();
    // Runs the layout pass and WillRenderCanvases in each frame of the runtime
    // (before the GUI pass). Returns the frame-hook id.
    static std::uint64_t AttachTo(Engine::Runtime& runtime);

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    Engine::Handle<Engine::Component> _worldCamera;
};

}  // namespace Platform::UI::Canvas
