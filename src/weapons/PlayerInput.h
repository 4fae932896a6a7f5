#pragma once
#include "platform/character/CharacterInput.h"
#include "platform/core/Ref.h"

namespace engine {
class Joystick;
}

// The auto-aim rig's character input: the one joystick drives the mover, and the world slows
// on every frame the stick rests, with no delay.
class PlayerInput : public engine::CharacterInput {
    ENGINE_TYPE(PlayerInput, engine::CharacterInput)
public:
    static constexpr float kNormalTimeScale = 0.75f;
    static constexpr float kSlowOffDebounce = 0.02f;     // real seconds
    static constexpr float kFastFireWindow = 0.0075f;    // real seconds

    engine::Ref<engine::Joystick> Joystick;
    float SlowFactor = 0;  // the time scale while slowed
    bool IsJumping = false;
    bool InAction = false;
    bool IsSlow = false;
    float Slowtime = 0;

    float Horizontal() override;
    float Vertical() override;
    bool JumpPressed() override { return IsJumping; }
    void Jump() { IsJumping = true; }
    void Fire();
    void DoSlowmotion();
    void DoNormal();

protected:
    void Start() override;
    void Update() override;

private:
    bool Frozen() const;
    bool ShouldSlow() const;
    engine::Routine FastFire();
};
