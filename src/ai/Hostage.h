#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class HostageInput;

// A hostage. A free-standing one runs to safety once the level's objective is done; a caged one
// is let out when no enemy is left and the player comes within 7 units, and its release itself
// completes the objective. Once arrived it keeps facing the player's camera.
class Hostage : public engine::Component {
    ENGINE_TYPE(Hostage, engine::Component)
public:
    static constexpr float kReleaseDistance = 7;  // the player must come strictly closer
    static constexpr float kArrival = 2;          // path units left at which the hostage stops

    bool IsFree = false;
    engine::Ref<HostageInput> AI;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Ref<engine::Animator> GetAnimator;
    engine::Ref<engine::Transform> Target;  // where a released hostage runs to
    bool Cage = false;
    engine::Ref<engine::Animator> CageAnimator;
    engine::Ref<engine::Transform> GetTransform;  // the player rig
    float Distance = 0;
    bool CageFree = false;

    void MoveAI();
    void StopAI();
    // Opens the cage, frees the hostage and completes the objective.
    void ReleaseGirl();

protected:
    void Start() override;
    void Update() override;

private:
    void Run();
    void WaitInCage();
    void TurnToward(engine::Vector3 point);
    engine::Routine ReleaseRoutine();
};
