// The head bob: its factors, its reset, the wall that stops it, and game time for the curves
// against real time for the eye's easing.
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "player/HeadBob.h"

namespace player::testing {
namespace {

// Both curves are 1 everywhere, so the offset is amplitude x factors.
HeadBobData FlatBob() {
    HeadBobData data;
    data.xCurve = engine::AnimationCurve{{0, 1}};
    data.yCurve = engine::AnimationCurve{{0, 1}};
    data.xAmplitude = 0.1f;
    data.yAmplitude = 0.2f;
    data.xFrequency = data.yFrequency = 1;
    data.runAmplitudeMultiplier = 2;
    data.runFrequencyMultiplier = 3;
    data.crouchAmplitudeMultiplier = 0.5f;
    data.crouchFrequencyMultiplier = 0.25f;
    return data;
}

struct BobCase {
    const char* name;
    bool running, crouching;
    Vector2 stick;
    float factor;  // of the offset
    float scroll;  // per scroll call of one second
};
void PrintTo(const BobCase& c, std::ostream* out) { *out << c.name; }


class HeadBobFactorTest : public ::testing::TestWithParam<BobCase> {};

TEST_P(HeadBobFactorTest, ScalesTheOffsetAndTheScrollByStanceAndDirection) {
    const BobCase& c = GetParam();
    engine::Engine engine;
    HeadBobData data = FlatBob();
    HeadBob bob(data, 0.5f, 0.75f);
    EXPECT_EQ(data.MoveBackwardsFrequencyMultiplier(), 0.5f) << "written into the shared settings";
    EXPECT_EQ(data.MoveSideFrequencyMultiplier(), 0.75f);
    engine.Step(1.0);  // a frame of one second (capped at a third), for the scroll
    bob.ScrollHeadBob(c.running, c.crouching, c.stick);
    EXPECT_FALSE(bob.Resetted());
    EXPECT_NEAR(bob.FinalOffset().x, 0.1f * c.factor, 1e-5f);
    EXPECT_NEAR(bob.FinalOffset().y, 0.2f * c.factor, 1e-5f);
    EXPECT_EQ(bob.FinalOffset().z, 0);
    EXPECT_NEAR(bob.xScroll(), c.scroll / 3, 1e-5f);
    bob.ResetHeadBob();
    EXPECT_TRUE(bob.Resetted());
    EXPECT_EQ(bob.FinalOffset(), Vector3::zero());
    EXPECT_EQ(bob.xScroll(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stances, HeadBobFactorTest,
                         ::testing::Values(BobCase{"Walking", false, false, {0, 1}, 1, 1},
                                           BobCase{"Running", true, false, {0, 1}, 2, 3},
                                           BobCase{"CrouchedWinsOverRunning", true, true, {0, 1}, 0.5f, 0.25f},
                                           BobCase{"StraightBack", false, false, {0, -1}, 0.5f, 1},
                                           BobCase{"PureSideways", false, false, {-1, 0}, 0.75f, 1},
                                           BobCase{"DiagonalGetsNeither", false, false, {0.7f, -0.7f}, 1, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The offset is the scroll itself (up to 1) times 0.1.
void LinearBob(HeadBobData& bob) {
    bob.xCurve = engine::AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    bob.yCurve = bob.xCurve;
    bob.xAmplitude = bob.yAmplitude = 0.1f;
    bob.xFrequency = bob.yFrequency = 1;
}

class HeadBobRigTest : public ::testing::Test {
protected:
    void SetUp() override { LinearBob(rig.bob); }
    PlayerRig rig;
};

// The bob's scroll after half a second of strafing, and the eye's sideways offset one frame
// after it is set to 0.1 while standing still.
std::pair<float, float> ScrollAndEase(float timeScale) {
    PlayerRig rig;
    LinearBob(rig.bob);
    rig.engine.clock().SetTimeScale(timeScale);
    rig.Stick(1, 0);
    rig.Seconds(0.5f);
    const float scroll = rig.controller->headBob()->xScroll();
    rig.Stick(0, 0);
    rig.Frames(1);
    EXPECT_TRUE(rig.controller->headBob()->Resetted());
    rig.look->transform().SetLocalPosition({0.1f, kEyeHeight, 0});
    rig.Frames(1);
    return {scroll, rig.look->transform().localPosition().x};
}

TEST(HeadBobTimeTest, TheCurvesCrawlInSlowMotionWhileTheEyeEasesInRealTime) {
    const auto [normalScroll, normalEase] = ScrollAndEase(1);
    const auto [slowedScroll, slowedEase] = ScrollAndEase(0.05f);
    EXPECT_NEAR(normalScroll, 0.5f, 0.04f);
    EXPECT_NEAR(slowedScroll, normalScroll * 0.05f, 1e-4f);
    EXPECT_NEAR(normalEase, 0.1f * (1 - 5 * kFrame), 1e-5f);
    EXPECT_NEAR(slowedEase, normalEase, 1e-6f);
}

TEST_F(HeadBobRigTest, AWallStopsTheBobAndBringsTheRunFieldOfViewBack) {
    rig.view->cameraZoom.runFOV = 80;
    rig.view->cameraZoom.runCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    rig.view->cameraZoom.runTransitionDuration = 0.2f;
    rig.view->cameraZoom.runReturnTransitionDuration = 0.2f;
    rig.Box("Wall", {0, 2, 3.5f}, {10, 4, 1});  // near face at z = 3
    rig.input.IsRunning(true);
    rig.Stick(0, 1);
    rig.Seconds(0.5f);
    EXPECT_TRUE(rig.controller->duringRunAnimation());
    EXPECT_NEAR(rig.camera->fieldOfView(), 80, 1e-3f);
    EXPECT_GT(rig.controller->headBob()->xScroll(), 0);

    rig.Seconds(2);
    EXPECT_TRUE(rig.controller->hitWall());
    EXPECT_LT(rig.feet().z + 0.15f + 0.48f, 3.01f) << "the capsule stops at the wall";
    EXPECT_TRUE(rig.controller->headBob()->Resetted());
    EXPECT_EQ(rig.controller->headBob()->xScroll(), 0);
    EXPECT_FALSE(rig.controller->duringRunAnimation());
    EXPECT_NEAR(rig.camera->fieldOfView(), 60, 1e-3f) << "back to the field of view the camera started with";
    EXPECT_NEAR(rig.eyeHeight(), kEyeHeight, 1e-3f);
}

TEST_F(HeadBobRigTest, TurningAwayKeepsTheRunFieldOfViewAndReleasingRunReturnsIt) {
    rig.view->cameraZoom.runFOV = 80;
    rig.view->cameraZoom.runCurve = engine::AnimationCurve{{0, 1}};  // jumps to the end at once
    rig.input.IsRunning(true);
    rig.Stick(0, 1);
    rig.Seconds(1);
    EXPECT_NEAR(rig.camera->fieldOfView(), 80, 1e-3f);
    rig.Stick(1, 0);  // sideways: running is no longer allowed
    rig.Seconds(1);
    EXPECT_NEAR(rig.camera->fieldOfView(), 80, 1e-3f);
    rig.input.RunReleased(true);
    rig.input.IsRunning(false);
    rig.Frames(1);
    rig.input.RunReleased(false);
    rig.Frames(1);
    EXPECT_NEAR(rig.camera->fieldOfView(), 60, 1e-3f);
}

}  // namespace
}  // namespace player::testing
