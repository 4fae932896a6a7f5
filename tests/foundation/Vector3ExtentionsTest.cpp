// How far a hit lies beyond the face a direction points at.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Vector3Extentions.h"

namespace ORVANE::Utilities::Extentions {
namespace {

using engine::Vector3;

// The offset is the hit minus the chosen face, on the direction's axis alone: right gives 5 - 2 =
// 3 from the max face and left gives 5 - 0 = 5 from the min face, with no change of sign.
TEST(Vector3ExtentionsTest, EachUnitDirectionMeasuresFromItsOwnFaceAndAnythingElseIsZero) {
    const engine::Bounds box({1, 2, 3}, {2, 4, 6});  // min (0, 0, 0), max (2, 4, 6)
    const Vector3 hit(5, 7, 9);
    // Gives a direction of length 1 that lies on no axis, so unit length alone must not be enough.
    const float diagonal = 1 / std::sqrt(2.0f);
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::right(), {3, 0, 0}},        {Vector3::left(), {5, 0, 0}},
        {Vector3::up(), {0, 3, 0}},           {Vector3::down(), {0, 7, 0}},
        {Vector3::forward(), {0, 0, 3}},      {Vector3::back(), {0, 0, 9}},
        {{diagonal, diagonal, 0}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}},
        {{0.99999f, 0, 0}, {0, 0, 0}},        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& [direction, expected] : cases) {
        EXPECT_EQ(Vector3Extentions::FindOffset(direction, hit, box), expected)
            << direction.x << "," << direction.y << "," << direction.z;
    }
}

}  // namespace
}  // namespace ORVANE::Utilities::Extentions
