/*
 * Feeds the on-screen controls and the keys into two shared input assets each frame, camera first
 * and movement second. Once the level is completed both sticks are sent as zero, while the keys
 * and the jump flag still pass through. Separately, the touch callbacks track IsMoving, and the
 * end of a touch starts a timed routine that fires the weapon on this object.
 */
#include "player/InputHandler.h"

#include "level/GameHandler.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/scene/FieldCodecs.h"
#include "player/CameraInputData.h"
#include "player/MovementInputData.h"
#include "weapons/WeaponHandler.h"

struct InputHandlerFields {
    static void Declare(engine::TypeBuilder<InputHandler>& type) {
        using I = InputHandler;
        type.Field("cameraInputData", &I::cameraInputData)
            .Field("movementInputData", &I::movementInputData)
            .Field("movedata", &I::movedata)
            .Field("CameraZoom", &I::CameraZoom)
            .Field("IsMoving", &I::IsMoving)
            .Field("MoveInputs", &I::MoveInputs)
            .Field("CameraInputs", &I::CameraInputs)
            .Field("IsJumping", &I::isJumping_);
        type.Operation("Jump", &I::Jump)
            .Operation("TouchStart", &I::TouchStart)
            .Operation("TouchClose", &I::TouchClose)
            .Operation("Fire", &I::Fire);
    }
};

ENGINE_DEFINE_TYPE(InputHandler, "InputHandler") { InputHandlerFields::Declare(type); }

namespace {

// Without a level handler the level counts as not completed, so input keeps working.
bool LevelCompleted() {
    GameHandler* level = GameHandler::Instance.get();
    return level && level->LevelCompleted;
}

// A missing control reads as a centred stick.
engine::Vector2 Axes(const engine::TouchControl* control) { return control ? control->axes() : engine::Vector2::zero(); }

}  // namespace

void InputHandler::Start() {
    if (cameraInputData) cameraInputData->ResetInput();
    if (movementInputData) movementInputData->ResetInput();
}

void InputHandler::Update() {
    GetCameraInput();
    GetMovementInputData();
}

void InputHandler::GetCameraInput() {
    if (!cameraInputData) return;
    const engine::Vector2 look = LevelCompleted() ? engine::Vector2::zero() : Axes(CameraInputs.get());
    cameraInputData->InputVectorX(look.x);
    cameraInputData->InputVectorY(look.y);
    cameraInputData->ZoomClicked(CameraZoom);
    CameraZoom = false;
}

void InputHandler::GetMovementInputData() {
    // Taken before the null test and without the completed-level check, so movedata follows the
    // joystick even when the shared vector is zeroed.
    movedata = Axes(MoveInputs.get()).y;
    if (!movementInputData) return;
    MovementInputData& data = *movementInputData;
    const engine::Vector2 move = LevelCompleted() ? engine::Vector2::zero() : Axes(MoveInputs.get());
    data.InputVectorX(move.x);
    data.InputVectorY(move.y);
    data.RunClicked(engine::Input::GetKeyDown(engine::KeyCode::LeftShift));
    data.RunReleased(engine::Input::GetKeyUp(engine::KeyCode::LeftShift));
    // Turns the two key edges into a lasting state. Release is applied last, so it wins if both
    // edges fall in one frame.
    if (data.RunClicked()) data.IsRunning(true);
    if (data.RunReleased()) data.IsRunning(false);
    data.JumpClicked(isJumping_);
    // Only the press is passed on; the movement controller's CrouchRoutine flips IsCrouching
    // itself.
    data.CrouchClicked(engine::Input::GetKeyDown(engine::KeyCode::LeftControl));
}

void InputHandler::TouchStart() { IsMoving = true; }

void InputHandler::TouchClose() {
    movedata = 0;
    IsMoving = false;
    // An earlier wait is not stopped, so two quick touches give two shots.
    StartCoroutine(WaitFire());
}

void InputHandler::Fire() {
    if (auto* rig = GetComponent<WeaponHandler>()) rig->Fire();
}

// Real time, so a touch ended in slow motion still fires promptly.
engine::Routine InputHandler::WaitFire() {
    co_await engine::WaitForSecondsRealtime{0.175f};
    Fire();
}
