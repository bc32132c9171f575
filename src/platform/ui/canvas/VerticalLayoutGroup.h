#pragma once

#include "platform/ui/canvas/HorizontalOrVerticalLayoutGroup.h"

namespace Platform::UI::Canvas {

// Children in a column, top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Platform::UI::Canvas
