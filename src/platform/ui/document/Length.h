#pragma once

namespace Platform::UI::Document {

enum class LengthUnit : int { Auto = 0, Pixel = 1, Percent = 2 };

// A style length: auto (the layout decides), pixels, or a percentage of the
// parent's content box along the same axis.
struct Length {
    float value = 0.0f;
    LengthUnit unit = LengthUnit::Auto;

    static constexpr Length Auto() { return {0.0f, LengthUnit::Auto}; }
    static constexpr Length Px(float pixels) { return {pixels, LengthUnit::Pixel}; }
    static constexpr Length Percent(float percent) { return {percent, LengthUnit::Percent}; }

    constexpr bool IsAuto() const { return unit == LengthUnit::Auto; }
    // Pixels against a parent length; `fallback` for auto.
    constexpr float Resolve(float parentLength, float fallback) const {
        switch (unit) {
            case LengthUnit::Pixel:
                return value;
            case LengthUnit::Percent:
                return parentLength * value / 100.0f;
            case LengthUnit::Auto:
                break;
        }
        return fallback;
    }
    constexpr bool operator==(const Length& o) const { return value == o.value && unit == o.unit; }
};

}  // namespace Platform::UI::Document
