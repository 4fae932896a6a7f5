#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// An enemy's scripted input for its mover: x is read as the horizontal input, z as the vertical.
// The level hub counts remaining enemies by this component.
class AIInput : public engine::Component {
    ENGINE_TYPE(AIInput, engine::Component)
public:
    engine::Vector3 MoveDirection;
    bool IsJumping = false;

    float Horizontal() const { return MoveDirection.x; }
    float Vertical() const { return MoveDirection.z; }
    bool JumpPressed() const { return IsJumping; }
    void Move(engine::Vector3 Target) { MoveDirection = Target; }
    void Jump() { IsJumping = true; }
};
