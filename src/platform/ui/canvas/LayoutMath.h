#pragma once

namespace Platform::UI::Canvas {

class RectTransform;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// The sizes a layout reads for a rect along axis 0 (horizontal) or 1
// (vertical): a layout element's values where set, else what its layout
// group or text asks for, else nothing. Preferred is never below min.
class LayoutMath {
public:
    static LayoutSizes Sizes(RectTransform& rect, int axis);
};

}  // namespace Platform::UI::Canvas
