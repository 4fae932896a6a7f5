#pragma once
#include "platform/character/CharacterInput.h"
#include "platform/math/Vector3.h"

// A hostage's scripted input for its mover: x is read as the horizontal input, z as the vertical.
class HostageInput : public engine::CharacterInput {
    ENGINE_TYPE(HostageInput, engine::CharacterInput)
public:
    engine::Vector3 MoveDirection;
    bool IsJumping = false;

    float Horizontal() override { return MoveDirection.x; }
    float Vertical() override { return MoveDirection.z; }
    bool JumpPressed() override { return IsJumping; }
    void Move(engine::Vector3 Target) { MoveDirection = Target; }
    void Jump() { IsJumping = true; }
};
