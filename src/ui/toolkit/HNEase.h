#pragma once

namespace HN::UI {

// Elastic curves for the kit's pops; x in 0..1 (0 at or below 0, 1 at or above 1).
class HNEase {
public:
    static float OutElastic(float x);
    static float InOutElastic(float x);
};

}  // namespace HN::UI
