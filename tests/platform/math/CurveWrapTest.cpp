// Curves that repeat their keyed span before and after it, in code and in scene files.
#include <gtest/gtest.h>

#include "platform/math/Curve.h"

namespace engine {
namespace {

// One row of the table: the mode, a time to ask for and the value expected there.
struct WrapCase {
    const char* name;
    WrapMode mode;
    float time;
    float value;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase. Failures then show the row's name.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }


class CurveWrapTest : public ::testing::TestWithParam<WrapCase> {};

// Linear from (1, 0) to (3, 2): the value is time - 1 inside the keys.
TEST_P(CurveWrapTest, RepeatsTheKeyedSpanAsItsModeSays) {
    const WrapCase& c = GetParam();
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    // Both ends get the mode, so one row can ask for a time on either side of the keys.
    curve.preWrapMode = curve.postWrapMode = c.mode;
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f);
}

// Take the distance from the first key: 102.25 is 101.25 past it, and the remainder by the span of
// 2 is 1.25. Ping-pong repeats every 4: time 3.5 is 2.5 past the key, so it runs back to 4 - 2.5 =
// 1.5. The names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Modes, CurveWrapTest,
                         ::testing::Values(WrapCase{"ClampHoldsTheLastValue", WrapMode::Clamp, 10, 2},
                                           WrapCase{"ClampHoldsTheFirstValue", WrapMode::Clamp, -10, 0},
                                           WrapCase{"LoopAfter", WrapMode::Loop, 3.5f, 0.5f},
                                           WrapCase{"LoopManySpansLater", WrapMode::Loop, 102.25f, 1.25f},
                                           WrapCase{"LoopBefore", WrapMode::Loop, 0.5f, 1.5f},
                                           WrapCase{"PingPongRunsBack", WrapMode::PingPong, 3.5f, 1.5f},
                                           WrapCase{"PingPongAndForthAgain", WrapMode::PingPong, 5.5f, 0.5f},
                                           WrapCase{"PingPongBefore", WrapMode::PingPong, 0.5f, 0.5f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CurveWrapEdgeTest, OneKeyAndNoKeysIgnoreTheWrapAndEachEndHasItsOwnMode) {
    AnimationCurve single{{2, 7}};
    // One key spans no time, so there is no length to take a remainder by.
    single.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(single.Evaluate(100), 7);
    AnimationCurve empty;
    empty.postWrapMode = WrapMode::PingPong;
    EXPECT_EQ(empty.Evaluate(5), 0);

    AnimationCurve mixed = AnimationCurve::Linear(0, 0, 1, 1);
    mixed.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(mixed.Evaluate(1.25f), 0.25f, 1e-5f);
    // A loop on this side would give 0.25.
    EXPECT_EQ(mixed.Evaluate(-0.75f), 0) << "before the keys it still holds";
}

}  // namespace
}  // namespace engine
