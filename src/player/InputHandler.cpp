#include "player/InputHandler.h"

#include "platform/input/Joystick.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(InputHandler, "InputHandler") {
    type.Field("MoveInputs", &InputHandler::MoveInputs)
        .Field("movedata", &InputHandler::movedata).Field("IsMoving", &InputHandler::IsMoving);
    type.Operation("Jump", &InputHandler::Jump)
        .Operation("TouchStart", &InputHandler::TouchStart)
        .Operation("TouchClose", &InputHandler::TouchClose)
        .Operation("Fire", &InputHandler::Fire);
}

void InputHandler::TouchStart() { IsMoving = true; }

void InputHandler::TouchClose() {
    movedata = 0;
    IsMoving = false;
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
