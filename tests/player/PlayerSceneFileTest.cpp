// The first-person rig as a scene file gives it: shared data assets, owned camera objects, and
// what a rig with missing or empty values does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneFile.h"
#include "platform/physics/CharacterController.h"
#include "player/CameraController.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobData.h"
#include "player/InputHandler.h"
#include "player/MovementInputData.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// Writes asset and scene files into a temporary folder, loads them through the real scene loader
// and checks the objects that result. SetUp points the resource root at that folder, and Load
// splices each test's field values into one fixed rig. Tests then look up components by object
// path and step the engine. The resource root is static state, so TearDown has to put back the one
// saved when the fixture was built.
class PlayerSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(folder.path() / "resources");
        folder.Write("resources/Rig/Move.json", R"({"type": "MovementInputData"})");
        folder.Write("resources/Rig/Look.json", R"({"type": "CameraInputData"})");
        // The curve rises from 0 to 1 and falls back within one second, then repeats. Scene fields
        // refer to these assets by their path under the root without the extension, as in Rig/Bob.
        folder.Write("resources/Rig/Bob.json", R"({"type": "HeadBobData", "fields": {
            "xCurve": {"keys": [[0, 0], [0.5, 1], [1, 0]], "postWrapMode": "Loop"}, "xAmplitude": 0.1}})");
    }
    void TearDown() override {
        // The assets go as well as the root, so that a later test asking for the same path does
        // not depend on this one's files.
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot);
    }

    // Loads a rig whose controller, look controller and adapter take `controller`, `look` and
    // `adapter` as their fields' JSON.
    void Load(const std::string& controller, const std::string& look,
              const std::string& adapter =
                  R"({"movementInputData": "Rig/Move", "cameraInputData": "Rig/Look", "MoveInputs": "Stick"})") {
        // The arguments are pasted in unquoted, so each must be a complete JSON object. The
        // floor's top is at y = 0, where the body's feet start. No field names the camera; the
        // look controller has to find it below its own object.
        const std::string text = R"({"objects": [
            {"name": "Stick", "components": [{"type": "Input.Joystick"}]},
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
            {"name": "Body", "components": [
                {"type": "InputHandler", "fields": )" + adapter + R"(},
                {"type": "CharacterController"},
                {"type": "FirstPersonController", "fields": )" + controller + R"(}],
             "children": [{"name": "Look", "position": [0, 1.6, 0],
                           "components": [{"type": "CameraController", "fields": )" + look + R"(}],
                           "children": [{"name": "Pitch", "children": [{"name": "Eye", "components": [{"type": "Camera"}]}]}]}]}]})";
        // The refusal test expects this file name in the error text.
        engine::LoadSceneFile(engine, folder.Write("rig.json", text));
    }
    template <class T>
    T& Find(const char* path) {
        // The path must lead to an existing object that has a T, since neither result is checked
        // before use.
        return *engine.FindObjectByName(path)->GetComponent<T>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    // Declared ahead of the engine and therefore destroyed after it, so the files outlast the
    // loaded scene.
    engine::testing::TempFolder folder;
    std::filesystem::path savedRoot = engine::Resources::root();
    engine::Engine engine;
};

TEST_F(PlayerSceneFileTest, TheRigSharesItsInputAssetsByReferenceAndConfiguresItsCameraObjects) {
    Load(R"({"movementInputData": "Rig/Move", "headBobData": "Rig/Bob", "walkSpeed": 4})",
         R"({"camInputData": "Rig/Look", "sensitivity": [90, 45], "smoothAmount": [100, 100],
             "lookAngleMinMax": [-30, 30], "cameraZoom": {"runFOV": 75, "runCurve": {"preset": "linear"}},
             "cameraSway": {"swayAmount": 4}})");
    auto& adapter = Find<InputHandler>("Body");
    auto& body = Find<FirstPersonController>("Body");
    auto& view = Find<CameraController>("Body/Look");
    // Comes first because two unresolved references would both be null and pass the sharing check
    // below.
    ASSERT_NE(body.movementInputData, nullptr);
    EXPECT_EQ(adapter.movementInputData, body.movementInputData) << "one asset, shared";
    EXPECT_EQ(adapter.cameraInputData, view.camInputData);
    EXPECT_EQ(view.cameraZoom.runFOV, 75);
    EXPECT_EQ(view.cameraSway.swayAmount, 4);
    // With a period of one second, 1.5 wraps to 0.5, where the key holds 1. A curve that stopped
    // at its last key would give 0.
    EXPECT_EQ(body.headBobData->xCurve.Evaluate(1.5f), 1) << "the curve repeats";
    // The scene gives the camera no field of view, so this is the value it starts with.
    EXPECT_EQ(view.cameraZoom.initFOV(), 60);

    Find<engine::Joystick>("Stick").Hold({0, 1});
    // Two seconds at walkSpeed 4 cover at most 8 units, and the bound of 3 leaves room for the
    // slow start.
    Frames(60);
    EXPECT_GT(engine.FindObjectByName("Body")->transform().position().z, 3);
}

TEST_F(PlayerSceneFileTest, MissingAssetsZeroSensitivityAndEmptyCurvesRunWithoutEffect) {
    Load(R"({"movementInputData": null, "runTransitionCurve": [], "crouchTransitionCurve": [], "landCurve": []})",
         R"({"camInputData": "Rig/Look", "sensitivity": [0, 0], "smoothAmount": [10, 10],
             "cameraZoom": {"zoomCurve": []}})",
         R"({"movementInputData": null, "cameraInputData": null})");
    auto& view = Find<CameraController>("Body/Look");
    // Written straight into the asset. The adapter has no data assigned in this rig, so it does
    // not overwrite these values and they hold for all 30 frames.
    view.camInputData->InputVectorX(1);
    view.camInputData->ZoomClicked(true);
    Frames(30);
    EXPECT_EQ(view.yaw(), 0);
    EXPECT_EQ(view.camera()->fieldOfView(), 60) << "an empty zoom curve leaves the field of view";
    EXPECT_NEAR(engine.FindObjectByName("Body")->transform().position().y, 0, 0.02f) << "standing on the floor";
    EXPECT_TRUE(Find<engine::CharacterController>("Body").isGrounded());
}

TEST_F(PlayerSceneFileTest, AnUnknownOrMistypedAssetIsRefusedNamingTheFileObjectAndField) {
    struct Case {
        const char* controller;
        const char* message;
    };
    // The cases are an asset path with no file, an existing asset of the wrong type, and an
    // unknown word inside a nested curve. The last expects the path to continue past the field,
    // down to postWrapMode.
    const Case cases[] = {
        {R"({"movementInputData": "Rig/Nothing"})", "Body: FirstPersonController.movementInputData:"},
        {R"({"headBobData": "Rig/Move"})", "Body: FirstPersonController.headBobData:"},
        {R"({"landCurve": {"keys": [[0, 0]], "postWrapMode": "Bounce"}})",
         "Body: FirstPersonController.landCurve.postWrapMode: expected a wrap mode"},
    };
    for (const Case& c : cases) {
        try {
            Load(c.controller, "{}");
            // Reached only when the load succeeds. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.controller;
        } catch (const engine::SceneError& error) {
            // Each message must name the file as well as the object, component and field; the JSON
            // is appended to show which case failed.
            EXPECT_THAT(error.what(), HasSubstr("rig.json")) << c.controller;
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.controller;
        }
    }
}

}  // namespace
