// Following a target smoothly, and stopping for good once the level says so.
#include <gtest/gtest.h>

#include "../math/MathExpect.h"
#include "platform/character/PositionSmoother.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine::testing {
namespace {

// Checks a PositionSmoother on an object starting at the origin, with a target at (10, 0, 0) and
// an offset of (0, 2, 0), so it heads for (10, 2, 0). The stop condition is static and outlives a
// single test, so TearDown clears it.
class PositionSmootherTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& followed = engine.CreateObject("Target");
        followed.transform().SetPosition({10, 0, 0});
        target = &followed.transform();
        smoother = &engine.CreateObject("Camera").AddComponent<PositionSmoother>();
        smoother->target = target;
        smoother->offset = {0, 2, 0};
    }
    void TearDown() override { PositionSmoother::SetStopCondition(nullptr); }

    Engine engine;
    Transform* target = nullptr;
    PositionSmoother* smoother = nullptr;
};

TEST_F(PositionSmootherTest, CoversTheSmoothingShareOfTheWayEachFrame) {
    engine.Step();
    // A share of 0.1, for example, would put the first frame at (1, 0.2, 0).
    const float share = smoother->smoothSpeed * engine.clock().deltaTime();
    EXPECT_TRUE(test::Near(smoother->transform().position(), Vector3(10, 2, 0) * share));
    engine.RunFrames(120);
    EXPECT_TRUE(test::Near(smoother->transform().position(), {10, 2, 0}, 1e-3f));
}

TEST_F(PositionSmootherTest, StopsWhereItIsOnceTheStopConditionHolds) {
    bool levelOver = false;
    PositionSmoother::SetStopCondition([&] { return levelOver; });
    engine.RunFrames(3);
    const Vector3 reached = smoother->transform().position();
    EXPECT_GT(reached.x, 0);

    levelOver = true;
    // Moved to the far side, so any further following would shift the smoother off the exact
    // position compared below.
    target->SetPosition({-10, 0, 0});
    engine.RunFrames(10);
    EXPECT_EQ(smoother->transform().position(), reached);
}

}  // namespace
}  // namespace engine::testing
