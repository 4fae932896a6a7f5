/*
 * Fixes the rotation conventions the rest of the engine can be checked against: axis directions,
 * the order of Euler angles, the order of products and the ranges of angles read back. Rotations
 * are mostly compared through SameRotation, because a quaternion and its negative turn vectors
 * alike. Plain equality is kept for cases that must return identity or the target itself. Many
 * checks use Euler to build the expected rotation, so if the Euler tests fail, look at those
 * first.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/MathExpect.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// A rotation in degrees as pitch, yaw and roll, a vector to turn and where it must land.
struct RotatedVector {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// +yaw turns forward to the right, +pitch tilts forward down, +roll turns right to up.
// The two-axis rows only come out right if z is applied first, then x, then y.
const RotatedVector kRotatedVectors[] = {
    {{0, 90, 0}, Vector3::forward(), Vector3::right()},  {{0, -90, 0}, Vector3::forward(), Vector3::left()},
    {{0, 90, 0}, Vector3::right(), Vector3::back()},     {{90, 0, 0}, Vector3::forward(), Vector3::down()},
    {{90, 0, 0}, Vector3::up(), Vector3::forward()},     {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
    {{0, 0, 90}, Vector3::right(), Vector3::up()},       {{0, 0, 90}, Vector3::up(), Vector3::left()},
    {{90, 90, 0}, Vector3::forward(), Vector3::down()},  {{0, 90, 90}, Vector3::up(), Vector3::forward()},
    {{90, 0, 90}, Vector3::right(), Vector3::forward()}, {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
};

// The row (90, 90, 0) shows the order: pitch takes forward to down, and yaw then leaves down
// alone. With yaw first, forward would become right, which pitch does not move.
TEST(QuaternionTest, EulerRotatesVectorsByTheEngineConvention) {
    for (const RotatedVector& c : kRotatedVectors) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
    }
}

TEST(QuaternionTest, EulerComposesYawPitchRoll) {
    // In a product the rightmost factor acts first, so this rolls, then pitches, then yaws. Euler
    // takes the same angles as x, y, z, hence 25, 40, -70.
    const Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(25, Vector3::right()) *
                                Quaternion::AngleAxis(-70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, 40, -70), composed));
}

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(0.3f, -1.2f, 2.0f);
    // Swapping the factors would give another result, as these two rotations do not commute.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
}

// Angles put into Euler and the angles eulerAngles must give back for them.
struct EulerReadBack {
    Vector3 input;
    Vector3 expected;
};

// Whole turns drop out: 765 - 720 = 45. At pitch 90 only yaw minus roll matters, so 30 and 20 read
// back as yaw 10 and roll 0. At pitch -90 it is their sum, 50.
const EulerReadBack kEulerReadBacks[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{10, 20, 30}, {10, 20, 30}},
    {{-90, 0, 0}, {270, 0, 0}},
    {{0, -30, 0}, {0, 330, 0}},
    {{-10, -20, -30}, {350, 340, 330}},
    {{0, 765, -360}, {0, 45, 0}},
    // Pitch past vertical is read back as the equivalent pitch within +-90.
    {{100, 0, 0}, {80, 180, 180}},
    // Looking straight up or down, roll folds into yaw.
    {{90, 30, 0}, {90, 30, 0}},
    {{89.9999f, 30, 0}, {90, 30, 0}},
    {{90, 30, 20}, {90, 10, 0}},
    {{-90, 30, 20}, {270, 50, 0}},
};

// The range is half open: 0 is allowed and 360 is not.
TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    for (const EulerReadBack& c : kEulerReadBacks) {
        const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f);
            EXPECT_LT(angles[axis], 360.0f);
            // The difference is taken round the circle, so a result just under 360 still matches
            // an expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.expected[axis]), 0.0f, 1e-3f)
                << "Euler(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ") axis " << axis;
        }
    }
}

// The angles read back may differ from those put in, so the test rebuilds a rotation from them and
// compares that. The lists give 11 * 8 * 8 = 704 rotations, with pitches on and close to the
// vertical, where yaw and roll merge.
TEST(QuaternionTest, EulerAnglesReproduceTheRotationAcrossTheWholeRange) {
    const float pitches[] = {-180, -135, -90, -89.99f, -45, 0, 30, 89.999f, 90, 120, 270};
    const float turns[] = {-350, -180, -45, 0, 1e-4f, 60, 179.9f, 359.9f};
    for (float pitch : pitches) {
        for (float yaw : turns) {
            for (float roll : turns) {
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                const Vector3 angles = q.eulerAngles();
                for (int axis = 0; axis < 3; ++axis) {
                    ASSERT_GE(angles[axis], 0.0f);
                    ASSERT_LT(angles[axis], 360.0f);
                }
                // The tolerance is ten times the default. ASSERT ends the test at the first bad
                // rotation, so one mistake does not print hundreds of failures.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.01f)) << pitch << ", " << yaw << ", " << roll;
            }
        }
    }
}

TEST(QuaternionTest, LookRotationPointsZAlongForwardAndYTowardUp) {
    // No direction to look in gives identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(1, 0, 1)), Quaternion::Euler(0, 45, 0)));
    // The direction need not have length 1. Straight down is also parallel to the world's up, so
    // the usual cross product of the two is zero and gives no right axis.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -5, 0)), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0)));
    // The second argument says where up should point: a roll of -90 carries up to right.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 0, -90)));

    const Vector3 direction = Vector3(0.4f, -0.3f, -2.0f);
    const Quaternion look = Quaternion::LookRotation(direction);
    EXPECT_TRUE(Near(look * Vector3::forward(), direction.normalized()));
    // A level right axis means no roll, and the next check rules out the upside-down answer.
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-6f);
    EXPECT_GT((look * Vector3::up()).y, 0.0f);
}

// Opposite directions have a zero cross product and no single turning axis: any perpendicular one
// will do. So the test checks where the vector lands, not which rotation was chosen.
TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                                {Vector3(1, 2, 3), Vector3(-3, 0.5f, 1)},
                                {Vector3::forward(), Vector3::back()},
                                {Vector3::up(), Vector3::down()}};
    for (const auto& pair : pairs) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(pair[0], pair[1]) * pair[0].normalized(), pair[1].normalized()));
    }
}

TEST(QuaternionTest, AngleIsTheShortestTurnInDegrees) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    // All four signs flipped is still the same rotation, so the angle must be 0, not 360.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-4f);
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in a float, so an
    // arccosine of the float dot product would return 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-5f);
}

TEST(QuaternionTest, SlerpAndLerpClampTheirFactor) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 2.0f), to));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, -1.0f), from));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Unclamped, a factor of 2 carries on past the target to twice the turn.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 5.0f), to));
    const Quaternion halfway = Quaternion::Lerp(from, to, 0.5f);
    // The plain average of these two quaternions has a length of about 0.92, so Lerp must
    // normalize its result.
    EXPECT_NEAR(Quaternion::Dot(halfway, halfway), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(halfway, Quaternion::Euler(0, 45, 0)));
}

// A yaw of 270 is the same as -90, so halfway is -45. Going the long way would end at 135.
TEST(QuaternionTest, InterpolationTakesTheShortWayRound) {
    const Quaternion to = Quaternion::Euler(0, 270, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), to, 0.5f), Quaternion::Euler(0, -45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), to, 0.5f), Quaternion::Euler(0, -45, 0)));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 30), Quaternion::Euler(0, 30, 0)));
    // A step larger than the remaining angle ends on the target and does not overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 200), to);
}

TEST(QuaternionTest, AngleAxisAndNormalizeHandleDegenerateInput) {
    // An axis without direction gives identity, while the next check shows that an axis of length
    // 3 acts like a unit one.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3(0, 3, 0)), Quaternion::Euler(0, 90, 0)));
    // Dividing by the zero length would give NaN, so identity is returned instead.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
    const Quaternion scaled = Quaternion::Normalize(Quaternion(0, 0, 0, 4));
    EXPECT_FLOAT_EQ(scaled.w, 1.0f);
}

}  // namespace
}  // namespace engine
