/*
 * Checks color blending and the growth of a box given by center and size, with the later box
 * checks building on the earlier growth steps.
 */
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, LerpClampsItsFactor) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), -3.0f), Color::black());
    // Alpha blends like the other channels, so halfway from 0 to 1 is 0.5.
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0.0f, 0.0f, 1.0f));
}

TEST(BoundsTest, CornersContainmentAndGrowth) {
    // The second argument is the full size, so the extents are half of it.
    Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(box.extents, Vector3(1, 2, 3));
    EXPECT_EQ(box.min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(box.Contains(Vector3(2, 4, 6)));
    EXPECT_FALSE(box.Contains(Vector3(2, 4, 6.01f)));

    box.Encapsulate(Vector3(-2, 1, 1));
    EXPECT_EQ(box.min(), Vector3(-2, 0, 0));
    EXPECT_EQ(box.max(), Vector3(2, 4, 6));
    // This one spans (-1, 9, -1) to (1, 11, 1), so only min z and max y move.
    box.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(box.min(), Vector3(-2, 0, -1));
    EXPECT_EQ(box.max(), Vector3(2, 11, 6));
    EXPECT_EQ(box.size(), Vector3(4, 11, 7));
}

}  // namespace
}  // namespace engine
