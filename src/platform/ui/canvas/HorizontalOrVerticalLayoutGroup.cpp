/*
 * Measures and places children one axis at a time, with different rules for the axis they line up
 * on and the one across it. CalculateSizes sums the children's sizes on the first and takes the
 * largest on the second; SetChildren then weighs the same figures against the rect's actual size.
 * Both read a child through ChildSizes, which may run a nested group's CalculateSizes by way of
 * LayoutMath::Sizes.
 */
#include "platform/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

// An uncontrolled child reports its current size as both min and preferred, so its slot cannot
// shrink below it. Force expand raises flexible to at least 1 and keeps a larger value.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (Controls(axis)) {
        sizes = LayoutMath::Sizes(child, axis);
    } else {
        const Engine::Vector2 size = child.Size();
        sizes.min = sizes.preferred = axis == 0 ? size.x : size.y;
    }
    if (Expands(axis)) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    const float pad = PaddingAlong(axis);
    LayoutSizes total{pad, pad, 0.0f};
    const std::vector<RectTransform*> children = LayoutChildren();
    const bool main = IsMainAxis(axis);
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (main) {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min + pad);
            total.preferred = std::max(total.preferred, sizes.preferred + pad);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // The loop added one spacing per child, but n children have n - 1 gaps. With no children the
    // total stays at the padding.
    if (main && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const float size = OwnSize(axis);
    const float alignment = AlignmentOnAxis(axis);
    if (!IsMainAxis(axis)) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // A flexible child fills the inner size, others stop at preferred: with 180 inside, a
            // child preferring 50 gets 50, or 180 if flexible.
            const float required =
                std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, required);
            if (Controls(axis)) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float actual = axis == 0 ? child->Size().x : child->Size().y;
                SetChildAlongAxis(*child, axis, start + (required - actual) * alignment);
            }
        }
        return;
    }

    const LayoutSizes total = CalculateSizes(axis);
    float pos = PaddingStart(axis);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible <= 0.0f) {
            // StartOffset adds the padding itself, so it is taken off here to avoid counting it
            // twice.
            pos = StartOffset(axis, total.preferred - PaddingAlong(axis));
        } else {
            flexibleShare = surplus / total.flexible;
        }
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. Size 70 with min 50 and preferred 110 gives 20 / 60, so
    // each child grows a third of the way from min to preferred.
    if (total.min != total.preferred) {
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float actual = axis == 0 ? child->Size().x : child->Size().y;
            // The child is aligned inside its slot, which may be larger than the child; the next
            // slot still follows this one's full size.
            SetChildAlongAxis(*child, axis, pos + (childSize - actual) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace Platform::UI::Canvas
