#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/LayoutGroup.h"

namespace Platform::UI::Canvas {

enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Children in cells of one size, row by row from the upper left. The whole
// block is placed by the alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    Engine::Vector2 cellSize{100.0f, 100.0f};
    Engine::Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateSizes(int axis) override;
    void SetChildren(int axis) override;

    // Columns used for this many children in this width.
    int Columns(int childCount) const;
};

}  // namespace Platform::UI::Canvas
