#pragma once

namespace HN::UI {

// The dotted cover's numbers: the coverage value ("height") runs from -0.5
// (clear) to 0.9 (fully covered) and the dot shader draws from it.
class TransitionEffectMath {
public:
    static constexpr float HeightCovered = 0.9f;
    static constexpr float HeightClear = -0.5f;
    // Touches pass once the cover is at or below this height.
    static constexpr float BlockingThreshold = -0.45f;

    // Coverage 0..1 to a height; outside that range it holds at clear or covered.
    static float HeightForCoverage(float coverage);
    static bool BlocksTouches(float height) { return height > BlockingThreshold; }
    // 3t^2 - 2t^3 with t = elapsed / duration clamped to 0..1.
    static float Smoothstep(float elapsed, float duration);
    // The aspect ratio the shader's dots use for a cover size; the fallback
    // when the cover is not taller than one unit.
    static float AspectRatio(float width, float height, float fallback);
};

}  // namespace HN::UI
