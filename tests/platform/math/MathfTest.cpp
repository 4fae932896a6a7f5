/*
 * Fixes the numeric rules of the scalar helpers at the places where implementations tend to
 * differ: exact halves, negative numbers, factors outside 0..1, empty intervals and half turns.
 * Each test stands alone and calls static functions with hand-worked results.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// std::round would fail here, as it sends halves away from zero: 0.5 to 1 and 2.5 to 3.
TEST(MathfTest, RoundingSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {3.5f, 4},    {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(MathfTest, RoundingToDecimalsAlsoSendsHalvesToEven) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // 0.125 and 0.375 are exact in binary and so are true halves: 12.5 goes down to 12, 37.5 up to
    // 38.
    const Case cases[] = {{0.125, 2, 0.12},   {0.375, 2, 0.38},    {2.5, 0, 2.0}, {-0.25, 1, -0.2},
                          {1.2345, 3, 1.234}, {1.23456, 3, 1.235}, {7.0, 2, 7.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Mathf::Round(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
    EXPECT_FLOAT_EQ(Mathf::Round(0.25f, 1), 0.2f);
    // Sixteen decimals are refused with an exception, not cut to a limit.
    EXPECT_THROW(Mathf::Round(1.0, 16), std::invalid_argument);
}

TEST(MathfTest, FloorToIntGoesDownForNegatives) {
    // A plain cast to int would cut toward zero and give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
}

TEST(MathfTest, LerpClampsItsFactorButLerpUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
}

TEST(MathfTest, InverseLerpIsClampedAndZeroForAnEmptyInterval) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // The interval may run downward: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // Equal ends would mean a division by zero, so the result is 0 wherever the value lies.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 9.0f), 0.0f);
}

TEST(MathfTest, AnglesWrapTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 is half a turn once the full turn is taken off, and a half turn comes back as +180, not
    // -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // Unlike std::fmod, which gives -1, the result is brought into 0 up to the length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SmallHelpersFollowTheEngineRules) {
    // Zero counts as positive, so callers get no 0 from it here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Epsilon is the smallest positive float, and Approximately's floor is eight of it.
    EXPECT_EQ(Mathf::Epsilon, std::nextafter(0.0f, 1.0f));
    // The comparison is strict: seven times Epsilon passes and eight times fails. These numbers
    // are subnormal, so a build that flushes them to zero would break the checks.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 7));
    EXPECT_FALSE(Mathf::Approximately(0.0f, Mathf::Epsilon * 8));
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad * Mathf::Rad2Deg, 90.0f);
}

}  // namespace
}  // namespace engine
