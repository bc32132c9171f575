/*
 * Settles the layer by elimination: a toolkit without an order loses to one that has it, and two
 * orders are compared, so 5 against 5 gives Document.
 */
#include "platform/ui/driver/UiLayerRules.h"

namespace Platform::UI {

UiLayer UiLayerRules::TopLayer(std::optional<int> canvasSortingOrder,
                               std::optional<int> documentSortingOrder) {
    if (!canvasSortingOrder && !documentSortingOrder) {
        return UiLayer::None;
    }
    if (!documentSortingOrder) {
        return UiLayer::Canvas;
    }
    if (!canvasSortingOrder) {
        return UiLayer::Document;
    }
    return *canvasSortingOrder > *documentSortingOrder ? UiLayer::Canvas : UiLayer::Document;
}

}  // namespace Platform::UI
