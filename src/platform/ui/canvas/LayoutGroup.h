#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/canvas/LayoutMath.h"

namespace Platform::UI::Canvas {

class RectTransform;

// Where inside a layout group's rect its children sit when they leave room.
enum class ChildAlignment : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the rects of its object's active children (those not ignoring
// layout) at each layout pass, and reports the size they need.
class LayoutGroup : public Engine::Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // The group's own sizes along axis 0 (horizontal) or 1 (vertical).
    virtual LayoutSizes CalculateSizes(int axis) = 0;
    // Positions (and, where it controls them, sizes) the children along an axis.
    virtual void SetChildren(int axis) = 0;

    // The children the group lays out, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // 0, 0.5 or 1 along an axis (vertical counts from the top).
    float AlignmentOnAxis(int axis) const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    // Where content of this size starts along an axis, given the alignment.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float OwnSize(int axis) const;
    // Pins the child to the top-left along the axis and places it at pos
    // (from the left or from the top); size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
};

}  // namespace Platform::UI::Canvas
