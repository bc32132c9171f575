#pragma once

#include <vector>

namespace Platform::Fx {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// A value over time through keys, straight between neighbours and flat
// beyond the ends. Held by value: assigning copies the keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Kept in time order; a key at the time of another replaces it.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    // 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Platform::Fx
