#pragma once

namespace engine::Mathf {

// Smooth two-dimensional Perlin noise with values in about 0..1 (0.5 on whole-number points).
// The pattern repeats every 256 units along each axis.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
