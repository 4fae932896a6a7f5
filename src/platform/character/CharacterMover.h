#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class CharacterController;
class CharacterInput;

// Moves a character by the CharacterInput on its object, once per fixed step, through the
// CharacterController on the same object: turns by the horizontal input (radians, at most
// turnSpeed per second), walks forward by vertical × speed, jumps while grounded and falls
// under gravity. Everything is counted in fixed steps, so it slows with the time scale.
class CharacterMover : public Component {
    ENGINE_TYPE(CharacterMover, Component)
public:
    float speed = 3;       // units per second at vertical input 1
    float turnSpeed = 10;  // radians per second
    float gravity = 9.81f;
    float jumpSpeed = 5;

    // The latest move touched something below the character.
    bool isGrounded() const;
    float verticalSpeed() const { return verticalSpeed_; }

protected:
    void FixedUpdate() override;

private:
    CharacterInput* input();
    CharacterController* controller();
    void Turn(float radians, float step);

    Ref<CharacterInput> input_;
    Ref<CharacterController> controller_;
    float verticalSpeed_ = 0;
};

}  // namespace engine
