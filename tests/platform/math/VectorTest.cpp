/*
 * Checks vector arithmetic at its edge cases: zero or tiny input, end points passed, indices out
 * of range and the signs of the left-handed axes. EXPECT_EQ is used where the result must equal
 * the expected value exactly, Near or EXPECT_NEAR where roots and divisions may round. The tests
 * share no state, so they can run alone or in any order.
 */
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using test::Near;

// The lengths 9e-6 and 2e-5 lie on either side of the cutoff: the first must give an exact zero,
// the second a full unit vector, so the cutoff can move only between them.
TEST(VectorTest, NormalisingAVectorShorterThanTheThresholdGivesZero) {
    EXPECT_EQ(Vector3(9e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0.0f, -9e-6f).normalized(), Vector2::zero());
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_TRUE(Near(Vector3(2e-5f, 0.0f, 0.0f).normalized(), Vector3::right()));
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, -4.0f).normalized(), Vector3(0.6f, 0.0f, -0.8f)));
}

TEST(VectorTest, EqualityIsExact) {
    EXPECT_NE(Vector3::forward(), Vector3(0.0f, 1e-7f, 1.0f));
    EXPECT_EQ(Vector3(0.0f, 0.0f, 1.0f), Vector3::forward());
    EXPECT_EQ(-Vector3::left(), Vector3::right());
}

TEST(VectorTest, ProjectOnPlaneRemovesTheNormalPartAndIgnoresAZeroNormal) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    // The normal has length 2, so the dot product must be divided by its squared length: 8 / 4 =
    // 2, and 2 times the normal is the (0, 4, 0) taken away.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(3.0f, 0.0f, 5.0f)));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
}

TEST(VectorTest, AngleIsUnsignedDegreesAndZeroAgainstAZeroVector) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90.0f},
        {Vector3::forward(), Vector3::left(), 90.0f},
        {Vector3::forward(), Vector3::back(), 180.0f},
        {Vector3::forward(), Vector3(1.0f, 0.0f, 1.0f), 45.0f},
        {Vector3(0.3f, 0.7f, 0.1f), Vector3(0.3f, 0.7f, 0.1f) * 5.0f, 0.0f},
        {Vector3::zero(), Vector3::up(), 0.0f},
        {Vector3::up(), Vector3::zero(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f);
        // Dropping y keeps the expected angles: the axis directions lie in the xz plane, the
        // scaled pair stays parallel, and up becomes a zero vector, which gives 0.
        EXPECT_NEAR(Vector2::Angle(Vector2(c.from.x, c.from.z), Vector2(c.to.x, c.to.z)), c.degrees, 1e-4f);
    }
}

TEST(VectorTest, SignedAngleFollowsTheAxis) {
    // A positive turn about up carries forward to the right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(VectorTest, WideningKeepsZAtZeroAndNarrowingDropsZ) {
    // Copy initialisation compiles only while the widening conversion is implicit.
    const Vector3 wide = Vector2(1.0f, 2.0f);
    EXPECT_EQ(wide, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
}

TEST(VectorTest, LerpClampsAndMoveTowardsDoesNotOvershoot) {
    const Vector3 a(0.0f, 0.0f, 0.0f);
    const Vector3 b(10.0f, 0.0f, 0.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15.0f, 0.0f, 0.0f));
    // The last argument is a distance, not a fraction: 4 units along a gap of 10, while 40 exceeds
    // the gap and stops at b.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 4.0f), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 40.0f), b);
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2::one(), 7.0f), Vector2::one());
}

TEST(VectorTest, ClampMagnitudeShortensOnlyLongVectors) {
    // Length 10 is scaled by 5 / 10, giving (0, 3, 4); the next vector, about 1.41 long, must come
    // back unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f), Vector3(0.0f, 3.0f, 4.0f)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 1.0f), 5.0f), Vector3(0.0f, 1.0f, 1.0f));
}

TEST(VectorTest, ReflectMirrorsAboutTheNormal) {
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()), Vector3(1.0f, 1.0f, 0.0f));
}

TEST(VectorTest, IndexingReachesComponentsAndRejectsOthers) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    v[2] = 7.0f;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine
