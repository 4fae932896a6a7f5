#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// An enemy soldier. While its object is active it counts as an enemy left in the level.
class AIController : public engine::Component {
    ENGINE_TYPE(AIController, engine::Component)
public:
    bool SpecialAgent = false;  // killing this enemy completes the objective
    bool IsBoss = false;
    engine::Ref<engine::Transform> Ragdoll;  // template of the body left at death
    engine::Ref<engine::GameObject> Prize;   // template of the drop
    engine::Ref<engine::Transform> Center;   // where the player's weapons aim
    float Health = 5;                        // a boss's hits left

    // Dies once: leaves its ragdoll and drop behind and leaves the level. Without a ragdoll
    // template nothing happens.
    void Die(engine::Vector3 Direction);
    void DeathAI(engine::Vector3 Direction) { Die(Direction); }
    // A boss's bullet hit: one hit point less, death on the last.
    void HitAI(engine::Vector3 Direction);
    bool IsDead() const { return isDeath_; }

private:
    bool isDeath_ = false;
};
