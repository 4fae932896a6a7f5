/*
 * Pins down how a keyed curve is evaluated between, at and beyond its keys. The factory functions
 * are checked against hand-worked values, then tangents and the sorted key list are tested on
 * curves built key by key.
 */
#include "platform/math/Curve.h"

#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Smooth step is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625.
TEST(CurveTest, DefaultEaseInOutIsSmoothStepAndHoldsItsEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        float time;
        float value;
    };
    const Case cases[] = {{-5, 0},           {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                          {0.75f, 0.84375f}, {1, 1}, {1.5f, 1},         {100, 1}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;
}

TEST(CurveTest, EaseInOutScalesToItsKeys) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 15);
    // Time 1.5 is a quarter of the way from 1 to 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10 + 10 * 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 10);
}

TEST(CurveTest, EmptyCurveIsZeroAndOneKeyIsConstant) {
    const AnimationCurve empty;
    // The slopes of 5 must have no effect, even at infinite time, as a lone key has no segment.
    const AnimationCurve single{Keyframe(2, 7, 5, 5)};
    for (float time : {-10.0f, 0.0f, 2.0f, 3.5f, Mathf::Infinity}) {
        EXPECT_EQ(empty.Evaluate(time), 0.0f);
        EXPECT_EQ(single.Evaluate(time), 7.0f);
    }
}

TEST(CurveTest, LinearAndConstantCurves) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 2, 4, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 8);
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 3);
}

TEST(CurveTest, TangentsShapeTheSegmentAndInfinityMakesAStep) {
    // Slope 1 leaving a flat key: the curve overshoots the straight line near the start.
    const AnimationCurve shaped{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)};
    // A cubic Hermite segment with start slope 2 and end slope 0 gives 0.19 here.
    EXPECT_GT(shaped.Evaluate(0.1f), 0.1f);
    const AnimationCurve stepped{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)};
    // The step holds the left value up to the next key's time, where the new value already counts.
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0)};
    EXPECT_EQ(curve.keys.front().time, 0.0f);
    // AddKey returns the index at which the key was sorted in.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    // A second key at a taken time is refused with -1, and the first keeps its value of 10.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 25);
}

}  // namespace
}  // namespace engine
