// A marker that keeps facing the main camera.
#include <gtest/gtest.h>

#include "level/LookAtCamera.h"
#include "platform/core/Engine.h"
#include "platform/rendering/Camera.h"

namespace {

TEST(LookAtCameraTest, MirrorsOnceAndFacesTheMainCameraEveryFrame) {
    engine::Engine engine;
    engine::GameObject& eye = engine.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 0, -5});
    engine::GameObject& sign = engine.CreateObject("Sign");
    sign.AddComponent<LookAtCamera>();
    engine.Step();
    EXPECT_EQ(sign.transform().localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_NEAR((sign.transform().forward() - engine::Vector3(0, 0, -1)).magnitude(), 0, 1e-5);
    eye.transform().SetPosition({5, 0, 0});
    engine.Step();
    EXPECT_NEAR((sign.transform().forward() - engine::Vector3(1, 0, 0)).magnitude(), 0, 1e-5);
}

TEST(LookAtCameraTest, WithoutAMainCameraNothingTurns) {
    engine::Engine engine;
    engine::GameObject& sign = engine.CreateObject("Sign");
    sign.AddComponent<LookAtCamera>();
    engine.CreateObject("Untagged").AddComponent<engine::Camera>();
    engine.Step();
    EXPECT_EQ(sign.transform().forward(), engine::Vector3::forward());
}

}  // namespace
