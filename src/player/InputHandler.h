#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Joystick;
}

// The player rig's touch input adapter: the touch and fire controls reach the rig through it.
class InputHandler : public engine::Component {
    ENGINE_TYPE(InputHandler, engine::Component)
public:
    engine::Ref<engine::Joystick> MoveInputs;  // the movement joystick; the rig reads it for slow motion
    float movedata = 0;     // the movement joystick's forward axis; 0 once a touch ends
    bool IsMoving = false;  // between TouchStart and TouchClose

    bool IsJumping() const { return isJumping_; }
    void Jump() { isJumping_ = !isJumping_; }
    void TouchStart();
    // Ends the touch and fires once, a moment later.
    void TouchClose();
    // Fires the rig on this object at once.
    void Fire();

private:
    engine::Routine WaitFire();
    bool isJumping_ = false;
};
