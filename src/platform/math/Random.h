#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <random>

namespace engine {

// The game's single source of randomness. Everything is derived from raw
// mt19937 output with fixed arithmetic, never from the standard distributions
// (whose results differ between standard libraries), so a seed replays exactly
// on every platform.
class Random {
public:
    explicit Random(uint32_t seed);
    void Seed(uint32_t seed);

    // [min, max): max is excluded; min == max gives min. With min > max the
    // range mirrors to (max, min]: min may come out, max never does.
    int Range(int min, int max);
    // [min, max], both ends included; either order.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();

private:
    // Uniform in [0, count) without modulo bias; count >= 1.
    uint32_t Below(uint64_t count);

    std::mt19937 generator_;
};

}  // namespace engine
