/*
 * Decides what an enemy does each frame. Start gathers references and picks a bullet and a first
 * patrol point; Update then runs either Chase or Patrol. Both give the agent a destination and
 * pass a direction to AIInput through MoveAI, or zero it through StopAI. Chase sets TargetLocked
 * and nothing here clears it, so patrolling does not resume after a sighting. The enemy waits for
 * a GameHandler with StartGame set, and stops once the level is completed or lost.
 */
#include "ai/AIController.h"

#include <cmath>

#include "ai/AIArea.h"
#include "ai/AgentSteering.h"
#include "ai/AIInput.h"
#include "ai/PatrolPoints.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Slider.h"
#include "weapons/WeaponHandler.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

ENGINE_DEFINE_TYPE(AIController, "AIController") {
    type.Field("SpecialAgent", &AIController::SpecialAgent)
        .Field("AI", &AIController::AI)
        .Field("Agent", &AIController::Agent)
        .Field("Player", &AIController::Player)
        .Field("m_Animator", &AIController::m_Animator)
        .Field("m_Model", &AIController::m_Model)
        .Field("Center", &AIController::Center)
        .Field("Targetpoints", &AIController::Targetpoints)
        .Field("TargetLocked", &AIController::TargetLocked)
        .Field("Distance", &AIController::Distance)
        .Field("ShootTime", &AIController::ShootTime)
        .Field("ShootHoldTime", &AIController::ShootHoldTime)
        .Field("Area", &AIController::Area)
        .Field("Target", &AIController::Target)
        .Field("CanShoot", &AIController::CanShoot)
        .Field("HoldTime", &AIController::HoldTime)
        .Field("AttackDistance", &AIController::AttackDistance)
        .Field("Bullets", &AIController::Bullets)
        .Field("BulletOptions", &AIController::BulletOptions)
        .Field("MuzzleFire", &AIController::MuzzleFire)
        .Field("SpawnBullets", &AIController::SpawnBullets)
        .Field("Ragdoll", &AIController::Ragdoll)
        .Field("Prize", &AIController::Prize)
        .Field("IsBoss", &AIController::IsBoss)
        .Field("PlayerHit", &AIController::PlayerHit)
        .Field("HitAudio", &AIController::HitAudio)
        .Field("Health", &AIController::Health)
        .Field("UISlider", &AIController::UISlider);
    type.Operation("Die", &AIController::Die)
        .Operation("DeathAI", &AIController::DeathAI)
        .Operation("HitAI", &AIController::HitAI)
        .Operation("Shoot", &AIController::Shoot)
        .Operation("MoveAI", &AIController::MoveAI)
        .Operation("StopAI", &AIController::StopAI)
        .Operation("SliderValues", &AIController::SliderValues)
        .Operation("PauseAnimator", &AIController::PauseAnimator)
        .Operation("UpdateAnimator", &AIController::UpdateAnimator)
        .Operation("ApplyForce", &AIController::ApplyForce)
        .Operation("CopyTransformsRecurse", &AIController::CopyTransformsRecurse)
        .Operation("Muzzle", &AIController::Muzzle)
        .Operation("HoldTimer", &AIController::HoldTimer);
}

const AIController::Points& AIController::Patrolpoints() const {
    // Shared empty list, so that a reference can be returned even before Start has found a source
    // or when the level has none.
    static const Points none;
    const PatrolPoints* source = patrolSource_.get();
    return source ? source->PatrolPoint : none;
}

void AIController::Start() {
    AI = GetComponent<AIInput>();
    Agent = GetComponent<engine::NavMeshAgent>();
    if (const WeaponHandler* rig = engine::FindObjectOfType<WeaponHandler>()) Player = &rig->transform();
    patrolSource_ = engine::FindObjectOfType<PatrolPoints>();
    CanShoot = true;
    // Player is looked up above, so an enemy locked from the scene has its target on the first
    // frame. Without a rig, Player keeps its scene value.
    if (TargetLocked) Target = Player;
    DrawPatrolPoint();
    if (IsBoss) {
        // Replaces the scene's Health with a whole number from 4 to 9, the upper bound being
        // excluded. The bar starts at the same value, so SliderValues has nothing to slide before
        // the first hit.
        Health = float(engine().random().Range(4, 10));
        if (engine::Slider* bar = UISlider.get()) {
            bar->SetMaxValue(Health);
            bar->SetValue(Health);
        }
    }
    ShootHoldTime = 0.1f;
    const GameHandler* level = GameHandler::Instance.get();
    // Level 6 picks entry 0; level 5, or no GameHandler, picks entry 1. If the list is too short
    // for the choice, Bullets becomes empty and Shoot makes no projectile.
    const size_t choice = level && level->LevelNo >= kFirstLevelOfHeavyBullets ? 0 : 1;
    Bullets = choice < BulletOptions.size() ? BulletOptions[choice] : engine::Ref<engine::GameObject>();
}

