#include "platform/math/PerlinNoise.h"

#include <stb_perlin.h>

#include "platform/math/Mathf.h"

namespace engine::Mathf {

float PerlinNoise(float x, float y) {
    // stb's noise lies in about -1..1; a plane at z = 0 of its three-dimensional noise.
    return Clamp01((stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) + 1.0f) * 0.5f);
}

}  // namespace engine::Mathf
