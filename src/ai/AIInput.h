#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// An enemy's scripted input: x is read as the horizontal input, z as the vertical input.
// The level hub counts remaining enemies by this component.
class AIInput : public engine::Component {
    ENGINE_TYPE(AIInput, engine::Component)
public:
    engine::Vector3 MoveDirection;
    bool IsJumping = false;

    float HorizontalInput() const { return MoveDirection.x; }
    float VerticalInput() const { return MoveDirection.z; }
    bool JumpPressed() const { return IsJumping; }
    void Move(engine::Vector3 Target) { MoveDirection = Target; }
    void Jump() { IsJumping = true; }
};
