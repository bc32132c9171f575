#pragma once

#include "platform/engine/Component.h"

namespace Platform::UI::Canvas {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rect to its content's min or preferred size, per axis, at each layout pass.
class ContentSizeFitter : public Engine::Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Platform::UI::Canvas
