#pragma once

#include "platform/engine/Vector2.h"

namespace HN::UI {

// Keeps a popup's requested panel size inside the visible canvas with a margin
// on each side. Sizes in canvas units unless said otherwise.
class PopupShellClamp {
public:
    static constexpr float DefaultMargin = 20.0f;

    // The canvas size in canvas units: the canvas rect once the scaler has been
    // applied, else the screen pixels divided by the expand-mode scale.
    static Platform::Engine::Vector2 ResolveLogicalCanvasSize(Platform::Engine::Vector2 canvasRectSize,
                                                              Platform::Engine::Vector2 referenceResolution,
                                                              Platform::Engine::Vector2 screenPixels);
    // The panel, each axis no larger than the logical canvas less two margins;
    // unchanged when that room cannot be worked out or is not positive.
    static Platform::Engine::Vector2 ClampPanelSize(Platform::Engine::Vector2 panelSize,
                                                    Platform::Engine::Vector2 canvasRectSize,
                                                    Platform::Engine::Vector2 referenceResolution,
                                                    Platform::Engine::Vector2 screenPixels,
                                                    float margin = DefaultMargin);
};

}  // namespace HN::UI
