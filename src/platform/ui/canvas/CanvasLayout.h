#pragma once

namespace Platform::UI::Canvas {

class RectTransform;

// One layout pass over a rect and everything under it, top down: a content
// size fitter sizes its own rect, a layout group places its children
// (horizontally, then vertically), and every rect's transform is moved to
// where its anchors put it.
class CanvasLayout {
public:
    static void Rebuild(RectTransform& root);
};

}  // namespace Platform::UI::Canvas
