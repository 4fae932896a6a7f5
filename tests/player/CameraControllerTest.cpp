// The look controller: turning rate, smoothing, the pitch clamp and its starting yaw.
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace player::testing {
namespace {

// Drives the controller through a whole player rig: input is set on the shared input data and
// takes effect as frames run.
class CameraControllerTest : public ::testing::Test {
protected:
    // The input stays set until the next call, so one `Look` followed by several seconds means a
    // stick held in place.
    void Look(float x, float y) {
        rig.cameraInput.InputVectorX(x);
        rig.cameraInput.InputVectorY(y);
    }
    // Turns the 0..360 reading into -180..180, so that looking up by 60 reads as -60 and not 300.
    float PitchAngle() const {
        const float x = rig.pitch->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    PlayerRig rig;
};

// At a time scale of 0.05, turning by game time would give only 4.5 degrees in this second. The
// expected 90 shows that the rate follows real time, and the second 90 that it does not drift.
TEST_F(CameraControllerTest, ConstantInputTurnsAtAConstantRealTimeRateAlsoInSlowMotion) {
    rig.engine.clock().SetTimeScale(0.05f);
    Look(1, 0);
    rig.Seconds(1);
    EXPECT_NEAR(rig.view->desiredYaw(), 90, 1e-3f);
    EXPECT_NEAR(rig.view->yaw(), 90, 1e-3f) << "a large smoothing rate applies it in the same frame";
    EXPECT_NEAR(rig.look->transform().eulerAngles().y, 90, 1e-2f);
    rig.Seconds(1);
    EXPECT_NEAR(rig.view->yaw(), 180, 1e-3f);
}

// Yaw is not wrapped: 180 * 2.5 = 450, and the smoothing needs that, since a jump from 360 to 0
// would swing the view back round. Pitch would reach -450 but is held at -60.
TEST_F(CameraControllerTest, PitchStopsAtItsLimitsWhileYawTurnsPastAFullCircle) {
    Look(2, 1);  // 180 degrees a second each; a positive y raises the view
    rig.Seconds(2.5f);
    EXPECT_NEAR(rig.view->yaw(), 450, 1e-2f);
    EXPECT_FLOAT_EQ(rig.view->desiredPitch(), -60);
    EXPECT_NEAR(PitchAngle(), -60, 1e-3f);
    // Two seconds at 180 degrees each are far more than the 120 from one limit to the other, so
    // the pitch must stop again at 60.
    Look(0, -1);
    rig.Seconds(2);
    EXPECT_FLOAT_EQ(rig.view->pitch(), 60);
    EXPECT_NEAR(PitchAngle(), 60, 1e-3f) << "positive pitch looks down";
    EXPECT_NEAR(rig.look->transform().eulerAngles().x, 0, 1e-3f) << "the yaw transform never tilts";
}

// The smoothing rate sets what share of the gap is closed each frame, so 0 closes none. The
// desired angles still turn, and only the applied ones stay.
TEST_F(CameraControllerTest, ZeroSmoothingNeverMovesTheView) {
    rig.view->smoothAmount = {0, 0};
    Look(1, 1);
    rig.Seconds(1);
    EXPECT_NEAR(rig.view->desiredYaw(), 90, 1e-3f);
    EXPECT_EQ(rig.view->yaw(), 0);
    EXPECT_EQ(rig.view->pitch(), 0);
}

// One frame of input adds 3 * 90 / 30 = 9 degrees to the desired yaw. The share per frame is 6 /
// 30 = 0.2, so the applied yaw goes to 1.8 and then to 1.8 + 7.2 * 0.2 = 3.24, even though the
// input has stopped.
TEST_F(CameraControllerTest, SmoothingEasesTheAppliedAnglesTowardTheDesiredOnes) {
    rig.view->smoothAmount = {6, 6};  // a fifth of the way each frame
    Look(3, 0);
    rig.Frames(1);
    EXPECT_NEAR(rig.view->desiredYaw(), 9, 1e-4f);
    EXPECT_NEAR(rig.view->yaw(), 9 * 0.2f, 1e-4f);
    Look(0, 0);
    rig.Frames(1);
    EXPECT_NEAR(rig.view->yaw(), 1.8f + (9 - 1.8f) * 0.2f, 1e-4f);
    rig.Seconds(3);
    EXPECT_NEAR(rig.view->yaw(), 9, 1e-3f) << "settles on the desired yaw once the input stops";
}

// Null input data is allowed and leaves the view alone. The data is put back before the second
// half, so that there the zero sensitivity alone keeps the view still.
TEST_F(CameraControllerTest, WithoutLookInputOrSensitivityTheViewStays) {
    rig.view->camInputData = nullptr;
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.view->yaw(), 0);
    rig.view->camInputData = &rig.cameraInput;
    rig.view->sensitivity = {0, 0};
    Look(1, 1);
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.view->yaw(), 0);
    EXPECT_EQ(rig.view->pitch(), 0);
}

// The yaw is taken in world space as the component is added: 30 from the body plus 15 from its own
// turn. After a step the world yaw is still 45; writing 45 as a local angle would give 75. The 20
// degrees of pitch set beforehand are dropped, because the controller starts from zero.
TEST(CameraControllerSetupTest, StartsAtTheYawTransformsWorldYawWithZeroPitch) {
    engine::Engine engine;
    engine::GameObject& body = engine.CreateObject("Body");
    body.transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    engine::GameObject& look = engine.CreateObject("Look", &body.transform());
    look.transform().SetLocalRotation(engine::Quaternion::Euler(0, 15, 0));
    engine::GameObject& pitch = engine.CreateObject("Pitch", &look.transform());
    pitch.transform().SetLocalRotation(engine::Quaternion::Euler(20, 0, 0));
    engine.CreateObject("Camera", &pitch.transform()).AddComponent<engine::Camera>();
    CameraController& view = look.AddComponent<CameraController>();
    EXPECT_NEAR(view.yaw(), 45, 1e-3f);
    EXPECT_EQ(view.pitch(), 0);
    ASSERT_NE(view.camera(), nullptr);
    engine.Step();
    EXPECT_NEAR(look.transform().eulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(pitch.transform().localEulerAngles().x, 0, 1e-3f);
}

}  // namespace
}  // namespace player::testing
