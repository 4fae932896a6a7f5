// The main camera, and the projection between world and screen.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/system/Screen.h"

namespace engine {
namespace {

// Gives each test an engine with one tagged camera at (0, 1, -10), unrotated and so looking along
// +z, on a 1920 by 1080 screen. The screen size is global, so it is saved and put back for the
// tests that follow.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWidth = Screen::width();
        savedHeight = Screen::height();
        Screen::SetSize(1920, 1080);
        GameObject& object = engine.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        camera = &object.AddComponent<Camera>();
        camera->transform().SetPosition({0, 1, -10});
    }
    void TearDown() override { Screen::SetSize(savedWidth, savedHeight); }
    int savedWidth = 0, savedHeight = 0;
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneTaggedMainCamera) {
    engine.CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    // The untagged camera is still active but does not stand in for the main one.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ADisabledCameraIsPassedOverForTheNextTaggedOne) {
    GameObject& spare = engine.CreateObject("Spare Camera");
    spare.SetTag("MainCamera");
    Camera& second = spare.AddComponent<Camera>();
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Once enabled again, the first camera goes back ahead of the spare.
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, WorldToScreenGivesPixelsFromTheBottomLeftAndDepthAlongForward) {
    // This point is straight ahead of the camera, so it lands at half of 1920 by 1080, at a depth
    // of -10 to 0, that is 10 units.
    const Vector3 centre = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // At 10 units a 60 degree vertical view spans 2 * 10 * tan(30) units from bottom to top.
    const float halfHeight = 10 * std::tan(30 * 3.14159265f / 180);
    const Vector3 top = camera->WorldToScreenPoint({0, 1 + halfHeight, 0});
    EXPECT_NEAR(top.y, 1080, 1e-2);
    // The half width is the half height times the aspect ratio: about 5.77 * 1920 / 1080 = 10.26
    // units.
    const Vector3 right = camera->WorldToScreenPoint({halfHeight * 1920 / 1080, 1, 0});
    EXPECT_NEAR(right.x, 1920, 1e-2);
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0);  // behind
}

TEST_F(CameraTest, TheRayThroughAScreenPointStartsAtTheCameraAndMeetsWhatProjectsThere) {
    // Turned on two axes, so that a projection or ray that ignores the rotation fails.
    camera->transform().SetEulerAngles({10, 30, 0});
    const Vector3 target{3, 2, 5};
    const Vector3 onScreen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay({onScreen.x, onScreen.y});
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
    // The direction has length 1, so the distance to the target is also the parameter at which the
    // ray must reach it.
    const Vector3 reached = ray.GetPoint((target - ray.origin).magnitude());
    EXPECT_NEAR((reached - target).magnitude(), 0, 1e-3);
}

}  // namespace
}  // namespace engine
