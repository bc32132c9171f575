#pragma once

#include <vector>

#include "platform/engine/Color.h"

namespace Platform::Fx {

using Platform::Engine::Color;

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour over 0..1 from colour keys and separate alpha keys, blended
// straight between neighbours. Held by value: a system given a gradient keeps
// its own copy, so refilling the caller's gradient changes nothing already set.
class Gradient {
public:
    // Keys are sorted by time; times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    // White and opaque without keys.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace Platform::Fx
