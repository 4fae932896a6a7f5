// Ease curves: each name maps to its curve, all run from 0 to 1.
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace engine {
namespace {

// Samples the ease curves and compares them with known values: both ends for the whole range of
// eases, then points along individual curves, and lastly the highest point of OutBack.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Covers the values from 0 up to InOutBounce, so an ease declared after that one would not be
    // checked.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        const Ease ease = Ease(i);
        EXPECT_NEAR(EaseProgress(ease, 0.0f), 0.0f, 1e-6f) << "ease " << i;
        EXPECT_NEAR(EaseProgress(ease, 1.0f), 1.0f, 1e-6f) << "ease " << i;
    }
}

TEST(EaseTest, EachEaseFollowsItsCurve) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The bounce values build on each other: OutBounce at 0.5 is 0.765625, InBounce is 1 minus
    // that, 0.234375, and InOutBounce at 0.25 is half of InBounce, 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},  // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        // Back eases with the overshoot 1.70158: below 0 early, above 1 late.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, OutBackPeaksAboutTenPercentPastItsEnd) {
    float peak = 0;
    // The top lies near t = 0.58, and steps of a thousandth come close enough for the tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseProgress(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.001f);
}

}  // namespace
}  // namespace engine
