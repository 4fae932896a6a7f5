#include "platform/math/Random.h"

#include <algorithm>

namespace engine {

Random::Random(uint32_t seed) : generator_(seed) {}

void Random::Seed(uint32_t seed) { generator_.seed(seed); }

uint32_t Random::Below(uint64_t count) {
    constexpr uint64_t kOutcomes = uint64_t{1} << 32;
    const uint64_t accepted = kOutcomes - kOutcomes % count;
    uint64_t draw = generator_();
    while (draw >= accepted) draw = generator_();
    return static_cast<uint32_t>(draw % count);
}

int Random::Range(int min, int max) {
    const int64_t low = min;
    const int64_t high = max;
    if (low < high) return static_cast<int>(low + Below(static_cast<uint64_t>(high - low)));
    if (low > high) return static_cast<int>(low - Below(static_cast<uint64_t>(low - high)));
    return min;
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by the largest draw makes 1 reachable.
    constexpr float kLargestDraw = static_cast<float>((1u << 24) - 1u);
    return static_cast<float>(generator_() >> 8) / kLargestDraw;
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.sqrMagnitude() <= 1.0f) return point;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.sqrMagnitude() <= 1.0f) return point;
    }
}

// Normalising a point drawn inside the ball gives an even spread of directions;
// points near the centre are redrawn because their direction is imprecise.
Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 point = insideUnitSphere();
        if (point.sqrMagnitude() > 1e-4f) return point.normalized();
    }
}

}  // namespace engine
