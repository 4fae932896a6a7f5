// The field-of-view changer: zoom toggles, run blends, how they cut each other short, and game
// time for every blend.
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace player::testing {
namespace {

// Linear curves and one-second blends make the field of view follow time directly: zooming from 60
// to 20 covers 40 degrees a second. Only the return from running is shorter, at half a second.
class CameraZoomTest : public ::testing::Test {
protected:
    CameraZoomTest() {
        zoom().zoomFOV = 20;
        zoom().zoomCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        zoom().zoomTransitionDuration = 1;
        zoom().runFOV = 80;
        zoom().runCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        zoom().runTransitionDuration = 1;
        zoom().runReturnTransitionDuration = 0.5f;
        rig.Frames(1);
    }
    // Hands out the controller's own zoom settings by reference, so what a test changes applies to
    // the blends that follow.
    CameraZoom& zoom() { return rig.view->cameraZoom; }
    float fov() const { return rig.camera->fieldOfView(); }
    // A zoom request, as the input adapter shows one: ZoomClicked for a frame.
    void RequestZoom() {
        rig.cameraInput.ZoomClicked(true);
        rig.Frames(1);
        // Lowered again so that one call stands for one request; the blend goes on without it.
        rig.cameraInput.ZoomClicked(false);
    }

    PlayerRig rig;
};

// The request frame already moves the view by one frame's share of the 40 degrees. The waits that
// follow are a full second each, so both blends end exactly on their targets.
TEST_F(CameraZoomTest, AZoomRequestBlendsInAndTheNextBlendsOut) {
    EXPECT_EQ(zoom().initFOV(), 60);
    RequestZoom();
    EXPECT_TRUE(rig.cameraInput.IsZooming()) << "flips as the blend starts";
    EXPECT_NEAR(fov(), 60 - 40 * kFrame, 1e-3f) << "the first step runs at once";
    rig.Seconds(1);
    EXPECT_NEAR(fov(), 20, 1e-3f);
    RequestZoom();
    EXPECT_FALSE(rig.cameraInput.IsZooming());
    rig.Seconds(1);
    EXPECT_NEAR(fov(), 60, 1e-3f);
}

// The request frame and the second after it add up to 1 + `kFrame` seconds, of which a twentieth
// counts: about 2 of the 40 degrees. Once the time scale is back at 1, the running blend finishes
// at normal speed.
TEST_F(CameraZoomTest, BlendsAdvanceInGameTimeAndCrawlInSlowMotion) {
    rig.engine.clock().SetTimeScale(0.05f);
    RequestZoom();
    rig.Seconds(1);
    EXPECT_NEAR(fov(), 60 - 40 * 0.05f * (1 + kFrame), 0.01f) << "a twentieth of the way";
    rig.engine.clock().SetTimeScale(1);
    rig.Seconds(1);
    EXPECT_NEAR(fov(), 20, 1e-3f);
}

// The new blend starts from the current value, about 39, and not from 60 or 20, so the view never
// jumps. It takes its first step within the call, hence the extra `kFrame` in the expected share.
TEST_F(CameraZoomTest, ARunChangeCutsAZoomShortAndBlendsFromWhereTheFieldOfViewIs) {
    RequestZoom();
    rig.Seconds(0.5f);
    const float halfway = fov();
    EXPECT_NEAR(halfway, 40, 2);
    // The argument says whether to return: false starts the run blend towards 80, true ends it.
    rig.view->ChangeRunFOV(false);
    EXPECT_TRUE(zoom().running());
    rig.Seconds(0.5f);
    EXPECT_NEAR(fov(), halfway + (80 - halfway) * (0.5f + kFrame), 0.5f);
    rig.Seconds(1);
    EXPECT_NEAR(fov(), 80, 1e-3f);
}

// The zoom flag stays set right through the run, yet ending the run goes to the initial 60 and not
// to the zoomed 20. The waits of 1.1 and 0.6 seconds are a little longer than the blends of 1 and
// 0.5.
TEST_F(CameraZoomTest, AZoomWhileRunningOnlyFlipsTheFlagAndRunningEndsAtTheInitialFieldOfView) {
    rig.view->ChangeRunFOV(false);
    rig.Seconds(1.1f);
    RequestZoom();
    EXPECT_TRUE(rig.cameraInput.IsZooming());
    rig.Seconds(0.5f);
    EXPECT_NEAR(fov(), 80, 1e-3f) << "no blend";
    rig.view->ChangeRunFOV(true);
    EXPECT_FALSE(zoom().running());
    rig.Seconds(0.6f);
    EXPECT_NEAR(fov(), 60, 1e-3f) << "whatever IsZooming says";
    EXPECT_TRUE(rig.cameraInput.IsZooming());
}

// With no duration there is nothing to divide time by, so the curve is read at its end: its value
// 1 gives 20 within the request frame.
TEST_F(CameraZoomTest, AZeroDurationAppliesTheCurvesEndAtOnceAndEndsOnTheNextStep) {
    zoom().zoomTransitionDuration = 0;
    RequestZoom();
    EXPECT_NEAR(fov(), 20, 1e-3f);
    // This request would zoom out to 60, but an empty curve gives 0, so the view stays at the 20
    // it started from.
    zoom().zoomCurve = {};  // empty: a blend leaves the field of view where it started
    RequestZoom();
    rig.Seconds(0.5f);
    EXPECT_NEAR(fov(), 20, 1e-3f);
}

}  // namespace
}  // namespace player::testing
