#pragma once

#include "platform/ui/canvas/LayoutGroup.h"

namespace Platform::UI::Canvas {

// Children in a row or a column, with spacing. With child control a child's
// size along an axis comes from its layout sizes: min when space is short,
// up to preferred, and the rest shared by flexibility (force expand counts
// every child as flexible). Without it, children keep their sizes and only move.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes CalculateSizes(int axis) override;
    void SetChildren(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // The axis the children line up along.
    bool IsMainAxis(int axis) const { return (axis == 1) == _vertical; }

    bool _vertical;
};

}  // namespace Platform::UI::Canvas
