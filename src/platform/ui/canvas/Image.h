#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/canvas/Graphic.h"

namespace Platform::UI::Canvas {

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// For horizontal fills 0 is the left; for radial 360 fills 2 is the top.
enum class FillOrigin : int { Left = 0, Bottom = 0, Right = 1, Top = 2 };

// A sprite by resource path, drawn whole, nine-sliced, tiled or partly filled.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount) {
        if (std::isfinite(amount)) {
            _fillAmount = std::clamp(amount, 0.0f, 1.0f);
        }
    }

private:
    float _fillAmount = 1.0f;
};

}  // namespace Platform::UI::Canvas
