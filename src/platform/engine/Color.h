/*
 * Holds a colour as four floats and offers constants, conversions and arithmetic on it. Everything
 * is passed and returned by value or const reference, and the operators return new colours. The
 * arithmetic does not clamp, so results may leave the nominal range.
 */
#pragma once

#include <optional>
#include <string_view>

namespace Platform::Engine {

// A linear RGBA colour, each channel nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-built colour equals Black() and not Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The odd fractions are 235/255 and 4/255.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // From 8-bit channels (0..255).
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        // Dividing by a float avoids integer division, which would turn 128 into 0. Values outside
        // 0..255 are not clamped.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); none for anything else.
    static std::optional<Color> ParseHtml(std::string_view text);

    // Channel-wise blend with t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t);
    // Compares with a tolerance, for results of arithmetic that operator== would call different.
    static bool Approximately(const Color& x, const Color& y);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: White() * 0.5f is half transparent, not just darker.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace Platform::Engine
