// The first-person body against real geometry: walking speeds and their factors, gliding to a
// stop, slopes, walls, gravity and jumps, the ground cast's reach, and real time in slow motion.
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace player::testing {
namespace {

// Drives a PlayerRig at 30 frames a second and checks where the body ends up. The tests write the
// shared input data by hand, step the engine, then measure with feet, Travel or the controller's
// getters. No input adapter runs in the rig, so a stick position or flag stays set until the test
// changes it. Steady speeds are measured after a few seconds of walking, because the body eases
// into them.
struct SpeedCase {
    const char* name;
    Vector2 stick;
    bool running;
    bool crouching;
    float speed;  // units per second once settled
};
// GoogleTest finds this overload by argument lookup and prints the name on a failure instead of
// the raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }


class WalkingSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// The first 120 frames let the speed settle, so the distance covered in the next second equals
// units per second.
TEST_P(WalkingSpeedTest, SettlesAtTheSpeedTheStickAndKeysAskFor) {
    const SpeedCase& c = GetParam();
    PlayerRig rig;
    rig.input.IsRunning(c.running);
    rig.input.IsCrouching(c.crouching);
    rig.Stick(c.stick.x, c.stick.y);
    rig.Seconds(4);
    EXPECT_NEAR(rig.Travel(1), c.speed, 0.02f);
    EXPECT_TRUE(rig.controller->isGrounded());
    EXPECT_NEAR(rig.feet().y, 0, 0.02f) << "stays on the floor";
}

// Walking gives 2, running 3 and crouching 1. Straight back multiplies 2 by 0.5, and pure sideways
// by 0.75, giving 1.5. The stick at (-0.7, -0.7) is neither, so it keeps 2, and half tilt also
// gives 2 because only the direction counts.
INSTANTIATE_TEST_SUITE_P(
    Sticks, WalkingSpeedTest,
    ::testing::Values(SpeedCase{"Forward", {0, 1}, false, false, 2},
                      SpeedCase{"HalfTiltAsksForFullSpeed", {0, 0.5f}, false, false, 2},
                      SpeedCase{"StraightBackHalves", {0, -1}, false, false, 1},
                      SpeedCase{"PureSidewaysTimesThreeQuarters", {1, 0}, false, false, 1.5f},
                      SpeedCase{"DiagonallyBackGetsNeitherFactor", {-0.7f, -0.7f}, false, false, 2},
                      SpeedCase{"RunningForward", {0, 1}, true, false, 3},
                      SpeedCase{"RunningSidewaysFallsBackToWalking", {1, 0}, true, false, 1.5f},
                      SpeedCase{"RunningBackwardsFallsBackToWalking", {0, -1}, true, false, 1},
                      SpeedCase{"CrouchedWinsOverRunning", {0, 1}, true, true, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FirstPersonControllerTest, ReleasedStickGlidesToAStop) {
    PlayerRig rig;
    rig.Stick(0, 1);
    rig.Seconds(3);
    rig.Stick(0, 0);
    // One frame at full speed covers 2 / 30 = 0.067, and at least nine tenths of that must remain
    // right after the release.
    const float firstFrame = rig.Travel(kFrame);
    EXPECT_GT(firstFrame, 0.9f * 2 * kFrame) << "no sudden stop";
    const float nextHalfSecond = rig.Travel(0.5f);
    EXPECT_GT(nextHalfSecond, 0.1f);
    // Half a second at full speed would cover 1 unit, so staying under 0.9 shows the slowdown
    // while the lower bound of 0.1 rules out an abrupt halt.
    EXPECT_LT(nextHalfSecond, 0.5f * 2 * 0.9f) << "slowing down";
    rig.Seconds(3);
    EXPECT_LT(rig.Travel(1), 0.01f);
}

TEST(FirstPersonControllerTest, SetupPlacesTheCapsuleForwardAndTheGroundCastReachesFifthOfAUnitBelowTheFeet) {
    // The two heights bracket the reach of 0.2. Only one frame is run, because a body starting at
    // 0.25 soon falls within reach.
    for (const auto& [height, grounded] : {std::pair{0.15f, true}, std::pair{0.25f, false}}) {
        PlayerRig rig({0, height, 0});
        rig.Frames(1);
        const float skin = rig.mover->skinWidth();
        EXPECT_EQ(rig.mover->center(), Vector3(0, rig.mover->height() / 2 + skin, 0.15f));
        EXPECT_EQ(rig.controller->isGrounded(), grounded) << "feet " << height << " above the floor";
    }
}

struct SlopeCase {
    float degrees;
    bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* out) { *out << c.degrees << " degrees"; }


class SlopeWalkTest : public ::testing::TestWithParam<SlopeCase> {};

// The toe is 1.5 units ahead, which leaves a little over 3 of the 4 seconds on the ramp. At 25
// degrees the body rises about 2 x cos^2 25 x tan 25 = 0.77 a second, enough to pass 2.
TEST_P(SlopeWalkTest, WalksUpAlongTheGroundPlaneUpToTheMoversLimit) {
    const SlopeCase& c = GetParam();
    PlayerRig rig;
    rig.Ramp(c.degrees, 1.5f);
    rig.Stick(0, 1);
    rig.Seconds(4);
    if (c.climbs) {
        EXPECT_GT(rig.feet().y, 2) << "well up the ramp";
        EXPECT_TRUE(rig.controller->isGrounded());
    } else {
        EXPECT_LT(rig.feet().y, 0.1f) << "the slope is past the mover's limit";
        EXPECT_LT(rig.feet().z, 1.5f);
    }
}

// Test names may hold only letters, digits and underscores, so the cast to int drops the decimal
// point that to_string would print for a float.
INSTANTIATE_TEST_SUITE_P(Slopes, SlopeWalkTest, ::testing::Values(SlopeCase{25, true}, SlopeCase{60, false}),
                         [](const auto& testCase) { return std::to_string(int(testCase.param.degrees)) + "Degrees"; });

TEST(FirstPersonControllerTest, OnASlopeTheMoveDirectionIsFlattenedAndShortened) {
    PlayerRig rig;
    rig.Ramp(25, 1.5f);
    rig.Stick(0, 1);
    rig.Seconds(3);
    ASSERT_TRUE(rig.controller->isGrounded());
    const Vector3 normal = engine::Quaternion::Euler(-25, 0, 0) * Vector3::up();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(rig.feet() + Vector3(0, 1, 0), Vector3::down(), hit));
    // Proves that the body is already on the ramp: the flat floor's normal would give cos 25 =
    // 0.906 here, and the speed below would then mean nothing.
    EXPECT_NEAR(Vector3::Dot(hit.normal, normal), 1, 1e-3f);
    // Forward projected on the slope is cos 25 long (not renormalised), and its horizontal part
    // cos^2 25: walking speed times that.
    const float cosine = std::cos(25 * engine::Mathf::Deg2Rad);
    // With cos 25 = 0.906 this expects about 1.64, where a renormalised direction would give 2 x
    // 0.906 = 1.81.
    EXPECT_NEAR(rig.Travel(1), 2 * cosine * cosine, 0.03f);
}

TEST(FirstPersonControllerTest, JumpsOnlyFromTheGroundAndFallsWithScaledGravity) {
    PlayerRig rig;
    rig.Frames(5);
    // The flag is up for a single frame, so the body cannot take off again when it lands within
    // the 30 frames below.
    rig.input.JumpClicked(true);
    rig.Frames(1);
    rig.input.JumpClicked(false);
    EXPECT_NEAR(rig.controller->finalMoveVector().y, 5, 1e-4f) << "jumpSpeed";
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        rig.Frames(1);
        highest = std::max(highest, rig.feet().y);
    }
    // Rising at 5 against 2.5 x 9.81, frame by frame at 30 a second: the first move at the
    // full jump speed, each later one 24.5 / 30 slower, (5 + 4.18 + ... + 0.1) / 30 = 0.595.
    EXPECT_NEAR(highest, 0.595f, 0.02f);
    EXPECT_NEAR(rig.feet().y, 0, 0.02f) << "back on the floor";
    EXPECT_TRUE(rig.mover->isGrounded());
}

// Where the body is and which way it faces after two seconds of falling, walking and turning.
std::pair<Vector3, float> FallWalkAndTurn(float timeScale) {
    // From 3 units up the fall takes about half a second under the scaled gravity, which leaves
    // time to land and walk.
    PlayerRig rig({0, 3, 0});
    rig.engine.clock().SetTimeScale(timeScale);
    rig.cameraInput.InputVectorX(1);
    rig.Stick(0, 1);
    rig.Seconds(2);
    return {rig.feet(), rig.body->transform().eulerAngles().y};
}

// At scale 0.05 two real seconds are 0.1 s of game time. A fall that used game time would drop
// only about 0.12 units and leave the body near its starting height, far outside the tolerance.
TEST(FirstPersonControllerTest, MovementGravityAndTurningRunInRealTimeDuringSlowMotion) {
    const auto [normalFeet, normalYaw] = FallWalkAndTurn(1);
    const auto [slowedFeet, slowedYaw] = FallWalkAndTurn(0.05f);
    // Guards the comparison below, which two bodies that never moved would also pass.
    EXPECT_GT(normalFeet.magnitude(), 2);
    EXPECT_NEAR(normalFeet.y, 0, 0.02f) << "it fell to the floor";
    EXPECT_NEAR((slowedFeet - normalFeet).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(slowedYaw, normalYaw, 1e-2f);
    EXPECT_GT(normalYaw, 90);
}

TEST(FirstPersonControllerTest, TheBodyTurnsTowardTheViewsYaw) {
    PlayerRig rig;
    rig.cameraInput.InputVectorX(1);  // 90 degrees a second
    rig.Seconds(1);
    rig.cameraInput.InputVectorX(0);
    // The view has stopped at 90 degrees, and these two seconds let the body's slower turn catch
    // up with it.
    rig.Seconds(2);
    EXPECT_NEAR(rig.look->transform().eulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(rig.body->transform().eulerAngles().y, 90, 0.5f);
    rig.Stick(0, 1);
    rig.Seconds(2);
    EXPECT_GT(rig.feet().x, 2) << "forward is where the view looks";
}

TEST(FirstPersonControllerTest, WithoutAMoverOnlyTheTurnRuns) {
    PlayerRig rig(Vector3::zero(), /*withMover=*/false);
    rig.Stick(0, 1);
    rig.cameraInput.InputVectorX(1);
    rig.Seconds(1);
    // Exact equality covers gravity as well as the stick: without a mover nothing changes the
    // position.
    EXPECT_EQ(rig.feet(), Vector3::zero());
    // The view has turned 90 degrees by now, and the body trails behind it, hence the low bound.
    EXPECT_GT(rig.body->transform().eulerAngles().y, 30);
}

TEST(FirstPersonControllerTest, WithoutInputDataTheBodyStandsAndStillFalls) {
    PlayerRig rig({0, 2, 0});
    // Both pointers are cleared before the first step, so every frame of this test runs without
    // them.
    rig.controller->movementInputData = nullptr;
    rig.controller->headBobData = nullptr;
    rig.Seconds(2);
    EXPECT_NEAR(rig.feet().y, 0, 0.02f);
    EXPECT_NEAR(rig.eyeHeight(), kEyeHeight, 0.01f);
}

}  // namespace
}  // namespace player::testing
