#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
}
class PlayerArea;

// The auto-aim gun rig: it keeps the enemies its scanners see sorted nearest first, turns the
// body toward the nearest, shoots bullets at it, throws confetti once the level is won and
// falls into a ragdoll when killed.
class PlayerGun : public engine::Component {
    ENGINE_TYPE(PlayerGun, engine::Component)
public:
    using TargetList = std::vector<engine::Ref<engine::Transform>>;
    static constexpr int kFinishedLayer = 12;  // where the rig goes once the level is over
    static constexpr float kDeathPush = 10;
    static constexpr float kMuzzleSeconds = 0.5f;  // real time

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Transform> m_Transform;  // the part that turns toward targets
    engine::Ref<engine::Transform> Center;
    engine::Ref<PlayerArea> Area;
    engine::Ref<PlayerArea> InnerArea;  // preferred whenever it sees anything
    bool TargetInRange = false;
    float TurnSpeed = 1;
    bool CanShoot = false;
    float HoldTime = 0.25f;
    engine::Ref<engine::GameObject> Bullets;
    engine::Ref<engine::GameObject> MuzzleFire;
    engine::Ref<engine::Transform> SpawnBullets;
    engine::Ref<engine::Transform> Ragdoll;
    std::vector<engine::Ref<engine::GameObject>> Particles;  // confetti templates
    float ConfettiTime = 3;
    float Delaytime = 0;

    // Once a scanner has seen something: that scanner's own list, sorted in place. Empty before.
    TargetList& Targets();

    void Shoot();
    void PauseAnimator();
    void UpdateAnimator();
    void StartConfetti();
    void DeathAI(engine::Vector3 Direction);
    void Die(engine::Vector3 Direction);
    static void CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);
    // Pushes every body below `target` back from `Direction` with the auto-aim push.
    void ApplyForce(engine::Transform& target, engine::Vector3 Direction);
    // The rig has been shot and lies as a ragdoll.
    bool IsDead() const { return dead_; }

protected:
    void Update() override;

private:
    engine::Transform& Body() const;
    void Turn(bool targetInRange);
    void FaceHorizontally(engine::Vector3 point, float factor);
    void AdvanceConfetti();
    void ChooseTargets();
    void CopyLook(engine::GameObject& ragdoll) const;
    engine::Routine Muzzle();

    engine::Ref<PlayerArea> targetsOwner_;  // whose list Targets is
    TargetList noTargets_;
    bool dead_ = false;
};
