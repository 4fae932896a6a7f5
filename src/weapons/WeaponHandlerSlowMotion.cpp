// The first-person rig's time-scale rule: the world slows once the movement joystick has rested
// more than a quarter second of real time, and runs at full speed the moment the player moves,
// jumps, fires or throws.
#include "ai/AIController.h"
#include "level/CCTV.h"
#include "level/GameHandler.h"
#include "platform/core/Time.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterController.h"
#include "player/InputHandler.h"
#include "weapons/SlowMotion.h"
#include "weapons/WeaponHandler.h"

void WeaponHandler::Update() {
    GameHandler* level = GameHandler::Instance.get();
    if (!level) return;
    CheckCamerasObjective(*level);
    SlowMotionRule(*level);
}

void WeaponHandler::CheckCamerasObjective(GameHandler& level) {
    if (DestroyCamera && !level.TaskCompleted && !engine::FindObjectOfType<CCTV>()) level.TaskCollect();
}

void WeaponHandler::SlowMotionRule(GameHandler& level) {
    if (InAction || !Grounded() || !LevelInPlay(level)) {
        DoNormal();
        return;
    }
    const engine::Joystick* stick = Input ? Input->MoveInputs.get() : nullptr;
    const bool resting = !stick || (stick->Horizontal() == 0 && stick->Vertical() == 0);
    if (!resting) {
        YTime = 0;
        DoNormal();
        return;
    }
    // Until the rest has lasted long enough the time scale keeps whatever it had.
    YTime += engine::Time::unscaledDeltaTime();
    if (YTime > kIdleBeforeSlow) DoSlowmotion();
}

bool WeaponHandler::Grounded() const {
    const auto* mover = GetComponent<engine::CharacterController>();
    return mover && mover->isGrounded();
}

bool WeaponHandler::LevelInPlay(const GameHandler& level) const {
    return !level.GameOver && level.MovementStart && level.StartGame && !level.LevelCompleted &&
           engine::FindObjectOfType<AIController>() != nullptr;
}

void WeaponHandler::DoSlowmotion() {
    GameHandler* level = GameHandler::Instance.get();
    if (level && (!level->StartGame || level->LevelCompleted)) {
        SlowMotion::StopCues(*level);
    } else if (level && !IsSlow) {
        SlowMotion::EnterCues(*level);
        IsSlow = true;
    }
    if (engine::GameObject* warp = WarpParticle.get()) warp->SetActive(true);
    Slowtime = 0;
    SlowMotion::SetTimeScale(kSlowTimeScale);
}

// Time speeds up at once; the slow-off cue and the end of the warp wait for a short spell of
// normal time, so a quick shot fired in slow motion makes no sound of its own.
void WeaponHandler::DoNormal() {
    GameHandler* level = GameHandler::Instance.get();
    if (level && (!level->StartGame || level->LevelCompleted)) {
        SlowMotion::StopCues(*level);
    } else if (IsSlow && Slowtime > kSlowOffDebounce) {
        if (level) SlowMotion::LeaveCues(*level);
        IsSlow = false;
        Slowtime = 0;
        if (engine::GameObject* warp = WarpParticle.get()) warp->SetActive(false);
    } else if (IsSlow) {
        Slowtime += engine::Time::unscaledDeltaTime();
    }
    SlowMotion::SetTimeScale(1);
}
