/*
 * Defines a 2D float value type. The plain operators return new vectors and leave their operands
 * alone, the compound ones assign the result of the plain ones, and whatever needs no square root
 * or Mathf is constexpr.
 */
#pragma once

namespace Platform::Engine {

// A 2D vector or point of floats. == compares exactly; use Approximately for
// results of arithmetic.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not caught here, which is why Normalized tests the length before it
    // divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // A NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    float Magnitude() const;
    // Avoids the square root, which is enough for comparing lengths: (3, 4) gives 25 where
    // Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // The unit vector in this direction; zero for a vector shorter than 1e-5.
    Vector2 Normalized() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped to 0..1
    // Multiplies component by component and stays a vector: (2, 3) and (4, 5) give (8, 15), where
    // Dot gives 23.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
    static bool Approximately(const Vector2& a, const Vector2& b);
};

constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

}  // namespace Platform::Engine
