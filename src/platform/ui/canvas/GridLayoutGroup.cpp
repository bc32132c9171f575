/*
 * Arranges children in equal cells, row by row, and reports the size the grid needs.
 * CalculateSizes and SetChildren each handle one axis per call and share the column count from
 * Columns, except when the width is being measured. A flexible grid takes its columns from its
 * current width, so that width must be settled before the height is calculated or children are
 * placed.
 */
#include "platform/ui/canvas/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {

int GridLayoutGroup::Columns(int childCount) const {
    // At least 1, because the row case divides by it.
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (childCount + count - 1) / count);
        case GridConstraint::Flexible:
            break;
    }
    const float width = OwnSize(0) - PaddingAlong(0);
    const float step = cellSize.x + spacing.x;
    // A row has one gap fewer than cells, so adding one spacing lets every column cost a full
    // step: width 320, cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding
    // from losing a column that fits exactly.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
    return std::clamp(fit, 1, std::max(1, childCount));
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) {
    const int count = static_cast<int>(LayoutChildren().size());
    LayoutSizes sizes;
    if (axis == 0) {
        int columns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            columns = std::max(1, constraintCount);
        } else if (constraint == GridConstraint::FixedRowCount) {
            columns = std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        } else {
            // The width is what is being asked for here, so a flexible grid aims for a square: 7
            // children give 3 columns.
            columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
        sizes.min = PaddingAlong(0) + cellSize.x * static_cast<float>(columns) +
                    spacing.x * static_cast<float>(columns - 1);
        sizes.preferred = sizes.min;
        return sizes;
    }
    const int columns = Columns(count);
    // With no children there are no rows, and the height is the padding alone.
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    sizes.min = PaddingAlong(1) + cellSize.y * static_cast<float>(rows) +
                spacing.y * static_cast<float>(std::max(0, rows - 1));
    sizes.preferred = sizes.min;
    return sizes;
}

void GridLayoutGroup::SetChildren(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int columns = Columns(count);
    const int rows = (count + columns - 1) / columns;
    // A single short row counts only the cells it fills, so StartOffset aligns the children and
    // not empty columns.
    const int cellsAlong = axis == 0 ? std::min(columns, count) : rows;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const float block = cell * static_cast<float>(cellsAlong) + gap * static_cast<float>(cellsAlong - 1);
    const float start = StartOffset(axis, block);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1.
        const int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + static_cast<float>(index) * (cell + gap), cell);
    }
}

}  // namespace Platform::UI::Canvas