// Any point of the whole list, the current one included. A level without patrol points leaves
// the enemy standing until it sees someone.
void AIController::DrawPatrolPoint() {
    const Points& points = Patrolpoints();
    // Keeps an empty list from being indexed below; Targetpoints then stays as it was. With three
    // points the draw gives 0, 1 or 2.
    if (points.empty()) return;
    Targetpoints = points[size_t(engine().random().Range(0, int(points.size())))];
}

void AIController::Update() {
    const GameHandler* level = GameHandler::Instance.get();
    if (!level) return;
    const bool over = level->LevelCompleted || level->GameOver;
    // Comes before the StartGame check, so the layer changes even if play is not marked as
    // started.
    if (over) gameObject().SetLayer(kFinishedLayer);
    if (!level->StartGame) return;
    if (IsBoss) SliderValues(Health);
    if (over) {
        StopAI();
        return;
    }
    // The model copies the enemy's heading before this frame's turning, which happens at the end
    // of Chase or Patrol.
    if (Transform* model = m_Model.get()) model->SetRotation(Quaternion::LookRotation(transform().forward()));
    const AIArea* eyes = Area.get();
    if ((eyes && !eyes->visibleTargets.empty()) || TargetLocked) {
        Chase();
    } else {
        Patrol();
    }
}

void AIController::Chase() {
    // A target still present is kept even when others are in sight; only an empty one is replaced,
    // by the first visible.
    if (!Target) {
        const AIArea* eyes = Area.get();
        if (eyes && !eyes->visibleTargets.empty()) Target = eyes->visibleTargets.front();
    }
    TargetLocked = true;
    const Transform* target = Target.get();
    if (!target) return;  // the target is gone and nothing is in sight: stand and wait
    engine::NavMeshAgent* agent = Agent.get();
    if (agent) {
        agent->stoppingDistance = AttackDistance;
        agent->SetDestination(target->position());
    }
    Distance = Vector3::Distance(target->position(), transform().position());
    if (Distance > AttackDistance) {
        MoveAI();
    } else {
        // Counts only frames spent within range and keeps its value when the target steps out.
        // With 0.03 s frames the sum passes 0.1 on the fourth, so checks come every 0.12 s. A
        // HoldTime of 0.25 s refuses the next two, and the enemy fires again on the third, 0.36 s
        // after the last shot.
        ShootTime += engine::Time::deltaTime();
        if (ShootTime > ShootHoldTime) {
            ShootTime = 0;
            StopAI();
            if (agent) agent->SetUpdatePosition(false);
            if (CanShoot) Shoot();
        }
    }
    TurnToward(target->position());
}

void AIController::Patrol() {
    const Transform* point = Targetpoints.get();
    if (!point) return;
    engine::NavMeshAgent* agent = Agent.get();
    if (agent) agent->SetDestination(point->position());
    // Without an agent the distance is infinite, so the point never counts as reached. Otherwise
    // 2.5 units left keeps the enemy walking, while 2 or less stops it and draws again.
    const float left = agent ? agent->remainingDistance() : INFINITY;
    if (left > kPatrolArrival) {
        MoveAI();
    } else {
        StopAI();
        DrawPatrolPoint();
    }
    // Read again because DrawPatrolPoint may just have replaced it; the enemy turns to the new
    // point in the same frame.
    if (const Transform* next = Targetpoints.get()) TurnToward(next->position());
}

// With no path (a destination off the mesh) the enemy stands where it is, turned toward the
// destination.
void AIController::MoveAI() {
    // Only the direction is stored here; it stays in AIInput until the next MoveAI or StopAI
    // replaces it.
    const Vector3 input = AgentSteering::FollowAgent(transform(), Agent.get());
    if (AIInput* ai = AI.get()) ai->MoveDirection = input;
}

void AIController::StopAI() {
    AgentSteering::HoldAgent(transform(), Agent.get());
    if (AIInput* input = AI.get()) input->MoveDirection = Vector3::zero();
}

void AIController::TurnToward(Vector3 point) { AgentSteering::TurnToward(transform(), point); }

// Puts the animator in the physics update mode; UpdateAnimator switches it to unscaled time.
// Neither remembers the mode it replaces.
void AIController::PauseAnimator() {
    if (engine::Animator* animator = m_Animator.get()) animator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
}

void AIController::UpdateAnimator() {
    if (engine::Animator* animator = m_Animator.get()) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}
