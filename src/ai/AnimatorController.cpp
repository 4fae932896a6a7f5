/*
 * Links the Animator on this object to the character above it and relays two calls to that
 * character. Start decides which kind it serves: a PlayerInput found by the parent lookup means
 * the player's PlayerGun, otherwise an AIController. The choice is kept in AIControl, which both
 * relays read, and they do nothing when the matching reference is empty.
 */
#include "ai/AnimatorController.h"

#include "ai/AIController.h"
#include "platform/animation/Animator.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/PlayerGun.h"
#include "weapons/PlayerInput.h"

ENGINE_DEFINE_TYPE(AnimatorController, "AnimatorController") {
    type.Field("AIControl", &AnimatorController::AIControl)
        .Field("AI", &AnimatorController::AI)
        .Field("Player", &AnimatorController::Player);
    type.Operation("PauseAnimator", &AnimatorController::PauseAnimator)
        .Operation("UpdateAnimator", &AnimatorController::UpdateAnimator);
}

void AnimatorController::Start() {
    engine::Animator* own = GetComponent<engine::Animator>();
    if (GetComponentInParent<PlayerInput>()) {
        AIControl = false;
        Player = GetComponentInParent<PlayerGun>();
        // When this object has no Animator, null is handed over and replaces whatever the rig
        // held.
        if (PlayerGun* rig = Player.get()) rig->m_Animator = own;
    } else {
        AIControl = true;
        AI = GetComponentInParent<AIController>();
        if (AIController* enemy = AI.get()) enemy->m_Animator = own;
    }
}

void AnimatorController::PauseAnimator() {
    if (AIControl) {
        if (AIController* enemy = AI.get()) enemy->PauseAnimator();
    } else if (PlayerGun* rig = Player.get()) {
        rig->PauseAnimator();
    }
}

void AnimatorController::UpdateAnimator() {
    if (AIControl) {
        if (AIController* enemy = AI.get()) enemy->UpdateAnimator();
    } else if (PlayerGun* rig = Player.get()) {
        rig->UpdateAnimator();
    }
}
