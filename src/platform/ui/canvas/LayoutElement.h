#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

// Overrides the sizes a layout group reads for its object. A negative value
// leaves that size to the object's content; ignoreLayout takes the object out
// of its parent's layout altogether.
class LayoutElement : public Engine::Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace Platform::UI::Canvas
