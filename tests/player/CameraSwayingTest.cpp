// The camera roll while strafing: building up, turning back, and what counts as a change of
// direction.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/CameraSwaying.h"

namespace {

using engine::Vector3;

// Calls `SwayPlayer` directly, mostly without stepping the engine in between, so each call in a
// test counts as one more frame of the same length.
class CameraSwayingTest : public ::testing::Test {
protected:
    CameraSwayingTest() : camera(engine.CreateObject("Camera")) {
        sway.swayAmount = 10;
        sway.swaySpeed = 3;
        sway.returnSpeed = 6;
        sway.changeDirectionMultiplier = 2;
        // The curve is 1 at both ends and 0 in the middle, so it gives only the size of the roll;
        // which side it falls to has to come from the direction of the scroll.
        sway.swayCurve = engine::AnimationCurve{{-1, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}};
        sway.Init(&camera.transform());
        engine.Step();  // a frame of 1/30 s: the sway runs in game time
    }
    // Unwraps the 0..360 reading so that the sign tells the side: -10 would otherwise read as 350.
    float Roll() const {
        const float z = camera.transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    engine::Engine engine;
    engine::GameObject& camera;
    CameraSwaying sway;
};

// The scroll grows by speed * move / 30 per call: 3 * 0.5 / 30 = 0.05 at first, then 0.1 a call
// until it is held at 1. There the curve gives 1 and the roll is the full 10 degrees.
TEST_F(CameraSwayingTest, StrafingBuildsARollAgainstTheMoveAndLettingGoEasesItBack) {
    sway.SwayPlayer({0.5f, 0, 0}, 1);
    EXPECT_NEAR(sway.scrollSpeed(), 3 * 0.5f / 30, 1e-5f);
    EXPECT_LT(Roll(), 0) << "strafing right rolls the other way";
    for (int i = 0; i < 60; ++i) sway.SwayPlayer({1, 0, 0}, 1);
    EXPECT_FLOAT_EQ(sway.scrollSpeed(), 1) << "held within -1..1";
    EXPECT_NEAR(Roll(), -10, 1e-3f);

    // The move vector still points right, but the second argument is 0, and that one decides: the
    // scroll goes back by 6 / 30 = 0.2 to 0.8.
    sway.SwayPlayer({1, 0, 0}, 0);
    EXPECT_NEAR(sway.scrollSpeed(), 1 - 6.0f / 30, 1e-5f);
    for (int i = 0; i < 200; ++i) sway.SwayPlayer({0, 0, 0}, 0);
    EXPECT_NEAR(Roll(), 0, 1e-3f);

    for (int i = 0; i < 60; ++i) sway.SwayPlayer({-1, 0, 0}, -1);
    EXPECT_NEAR(Roll(), 10, 1e-3f) << "strafing left rolls right";
}

// The input is compared with the one before, so 1 followed by 0.5 already counts. From then on the
// multiplier applies, and a call adds 2 * 3 / 30 = 0.2 instead of 0.1, also when the input no
// longer changes.
TEST_F(CameraSwayingTest, AnyChangeOfANonZeroInputCountsAsAChangeOfDirectionUntilTwoIdleCalls) {
    sway.SwayPlayer({1, 0, 0}, 1);
    EXPECT_FALSE(sway.diffrentDirection());
    sway.SwayPlayer({1, 0, 0}, 0.5f);  // not a change of sign, still a change
    EXPECT_TRUE(sway.diffrentDirection());
    const float before = sway.scrollSpeed();
    sway.SwayPlayer({1, 0, 0}, 0.5f);
    EXPECT_NEAR(sway.scrollSpeed() - before, 2 * 3 / 30.0f, 1e-5f) << "the faster build-up stays";
    // The first idle call still has a nonzero input before it; only the second, with zero on both
    // sides, clears the flag.
    sway.SwayPlayer({0, 0, 0}, 0);
    EXPECT_TRUE(sway.diffrentDirection()) << "one idle call is not enough";
    sway.SwayPlayer({0, 0, 0}, 0);
    EXPECT_FALSE(sway.diffrentDirection());
}

// The sway shares this transform with whatever sets its pitch and yaw, so it may write the roll
// and nothing else.
TEST_F(CameraSwayingTest, KeepsThePitchAndYawOfTheCamera) {
    camera.transform().SetLocalEulerAngles({10, 20, 0});
    sway.SwayPlayer({1, 0, 0}, 1);
    const Vector3 angles = camera.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3f);
    EXPECT_NEAR(angles.y, 20, 1e-3f);
}

// `Init` is not called, so there is no camera to turn; the scroll advances all the same. One call
// adds 3 * 0.05 / 30 = 0.005.
TEST(CameraSwayingTimeTest, BuildsTwentyTimesSlowerInSlowMotion) {
    engine::Engine engine;
    engine.clock().SetTimeScale(0.05f);
    engine.Step();
    CameraSwaying sway;
    sway.swaySpeed = 3;
    sway.SwayPlayer({1, 0, 0}, 1);
    EXPECT_NEAR(sway.scrollSpeed(), 3 * 0.05f / 30, 1e-6f);
}

// The roll is worked out from the camera's rotation as it stands, also after someone else turned it.
TEST_F(CameraSwayingTest, ARollHeldStillFollowsACameraTurnedMeanwhile) {
    // Idle calls leave the scroll at zero, so the call after the camera is turned has no new roll
    // to apply.
    for (int i = 0; i < 3; ++i) sway.SwayPlayer({0, 0, 0}, 0);
    const engine::Quaternion held = camera.transform().localRotation();
    camera.transform().SetLocalEulerAngles({20, 40, 0});
    sway.SwayPlayer({0, 0, 0}, 0);
    const engine::Vector3 angles = camera.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 20, 1e-3f);
    EXPECT_NEAR(angles.y, 40, 1e-3f);
    // A sway that wrote back a rotation remembered from the earlier calls would undo the turn and
    // end up equal to `held`.
    EXPECT_FALSE(camera.transform().localRotation() == held);
}

}  // namespace
