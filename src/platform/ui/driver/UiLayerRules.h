#pragma once

#include <optional>

namespace Platform::UI {

enum class UiLayer : int { None = 0, Canvas = 1, Document = 2 };

// Which of the two UI toolkits lies on top at a screen point, from the
// sorting order of each one's topmost hit there (none when it has no hit).
// The higher order is on top; at the same order a document is drawn over
// canvases, as documents render after the canvas pass.
class UiLayerRules {
public:
    static UiLayer TopLayer(std::optional<int> canvasSortingOrder, std::optional<int> documentSortingOrder);
};

}  // namespace Platform::UI
