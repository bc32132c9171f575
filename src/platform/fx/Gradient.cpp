/*
 * Blends colour and alpha over time from two separate key lists. SetKeys clamps and sorts both,
 * and Evaluate then finds the neighbouring keys in each list on its own.
 */
#include "platform/fx/Gradient.h"

#include <algorithm>
#include <utility>

namespace Platform::Fx {

namespace {

template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    for (Key& key : keys) {
        key.time = std::clamp(key.time, 0.0f, 1.0f);
    }
    // Sorting comes after clamping, which can make times equal; the stable sort keeps such keys in
    // the order given.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around a time and how far between them it lies.
template <typename Key>
std::pair<size_t, float> Between(const std::vector<Key>& keys, float time) {
    // Needs at least one key, which Evaluate checks before calling.
    if (time <= keys.front().time) {
        return {0, 0.0f};
    }
    // With keys at 0, 0.4 and 1, time 0.7 gives index 1 and 0.5.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (time <= keys[i + 1].time) {
            const float span = keys[i + 1].time - keys[i].time;
            return {i, span > 0.0f ? (time - keys[i].time) / span : 1.0f};
        }
    }
    return {keys.size() - 1, 0.0f};
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    SortKeys(_colorKeys);
    SortKeys(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    if (!_colorKeys.empty()) {
        const auto [index, t] = Between(_colorKeys, time);
        const Color& a = _colorKeys[index].color;
        // Past the last key the index is already the last one, so the neighbour is held in range.
        const Color& b = _colorKeys[std::min(index + 1, _colorKeys.size() - 1)].color;
        result.r = a.r + (b.r - a.r) * t;
        result.g = a.g + (b.g - a.g) * t;
        result.b = a.b + (b.b - a.b) * t;
    }
    if (!_alphaKeys.empty()) {
        // Alpha comes from this list alone; the alpha inside a colour key is ignored.
        const auto [index, t] = Between(_alphaKeys, time);
        const float a = _alphaKeys[index].alpha;
        const float b = _alphaKeys[std::min(index + 1, _alphaKeys.size() - 1)].alpha;
        result.a = a + (b - a) * t;
    } else {
        result.a = 1.0f;
    }
    return result;
}

}  // namespace Platform::Fx
