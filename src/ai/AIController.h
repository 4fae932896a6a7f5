#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Slider;
}  // namespace engine
class AIArea;
class AIInput;
class PatrolPoints;

// An enemy soldier. Before it has seen the player it walks between the level's patrol points;
// once it has, it chases the player for good, stops at its attack distance, turns toward the
// player at real-time speed and fires on a game-time cadence, so slow motion slows its shots.
// A boss takes several hits shown on a sliding health bar. While its object is active it counts
// as an enemy left in the level.
//
// Sources by concern: AIController.cpp (fields, first frame, per-frame behaviour and movement)
// and AIControllerCombat.cpp (firing, hits and death).
class AIController : public engine::Component {
    ENGINE_TYPE(AIController, engine::Component)
public:
    using Points = std::vector<engine::Ref<engine::Transform>>;
    static constexpr int kFinishedLayer = 12;      // where an enemy goes once the level is over
    static constexpr float kPatrolArrival = 2;     // path units left at which a patrol point is reached
    static constexpr float kBulletSpeed = 40;      // units per second
    static constexpr float kMuzzleSeconds = 0.25f; // real time
    static constexpr float kDeathPush = 10;        // velocity change given to each ragdoll body
    static constexpr float kBarStep = 0.2f;        // health-bar slide per frame
    static constexpr int kFirstLevelOfHeavyBullets = 6;

    bool SpecialAgent = false;  // killing this enemy completes the objective
    engine::Ref<AIInput> AI;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::Animator> m_Animator;  // handed over by the model's AnimatorController
    engine::Ref<engine::Transform> m_Model;
    engine::Ref<engine::Transform> Center;  // where the player's weapons aim
    engine::Ref<engine::Transform> Targetpoints;
    bool TargetLocked = false;  // once set the enemy chases Target for the rest of the level
    float Distance = 0;
    float ShootTime = 0;        // game seconds since the last fire check
    float ShootHoldTime = 0.1f; // game seconds between fire checks
    engine::Ref<AIArea> Area;
    engine::Ref<engine::Transform> Target;
    bool CanShoot = false;
    float HoldTime = 0.25f;  // game seconds after each shot before the next
    float AttackDistance = 0;
    engine::Ref<engine::GameObject> Bullets;
    std::vector<engine::Ref<engine::GameObject>> BulletOptions;  // [0] from level 6 on, [1] below
    engine::Ref<engine::GameObject> MuzzleFire;
    engine::Ref<engine::Transform> SpawnBullets;
    engine::Ref<engine::Transform> Ragdoll;  // template of the body left at death
    engine::Ref<engine::GameObject> Prize;   // template of the drop
    bool IsBoss = false;
    engine::Ref<engine::Transform> PlayerHit;  // where a boss's bullets go
    engine::Ref<engine::AudioSource> HitAudio;
    float Health = 5;
    engine::Ref<engine::Slider> UISlider;  // a boss's health bar

    // The level's patrol positions: the very list its PatrolPoints holds, empty without one.
    const Points& Patrolpoints() const;

    // A bullet hit: one hit point less, death on the last.
    void HitAI(engine::Vector3 Direction);
    void DeathAI(engine::Vector3 Direction) { Die(Direction); }
    // Dies once: leaves its ragdoll, thrown along `Direction`, and its drop behind and leaves the
    // level. Without a ragdoll template nothing happens.
    void Die(engine::Vector3 Direction);
    void Shoot();
    void MoveAI();
    void StopAI();
    void SliderValues(float Value);
    void PauseAnimator();
    void UpdateAnimator();
    // Every physics body below `target`, at any depth, gets a velocity change of Direction x 10.
    static void ApplyForce(engine::Transform& target, engine::Vector3 Direction);
    static void CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);
    bool IsDead() const { return IsDeath; }
    // Shows the muzzle flash for a quarter second of real time.
    void Muzzle();
    // No shot until HoldTime game seconds have passed.
    void HoldTimer();

protected:
    void Start() override;
    void Update() override;

private:
    void Chase();
    void Patrol();
    void DrawPatrolPoint();
    void TurnToward(engine::Vector3 point);
    engine::Routine MuzzleRoutine();
    engine::Routine HoldTimerRoutine();

    bool IsDeath = false;
    engine::Ref<PatrolPoints> patrolSource_;
};
