#pragma once
#include "platform/core/Component.h"

namespace engine {

// What drives a character: a player's stick, an enemy's or a hostage's script. The mover on the
// same object asks it once per fixed step. Horizontal is a turning angle in radians (positive
// turns right), vertical the amount to move forward (1 is full speed, negative backs up).
class CharacterInput : public Component {
    ENGINE_TYPE(CharacterInput, Component)
public:
    virtual float Horizontal() = 0;
    virtual float Vertical() = 0;
    virtual bool JumpPressed() = 0;
};

}  // namespace engine
