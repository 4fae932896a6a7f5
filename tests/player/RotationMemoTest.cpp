// The remembered conversions between Euler angles and rotations give, bit for bit, what the
// conversions themselves give, whatever came before: repeats, changes, and inputs that compare
// equal with different bits (0 and -0).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/math/Quaternion.h"
#include "player/RotationMemo.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(RotationMemoTest, EulerGivesWhatTheConversionGivesForEveryAngleInTurn) {
    const std::vector<Vector3> asked = {{0, 30, 0}, {0, 30, 0}, {0, 30.000002f, 0}, {0, 30, 0},
                                        {0, 0, 0},  {0, 0, -0.0f}, {-0.0f, 0, 0}, {10, 20, 30}, {10, 20, 30}};
    RotationMemo memo;
    for (const Vector3& angles : asked) {
        SCOPED_TRACE(::testing::Message() << angles.x << " " << angles.y << " " << angles.z);
        EXPECT_TRUE(SameBits(memo.Euler(angles), Quaternion::Euler(angles)));
    }
}

TEST(RotationMemoTest, EulerAnglesGiveWhatTheConversionGivesForEveryRotationInTurn) {
    const Quaternion roll = Quaternion::Euler(0, 0, 12);
    const Quaternion negated{-roll.x, -roll.y, -roll.z, -roll.w};  // the same turn, other bits
    const std::vector<Quaternion> asked = {roll, roll, negated, roll, Quaternion{}, Quaternion{0, 0, -0.0f, 1}};
    RotationMemo memo;
    for (const Quaternion& rotation : asked) {
        EXPECT_TRUE(SameBits(memo.EulerAngles(rotation), rotation.eulerAngles()));
    }
}

}  // namespace
