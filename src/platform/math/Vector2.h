/*
 * Provides a two-float value type whose simple arithmetic is inline and constexpr, while functions
 * needing square roots, trigonometry or exceptions are defined out of line. The static helpers
 * return new vectors and leave their arguments alone; compound assignments and the non-const index
 * operator change the object itself. Nothing here includes another header, so clamping is written
 * out by hand.
 */
#pragma once

namespace engine {

// A point or direction on the screen or in a plane. Equality is exact.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // 0 is x and 1 is y; another index throws std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    // Avoids the square root, so it suits comparisons, provided the other side is squared as well:
    // (3, 4) gives 25, to be compared with 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // Zero for vectors shorter than 1e-5.
    Vector2 normalized() const;

    constexpr Vector2& operator+=(Vector2 v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr bool operator==(Vector2, Vector2) = default;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // Beyond 0..1 it continues along the line: (0, 0) to (2, 4) at 1.5 gives (3, 6).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    // The normal must have unit length, because its length enters twice. Direction (1, -1) on
    // normal (0, 1) has dot product -1 and becomes (1, 1); with normal (0, 2) it would become (1,
    // 7).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }

    static float Distance(Vector2 a, Vector2 b);
    // Lands exactly on target once the step covers the remaining distance, so repeated calls with
    // a positive step do not overshoot.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Shortens but does not lengthen: (3, 4) limited to 2 becomes about (1.2, 1.6), while limited
    // to 10 it comes back unchanged.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Degrees in 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when turning from `from` to `to` is counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to);
};

}  // namespace engine
