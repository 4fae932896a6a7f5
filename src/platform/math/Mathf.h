#pragma once

#include <cmath>
#include <limits>

// Scalar helpers with the engine's rounding and clamping rules.
namespace engine::Mathf {

inline constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;
// The smallest positive float: "greater than Epsilon" means "not zero".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to 0..1; 0 for an empty interval.
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float delta = target - current;
    if ((delta < 0 ? -delta : delta) <= maxDelta) return target;
    return current + Sign(delta) * maxDelta;
}

inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// Exact halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
int RoundToInt(float value);
float Round(float value);
// Rounds to a number of decimals (0..15) in double precision, halves to even.
double Round(double value, int decimals);
float Round(float value, int decimals);

inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

// Wraps t into [0, length].
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Shortest signed difference from current to target, in degrees (-180, 180].
inline float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

}  // namespace engine::Mathf
