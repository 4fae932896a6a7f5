/*
 * Checks that a seeded generator can be replayed and that its ranges keep their ends: integers
 * leave out the maximum, floats may include it. Seeds are fixed, so the loops over thousands of
 * draws give the same outcome on each run.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw on one generator, so a kind that used up a different amount of its
// output would shift the values after it. The argument types pick the integer or the float Range.
std::vector<float> Draws(Random& random, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Value());
        values.push_back(static_cast<float>(random.Range(-50, 50)));
        values.push_back(random.Range(-2.0f, 3.0f));
    }
    return values;
}

TEST(RandomTest, TheSameSeedReplaysTheSameSequence) {
    Random first(1234);
    Random second(1234);
    EXPECT_EQ(Draws(first, 200), Draws(second, 200));

    Random other(1235);
    Random again(1234);
    EXPECT_NE(Draws(other, 20), Draws(again, 20));

    // Seeding again must wipe out the 60 draws already made.
    again.Seed(1234);
    Random fresh(1234);
    EXPECT_EQ(Draws(again, 20), Draws(fresh, 20));
}

TEST(RandomTest, IntegerRangeIsDerivedFromTheRawGeneratorOutput) {
    // mt19937's first output for seed 5489 is 3499211612; its remainder by 10 is 2.
    // A standard-library distribution would not be bound to give this on every platform.
    Random random(5489);
    EXPECT_EQ(random.Range(0, 10), 2);
}

TEST(RandomTest, IntegerRangesStayInBoundsAndReachEveryValue) {
    struct Case {
        int min;
        int max;
        int lowest;
        int highest;
    };
    // The last two rows are the odd ones: equal ends return that value, and with 10 and 5 the
    // first end is still included and the second left out, giving 6 to 10.
    const Case cases[] = {{0, 10, 0, 9}, {-3, 2, -3, 1}, {5, 6, 5, 5}, {7, 7, 7, 7}, {10, 5, 6, 10}};
    Random random(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.lowest) << c.min << ".." << c.max;
            ASSERT_LE(value, c.highest) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // Together with the bounds above, the count proves that every value in the range came up.
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, TheWidestIntegerRangeDoesNotOverflow) {
    Random random(7);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random random(99);
    // The extremes start outside 0..1 on the wrong side, so the first draw replaces both.
    float lowest = 2.0f;
    float highest = -1.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(-4.0f, -1.5f);
        ASSERT_GE(ranged, -4.0f);
        ASSERT_LE(ranged, -1.5f);
        // Float ends may be given in either order.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PointsLieInsideOrOnTheUnitShapes) {
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
        // The squared length can be held against 1 directly, as 1 is its own square.
        ASSERT_LE(random.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(random.insideUnitCircle().sqrMagnitude(), 1.0f);
        // Points on the surface get a tolerance because scaling to length 1 rounds.
        ASSERT_NEAR(random.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
