#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AIController;
class PlayerGun;

// On the object that carries a character's animation controller: hands the controller to the
// enemy or the auto-aim rig above it, and passes the clips' animation-mode events on to it.
class AnimatorController : public engine::Component {
    ENGINE_TYPE(AnimatorController, engine::Component)
public:
    bool AIControl = false;  // serves an enemy rather than the player
    engine::Ref<AIController> AI;
    engine::Ref<PlayerGun> Player;

    void PauseAnimator();
    void UpdateAnimator();

protected:
    void Start() override;
};
