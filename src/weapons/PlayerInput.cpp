/*
 * Feeds the joystick to the character mover and picks the world's speed on each frame. Update asks
 * ShouldSlow, then runs DoSlowmotion or DoNormal; both write the time scale on every call, while
 * IsSlow limits the sound cues to a change of state. Fire raises InAction for a moment, which
 * keeps the world at normal speed even with the stick at rest.
 */
#include "weapons/PlayerInput.h"

#include "level/GameHandler.h"
#include "platform/character/CharacterMover.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Joystick.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/SlowMotion.h"

ENGINE_DEFINE_TYPE(PlayerInput, "PlayerInput") {
    type.Field("Joystick", &PlayerInput::Joystick)
        .Field("SlowFactor", &PlayerInput::SlowFactor)
        .Field("IsJumping", &PlayerInput::IsJumping)
        .Field("InAction", &PlayerInput::InAction)
        .Field("IsSlow", &PlayerInput::IsSlow)
        .Field("Slowtime", &PlayerInput::Slowtime);
    type.Operation("Jump", &PlayerInput::Jump)
        .Operation("Fire", &PlayerInput::Fire)
        .Operation("DoSlowmotion", &PlayerInput::DoSlowmotion)
        .Operation("DoNormal", &PlayerInput::DoNormal);
}

void PlayerInput::Start() { Joystick = engine::FindObjectOfType<engine::Joystick>(); }

// The character stands still once the level is over, whatever the stick says.
bool PlayerInput::Frozen() const {
    // With no level present the character is not frozen, so the stick still works.
    const GameHandler* level = GameHandler::Instance.get();
    return level && (level->LevelCompleted || level->GameOver);
}

float PlayerInput::Horizontal() {
    const engine::Joystick* stick = Joystick.get();
    return Frozen() || !stick ? 0 : stick->Horizontal();
}

float PlayerInput::Vertical() {
    const engine::Joystick* stick = Joystick.get();
    return Frozen() || !stick ? 0 : stick->Vertical();
}

void PlayerInput::Update() {
    if (ShouldSlow()) {
        DoSlowmotion();
    } else {
        DoNormal();
    }
}

bool PlayerInput::ShouldSlow() const {
    const engine::Joystick* stick = Joystick.get();
    // Rest means exactly 0 on both axes: a reading of 0.01 already brings normal speed. A missing
    // stick counts as resting.
    const bool resting = !stick || (stick->Horizontal() == 0 && stick->Vertical() == 0);
    const auto* mover = GetComponent<engine::CharacterMover>();
    const GameHandler* level = GameHandler::Instance.get();
    const bool running = level && !level->LevelCompleted && !level->GameOver && level->StartGame;
    return resting && !InAction && mover && mover->isGrounded() && running;
}

void PlayerInput::DoSlowmotion() {
    GameHandler* level = GameHandler::Instance.get();
    if (level && level->StartGame) {
        if (!IsSlow) SlowMotion::EnterCues(*level);
        IsSlow = true;
    }
    // Every slowed frame restarts the debounce, so a brief nudge of the stick plays no slow-off
    // cue.
    Slowtime = 0;
    SlowMotion::SetTimeScale(SlowFactor);
}

void PlayerInput::DoNormal() {
    GameHandler* level = GameHandler::Instance.get();
    if (level && level->StartGame && IsSlow) {
        // With frames of 0.016 real seconds Slowtime goes 0, 0.016, 0.032, so the cue comes on the
        // third normal frame.
        if (Slowtime > kSlowOffDebounce) {
            SlowMotion::LeaveCues(*level);
            IsSlow = false;
            Slowtime = 0;
        } else {
            Slowtime += engine::Time::unscaledDeltaTime();
        }
    }
    // Stands outside the debounce: the speed returns on the first normal frame, only the cues
    // wait.
    SlowMotion::SetTimeScale(kNormalTimeScale);
}

void PlayerInput::Fire() { StartCoroutine(FastFire()); }

engine::Routine PlayerInput::FastFire() {
    InAction = true;
    // Real time keeps the window equally long whatever the time scale is when the shot is fired.
    co_await engine::WaitForSecondsRealtime{kFastFireWindow};
    InAction = false;
}
