// The input adapter copies the on-screen controls and the run and crouch keys into the shared
// input data once a frame.
#include <gtest/gtest.h>

#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputServer.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "player/CameraInputData.h"
#include "player/InputHandler.h"
#include "player/MovementInputData.h"

namespace {

using engine::KeyCode;
using engine::Vector2;

// Runs the adapter against simulated controls and reads the results from the shared data. A test
// holds the stick or pad, or scripts a key, then steps the engine once so that the adapter copies
// that state, and checks the data. The jump and touch methods are called directly, as on-screen
// buttons would call them. The adapter gets its pointers in the constructor, before any frame
// runs.
class InputHandlerTest : public ::testing::Test {
protected:
    InputHandlerTest() {
        engine::GameObject& controls = engine.CreateObject("Controls");
        stick = &controls.AddComponent<engine::Joystick>();
        engine::GameObject& pad = engine.CreateObject("Pad");
        look = &pad.AddComponent<engine::TouchPad>();
        adapter = &engine.CreateObject("Player").AddComponent<InputHandler>();
        adapter->movementInputData = &movement;
        adapter->cameraInputData = &camera;
        adapter->MoveInputs = stick;
        adapter->CameraInputs = look;
    }
    engine::ScriptedInput& keys() { return engine.Service<engine::InputServer>().scripted(); }

    engine::Engine engine;
    MovementInputData movement;
    CameraInputData camera;
    engine::Joystick* stick = nullptr;
    engine::TouchPad* look = nullptr;
    InputHandler* adapter = nullptr;
};

TEST_F(InputHandlerTest, TheFirstFrameClearsTheSharedDataAndEveryFrameCopiesTheControls) {
    // These values stand for state left in the shared assets by earlier play, which the first
    // frame must wipe.
    movement.IsCrouching(true);
    movement.InputVectorX(0.4f);
    camera.IsZooming(true);
    camera.ZoomReleased(true);
    engine.Step();
    EXPECT_FALSE(movement.IsCrouching());
    EXPECT_FALSE(movement.HasInput());
    EXPECT_FALSE(camera.IsZooming());
    EXPECT_FALSE(camera.ZoomReleased());

    stick->Hold({0.6f, -0.8f});
    look->Hold({0.25f, 0.5f});
    engine.Step();
    EXPECT_EQ(movement.InputVector(), Vector2(0.6f, -0.8f)) << "raw, not normalised";
    EXPECT_TRUE(movement.HasInput());
    EXPECT_EQ(camera.InputVector(), Vector2(0.25f, 0.5f));
    EXPECT_FLOAT_EQ(adapter->movedata, -0.8f);
    EXPECT_FALSE(camera.ZoomClicked());
    EXPECT_FALSE(camera.ZoomReleased()) << "never raised";
}

TEST_F(InputHandlerTest, ACompletedLevelFreezesBothVectorsButTheForwardAxisKeepsFollowing) {
    GameHandler& level = engine.CreateObject("Game").AddComponent<GameHandler>();
    stick->Hold({0.5f, 0.5f});
    look->Hold({1, 0});
    // This frame shows that both controls work before completion, so the zeros below come from the
    // completed level and not from idle controls.
    engine.Step();
    EXPECT_TRUE(movement.HasInput());
    level.LevelCompleted = true;
    engine.Step();
    EXPECT_EQ(movement.InputVector(), Vector2::zero());
    EXPECT_EQ(camera.InputVector(), Vector2::zero());
    EXPECT_FLOAT_EQ(adapter->movedata, 0.5f);
}

TEST_F(InputHandlerTest, RunIsALatchOfTheShiftKeyAndCrouchIsItsPressAlone) {
    // Uses up the frame that clears the shared data before any key goes down.
    engine.Step();
    keys().HoldKey(KeyCode::LeftShift);
    keys().PressKey(KeyCode::LeftControl);
    engine.Step();
    EXPECT_TRUE(movement.RunClicked());
    EXPECT_TRUE(movement.IsRunning());
    EXPECT_TRUE(movement.CrouchClicked());
    engine.Step();
    EXPECT_FALSE(movement.RunClicked());
    EXPECT_TRUE(movement.IsRunning()) << "held";
    EXPECT_FALSE(movement.CrouchClicked()) << "one frame only";
    keys().ReleaseKey(KeyCode::LeftShift);
    engine.Step();
    EXPECT_TRUE(movement.RunReleased());
    EXPECT_FALSE(movement.IsRunning());

    // Both edges arrive in one frame and the release has to win. Handling the release before the
    // press would leave the run flag on with no key held.
    keys().TapKey(KeyCode::LeftShift);  // down and up within one frame
    engine.Step();
    EXPECT_TRUE(movement.RunClicked());
    EXPECT_TRUE(movement.RunReleased());
    EXPECT_FALSE(movement.IsRunning());
}

// Jump flips a stored request instead of raising it for one frame: the first call turns it on for
// all following frames, and the second turns it off.
TEST_F(InputHandlerTest, OneJumpPressKeepsAskingForAJumpUntilTheNext) {
    engine.Step();
    adapter->Jump();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        EXPECT_TRUE(movement.JumpClicked());
    }
    adapter->Jump();
    engine.Step();
    EXPECT_FALSE(movement.JumpClicked());
}

TEST_F(InputHandlerTest, EndingATouchClearsTheForwardAxisAndMissingDataOrControlsAreSkipped) {
    adapter->TouchStart();
    EXPECT_TRUE(adapter->IsMoving);
    // Set by hand so that the clearing shows; no frame runs here, so TouchClose itself must zero
    // it.
    adapter->movedata = 0.7f;
    adapter->TouchClose();
    EXPECT_FALSE(adapter->IsMoving);
    EXPECT_EQ(adapter->movedata, 0);

    adapter->movementInputData = nullptr;
    adapter->cameraInputData = nullptr;
    adapter->MoveInputs = nullptr;
    // With no stick to read, the forward axis keeps the zero left by TouchClose.
    engine.Step();
    EXPECT_EQ(adapter->movedata, 0);
}

}  // namespace
