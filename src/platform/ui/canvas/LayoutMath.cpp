/*
 * Settles one rect's sizes along one axis from up to two sources. An enabled layout group, or
 * failing that an enabled text, gives the content's sizes, and an enabled layout element then
 * replaces them value by value. Asking a group makes it measure its own children, so nested groups
 * resolve from the inside out.
 */
#include "platform/ui/canvas/LayoutMath.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::UI::Canvas {

LayoutSizes LayoutMath::Sizes(RectTransform& rect, int axis) {
    LayoutSizes sizes;
    if (auto* group = rect.GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        sizes = group->CalculateSizes(axis);
    } else if (auto* text = rect.GetComponent<Text>(); text != nullptr && text->Enabled()) {
        // Text sets only preferred; min stays 0, so a layout short of room may squeeze it.
        const Engine::Vector2 preferred = text->PreferredSize();
        sizes.preferred = axis == 0 ? preferred.x : preferred.y;
    }
    if (auto* element = rect.GetComponent<LayoutElement>(); element != nullptr && element->Enabled()) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        // Zero counts as set and overrides the content.
        if (min >= 0.0f) {
            sizes.min = min;
        }
        if (preferred >= 0.0f) {
            sizes.preferred = preferred;
        }
        if (flexible >= 0.0f) {
            sizes.flexible = flexible;
        }
    }
    // The two may come from different sources: min 80 with preferred 50 gives 80 for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace Platform::UI::Canvas
