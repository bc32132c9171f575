#pragma once

#include "platform/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI::Canvas {

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Platform::UI::Canvas
