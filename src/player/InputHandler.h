#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Joystick;
class TouchPad;
}  // namespace engine
class CameraInputData;
class MovementInputData;

// The player rig's touch input adapter: once a frame it copies the on-screen joystick, the
// touch pad and the run and crouch keys into the body's and the view's shared input data. The
// touch and fire controls reach the rig through it.
class InputHandler : public engine::Component {
    ENGINE_TYPE(InputHandler, engine::Component)
public:
    CameraInputData* cameraInputData = nullptr;
    MovementInputData* movementInputData = nullptr;
    float movedata = 0;  // the movement joystick's forward axis; 0 once a touch ends

private:
    bool CameraZoom = false;  // one-shot zoom request, shown for one frame as ZoomClicked

public:
    bool IsMoving = false;  // between TouchStart and TouchClose
    engine::Ref<engine::Joystick> MoveInputs;
    engine::Ref<engine::TouchPad> CameraInputs;

    bool IsJumping() const { return isJumping_; }
    // Toggles the jump request: while it is on, the body jumps whenever it is on the ground.
    void Jump() { isJumping_ = !isJumping_; }
    void TouchStart();
    // Ends the touch and fires once, a moment later.
    void TouchClose();
    // Fires the rig on this object at once.
    void Fire();

protected:
    void Start() override;
    void Update() override;

private:
    friend struct InputHandlerFields;
    void GetCameraInput();
    void GetMovementInputData();
    engine::Routine WaitFire();
    bool isJumping_ = false;
};
