// Two-dimensional Perlin noise over stb: about 0..1, one half on whole-number points, smooth.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/PerlinNoise.h"

namespace engine {
namespace {

// Gradient noise is zero on whole-number points, which the mapping to 0..1 turns into one half.
TEST(PerlinNoiseTest, StaysInZeroToOneIsHalfOnTheGridAndChangesSmoothly) {
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
    float lowest = 1, highest = 0, largestStep = 0;
    for (int i = 1; i < 4000; ++i) {
        // The slanted path runs to about (40, 12.4) and so crosses many grid cells.
        const float x = i * 0.01f, y = 0.37f + i * 0.003f;
        const float value = Mathf::PerlinNoise(x, y);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        // The second call samples the point one step back, so this is the largest jump between
        // neighbours.
        largestStep = std::max(largestStep, std::fabs(value - Mathf::PerlinNoise(x - 0.01f, y - 0.003f)));
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, 1);
    EXPECT_LT(lowest, 0.3f) << "it spans most of the range";
    EXPECT_GT(highest, 0.7f);
    EXPECT_LT(largestStep, 0.05f);
    EXPECT_EQ(Mathf::PerlinNoise(1.25f, 2.5f), Mathf::PerlinNoise(1.25f, 2.5f)) << "no hidden state";
}

}  // namespace
}  // namespace engine
