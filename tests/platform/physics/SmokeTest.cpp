/*
 * Drops a ball on a box and checks ray casts, a sphere cast and an overlap query against distances
 * worked out by hand, before and after the fall.
 */
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, Smoke) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    Listen(ball);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    engine.RunFrames(60);
    // At rest the centre is one radius above the ground's top at 0.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    for (auto& e : Log()) printf("%s\n", e.c_str());
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 0.05);
    ASSERT_TRUE(Physics::SphereCast({3, 5, 0}, 0.5f, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01);
    // The probe's lowest point is y = 0.4, clear of the ground, so only the ball counts.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace engine::testing
