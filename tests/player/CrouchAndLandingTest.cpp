// Crouching and landing reshape the body and move the eye over real time.
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace player::testing {
namespace {

// Crouching keeps 60 percent of the standing height of 2, which is 1.2.
constexpr float kCrouchedHeight = 2 * 0.6f;
// The eye drops by exactly the height the body loses, 0.8.
constexpr float kCrouchedEye = kEyeHeight - (2 - kCrouchedHeight);

// Runs one frame with the button down, so the blend has already begun, or been refused, on return.
// Callers count that frame as part of the transition.
void PressCrouch(PlayerRig& rig) {
    rig.input.CrouchClicked(true);
    rig.Frames(1);
    rig.input.CrouchClicked(false);
}

// Standing puts the body's centre at half its height plus the skin width, 0.15 forward. The eye
// gets a wider tolerance than the body because other movements act on it too.
void ExpectStanding(const PlayerRig& rig) {
    EXPECT_FALSE(rig.input.IsCrouching());
    EXPECT_NEAR(rig.mover->height(), 2, 1e-4f);
    EXPECT_NEAR((rig.mover->center() - Vector3(0, 1 + rig.mover->skinWidth(), 0.15f)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(rig.eyeHeight(), kEyeHeight, 1e-3f);
}

void ExpectCrouched(const PlayerRig& rig) {
    EXPECT_TRUE(rig.input.IsCrouching());
    EXPECT_NEAR(rig.mover->height(), kCrouchedHeight, 1e-4f);
    EXPECT_NEAR((rig.mover->center() - Vector3(0, kCrouchedHeight / 2 + rig.mover->skinWidth(), 0)).magnitude(), 0,
                1e-4f);
    EXPECT_NEAR(rig.eyeHeight(), kCrouchedEye, 1e-3f);
}

// The transition takes one real second. At a time scale of 0.05, a blend in game time would have
// barely started when the crouched shape is checked.
TEST(CrouchTest, CrouchesAndStandsOverTheTransitionInRealTimeEvenInSlowMotion) {
    PlayerRig rig;
    rig.engine.clock().SetTimeScale(0.05f);
    // A few frames first let the controller find the ground, since a crouch in the air is ignored.
    rig.Frames(3);
    PressCrouch(rig);
    EXPECT_TRUE(rig.input.IsCrouching()) << "the stance flips at the start of the blend";
    EXPECT_TRUE(rig.controller->duringCrouchAnimation());
    rig.Seconds(0.5f);
    EXPECT_GT(rig.mover->height(), kCrouchedHeight + 0.1f);
    EXPECT_LT(rig.mover->height(), 2 - 0.1f);
    rig.Seconds(0.5f);
    ExpectCrouched(rig);
    rig.Frames(1);
    EXPECT_FALSE(rig.controller->duringCrouchAnimation()) << "one frame after the last blend step";
    rig.Seconds(1);
    ExpectCrouched(rig);

    PressCrouch(rig);
    EXPECT_FALSE(rig.input.IsCrouching());
    rig.Seconds(1.1f);
    ExpectStanding(rig);
}

// The underside at 1.5 clears the crouched body of 1.2 but not the standing one of 2.
TEST(CrouchTest, StandingUpUnderALowCeilingIsRefused) {
    PlayerRig rig;
    rig.Frames(3);
    PressCrouch(rig);
    rig.Seconds(1.2f);
    engine::BoxCollider& ceiling = rig.Box("Ceiling", {0, 2, 0}, {4, 1, 4});  // underside at 1.5
    rig.Frames(1);
    PressCrouch(rig);
    rig.Seconds(1.2f);
    ExpectCrouched(rig);

    // The same press works once the ceiling is gone, so the refusal left nothing behind that
    // blocks standing up.
    ceiling.gameObject().SetActive(false);
    rig.Frames(1);
    PressCrouch(rig);
    rig.Seconds(1.2f);
    ExpectStanding(rig);
}

// Three frames are far too few to fall 5 units, so the press comes in mid-air.
TEST(CrouchTest, CrouchPressedInTheAirDoesNothing) {
    PlayerRig rig({0, 5, 0});
    rig.Frames(3);
    PressCrouch(rig);
    EXPECT_FALSE(rig.input.IsCrouching());
    EXPECT_FALSE(rig.controller->duringCrouchAnimation());
}

TEST(CrouchTest, ASecondPressMidwayBlendsBackFromTheHalfwayShapeOverAFullTransition) {
    PlayerRig rig;
    rig.Frames(3);
    PressCrouch(rig);
    rig.Seconds(0.5f);
    const float halfway = rig.mover->height();
    PressCrouch(rig);
    EXPECT_FALSE(rig.input.IsCrouching());
    EXPECT_NEAR(rig.mover->height(), halfway, 0.02f) << "starts from where the shape was";
    rig.Seconds(0.8f);
    EXPECT_LT(rig.mover->height(), 2 - 0.005f) << "a full second, not what was left";
    rig.Seconds(0.3f);
    ExpectStanding(rig);
}

// The highest the eye rises above its stance height while the landing routine runs, with the
// default curve (the full amount, held to the end).
float LandingLift(PlayerRig& rig, float seconds) {
    // Starting at 0 means that an eye which only dips reports no lift and not a negative one.
    float highest = 0;
    for (int i = 0; i < int(seconds / kFrame); ++i) {
        rig.Frames(1);
        highest = std::max(highest, rig.eyeHeight() - kEyeHeight);
    }
    return highest;
}

struct FallCase {
    const char* name;
    float from;    // feet above the floor
    float amount;  // the eye's lift on landing
};
// GoogleTest finds this function by its name and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }


class LandingAmountTest : public ::testing::TestWithParam<FallCase> {};

// The time in the air picks the amount. Under ordinary gravity, 0.6 units take about 0.35 seconds
// and 8 units about 1.3, one on each side of the half second. The 2.5 seconds watched cover the
// longer fall and the landing after it.
TEST_P(LandingAmountTest, AFallOfMoreThanHalfASecondLandsHigh) {
    PlayerRig rig({0, GetParam().from, 0});
    EXPECT_NEAR(LandingLift(rig, 2.5f), GetParam().amount, 0.01f);
    rig.Seconds(2);
    EXPECT_NEAR(rig.eyeHeight(), kEyeHeight, 0.01f) << "the head bob eases the eye back";
}

// The last argument names each test after its case, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Falls, LandingAmountTest,
                         ::testing::Values(FallCase{"ShortDropLandsLow", 0.6f, 0.1f},
                                           FallCase{"LongFallLandsHigh", 8, 0.6f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// One frame after take-off the body is still within reach of the ground cast, so the controller
// sees a jump and ground together and starts a landing.
TEST(LandingTest, TheFrameAfterAJumpStillOnTheGroundLandsAtOnce) {
    PlayerRig rig;
    rig.Frames(3);
    rig.input.JumpClicked(true);
    rig.Frames(1);
    rig.input.JumpClicked(false);
    rig.Frames(1);
    EXPECT_GT(rig.eyeHeight(), kEyeHeight) << "the ground cast still reaches the floor: a landing starts";
}

// The curve scales the landing amount: -1 at a quarter of the way times 0.6 for a long fall puts
// the eye 0.6 below its normal height, and the final 0 brings it back. The lowest point may fall
// between two frames, hence the loose tolerance.
TEST(LandingTest, ADippingCurveLowersTheEyeAndReturnsIt) {
    PlayerRig rig({0, 8, 0});
    rig.controller->landCurve = engine::AnimationCurve{{0, 0}, {0.25f, -1}, {1, 0}};
    float lowest = kEyeHeight;
    // Ninety frames are three seconds, enough for the fall, the landing and the return.
    for (int i = 0; i < 90; ++i) {
        rig.Frames(1);
        lowest = std::min(lowest, rig.eyeHeight());
    }
    EXPECT_NEAR(lowest, kEyeHeight - 0.6f, 0.03f);
    EXPECT_NEAR(rig.eyeHeight(), kEyeHeight, 0.02f);
}

// The default curve would still be holding the eye up. If the landing went on during the crouch,
// the two would both move the eye, and it would miss the crouched height that `ExpectCrouched`
// checks to a thousandth.
TEST(LandingTest, CrouchingStopsALanding) {
    PlayerRig rig({0, 8, 0});
    while (!rig.mover->isGrounded()) rig.Frames(1);
    rig.Seconds(0.5f);
    EXPECT_GT(rig.eyeHeight(), kEyeHeight + 0.05f) << "the landing lifts the eye";
    PressCrouch(rig);
    rig.Seconds(1.1f);
    ExpectCrouched(rig);
}

}  // namespace
}  // namespace player::testing
