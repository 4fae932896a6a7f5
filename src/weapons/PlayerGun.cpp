/*
 * Turns the player's body towards enemies, fires at the nearest one, and handles the victory
 * confetti and death. Update drops dead targets, turns by the previous frame's finding, then lets
 * ChooseTargets pick a scanner and sort its list nearest first. Turn and Shoot share that order:
 * both read the front entry through Targets. Die swaps the rig for a ragdoll.
 */
#include "weapons/PlayerGun.h"

#include <algorithm>
#include <utility>

#include "ai/AIController.h"
#include "ai/PlayerArea.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/resources/Material.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

ENGINE_DEFINE_TYPE(PlayerGun, "PlayerGun") {
    type.Field("m_Animator", &PlayerGun::m_Animator)
        .Field("m_Transform", &PlayerGun::m_Transform)
        .Field("Center", &PlayerGun::Center)
        .Field("Area", &PlayerGun::Area)
        .Field("InnerArea", &PlayerGun::InnerArea)
        .Field("TargetInRange", &PlayerGun::TargetInRange)
        .Field("TurnSpeed", &PlayerGun::TurnSpeed)
        .Field("CanShoot", &PlayerGun::CanShoot)
        .Field("HoldTime", &PlayerGun::HoldTime)
        .Field("Bullets", &PlayerGun::Bullets)
        .Field("MuzzleFire", &PlayerGun::MuzzleFire)
        .Field("SpawnBullets", &PlayerGun::SpawnBullets)
        .Field("Ragdoll", &PlayerGun::Ragdoll)
        .Field("Particles", &PlayerGun::Particles)
        .Field("ConfettiTime", &PlayerGun::ConfettiTime)
        .Field("Delaytime", &PlayerGun::Delaytime);
    type.Operation("Shoot", &PlayerGun::Shoot)
        .Operation("PauseAnimator", &PlayerGun::PauseAnimator)
        .Operation("UpdateAnimator", &PlayerGun::UpdateAnimator)
        .Operation("StartConfetti", &PlayerGun::StartConfetti)
        .Operation("DeathAI", &PlayerGun::DeathAI)
        .Operation("Die", &PlayerGun::Die)
        .Operation("CopyTransformsRecurse", &PlayerGun::CopyTransformsRecurse)
        .Operation("ApplyForce", &PlayerGun::ApplyForce);
}

namespace {

bool Sees(const PlayerArea* scanner) { return scanner && !scanner->visibleTargets.empty(); }

// Where the weapons aim on a seen enemy: its centre, or the seen transform itself without one.
const Transform* AimPoint(const Transform& seen) {
    const auto* enemy = seen.gameObject().GetComponent<AIController>();
    return enemy && enemy->Center ? enemy->Center.get() : &seen;
}

}  // namespace

// Returns the chosen scanner's own list by reference, so the pruning in Update and the sorting in
// ChooseTargets change what the scanner holds. Before a scanner is chosen, or once it is gone,
// noTargets_ stands in.
PlayerGun::TargetList& PlayerGun::Targets() {
    PlayerArea* owner = targetsOwner_.get();
    return owner ? owner->visibleTargets : noTargets_;
}

Transform& PlayerGun::Body() const { return m_Transform ? *m_Transform : transform(); }

void PlayerGun::Update() {
    // Destroyed enemies leave empty references behind, and these must go before Turn looks at the
    // front entry.
    std::erase_if(Targets(), [](const engine::Ref<Transform>& t) { return !t; });
    const GameHandler* level = GameHandler::Instance.get();
    if (level && (level->LevelCompleted || level->GameOver)) gameObject().SetLayer(kFinishedLayer);
    Turn(TargetInRange);  // last frame's finding
    ChooseTargets();
}

void PlayerGun::Turn(bool targetInRange) {
    const GameHandler* level = GameHandler::Instance.get();
    if (!level) return;
    // Grows with the total running time, not with the frame: at TurnSpeed 2 it is 0.5 after a
    // quarter of a second and reaches 1 after half a second. Only the turn without a target,
    // below, uses a per-frame factor.
    const float sinceStart = TurnSpeed * engine::Time::unscaledTime();
    if (level->StartGame && !level->LevelCompleted) {
        if (!targetInRange) {
            Transform& body = Body();
            const Quaternion ahead = Quaternion::LookRotation(transform().forward());
            body.SetLocalRotation(
                Quaternion::Slerp(body.localRotation(), ahead, TurnSpeed * engine::Time::unscaledDeltaTime()));
        } else if ((Sees(InnerArea.get()) || Sees(Area.get())) && !Targets().empty() && Targets().front()) {
            FaceHorizontally(AimPoint(*Targets().front())->position(), sinceStart);
        }
    } else if (level->LevelCompleted) {
        if (const engine::Camera* camera = engine::Camera::main()) {
            FaceHorizontally(camera->transform().position(), sinceStart);
        }
        AdvanceConfetti();
    }
}

// The interpolation clamps its factor, so after 1 / TurnSpeed seconds of play the body snaps.
void PlayerGun::FaceHorizontally(Vector3 point, float factor) {
    Transform& body = Body();
    const Vector3 d = (point - transform().position()).normalized();
    // Height is dropped so the body turns without tilting: an offset of (3, 4, 0) normalises to
    // (0.6, 0.8, 0) and is faced as (0.6, 0, 0).
    const Quaternion look = Quaternion::LookRotation(Vector3{d.x, 0, d.z});
    body.SetRotation(Quaternion::Slerp(body.rotation(), look, factor));
}

void PlayerGun::AdvanceConfetti() {
    // Each burst draws a new random wait of 0.25 to 1.5 seconds, counted in unscaled time so that
    // slow motion doesn't stretch it.
    if (ConfettiTime > Delaytime) {
        StartConfetti();
        ConfettiTime = 0;
        Delaytime = engine().random().Range(0.25f, 1.5f);
    } else {
        ConfettiTime += engine::Time::unscaledDeltaTime();
    }
}

// The inner scanner has priority. Equal distances change places too: the exchange is made on
// "greater or equal".
void PlayerGun::ChooseTargets() {
    PlayerArea* source = Sees(InnerArea.get()) ? InnerArea.get() : Sees(Area.get()) ? Area.get() : nullptr;
    if (!source) {
        // targetsOwner_ is left alone: neither scanner sees anything, so its list is empty too,
        // and Shoot fires straight ahead while it stays so.
        TargetInRange = false;
        return;
    }
    TargetInRange = true;
    targetsOwner_ = source;
    TargetList& list = source->visibleTargets;
    const Vector3 origin = transform().position();
    // Squared distances sort the same way as true ones and need no square root. An empty reference
    // measures 0 and so comes first, which is why readers must test front() before using it.
    auto distance = [&](const engine::Ref<Transform>& t) {
        const Vector3 offset = (t ? t->position() : origin) - origin;
        return Vector3::Dot(offset, offset);
    };
    // After pass i, entry i is the nearest of those left. Squared distances 9, 4, 1 become 4, 9,
    // 1, then 1, 9, 4 in the first pass, and 1, 4, 9 in the second.
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (distance(list[i]) >= distance(list[j])) std::swap(list[i], list[j]);
        }
    }
}

void PlayerGun::Shoot() {
    // A flash still showing from the previous shot is switched off first, so that Muzzle activates
    // it anew. This comes before the StartGame test, so the flash doesn't depend on the game
    // having started.
    if (engine::GameObject* flash = MuzzleFire.get(); flash && flash->activeSelf()) flash->SetActive(false);
    StartCoroutine(Muzzle());
    const GameHandler* level = GameHandler::Instance.get();
    if (!level || !level->StartGame) return;
    if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Fire");
    const engine::GameObject* bullet = Bullets.get();
    const Transform* muzzle = SpawnBullets.get();
    if (!bullet || !muzzle) return;
    // The bullet is made unrotated; its course comes solely from the velocity set at the end.
    engine::GameObject& made = engine::Instantiate(*bullet, muzzle->position(), Quaternion::identity());
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot(sound->clip, engine().random().Range(0.2f, 0.3f));
    // The course when there is no target: along the muzzle at 60 units per second.
    Vector3 velocity = muzzle->forward() * 60;
    const TargetList& targets = Targets();
    if (!targets.empty() && targets.front()) {
        // Normalising keeps the speed at 60 whatever the distance: an offset of (3, 0, 4) gives
        // (36, 0, 48).
        velocity = (AimPoint(*targets.front())->position() - muzzle->position()).normalized() * 60;
    }
    if (auto* body = made.GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
}

engine::Routine PlayerGun::Muzzle() {
    if (engine::GameObject* flash = MuzzleFire.get()) flash->SetActive(true);
    co_await engine::WaitForSecondsRealtime{kMuzzleSeconds};
    // Looked up again because the flash object may have been destroyed during the wait.
    if (engine::GameObject* flash = MuzzleFire.get()) flash->SetActive(false);
}

// Animation events: the model slows with the world while attacking, and runs at full speed
// otherwise.
void PlayerGun::PauseAnimator() {
    if (engine::Animator* animator = m_Animator.get()) animator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
}

void PlayerGun::UpdateAnimator() {
    if (engine::Animator* animator = m_Animator.get()) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

void PlayerGun::StartConfetti() {
    if (Particles.empty()) return;
    engine::Random& random = engine().random();
    const engine::GameObject* effect = Particles[random.Range(0, int(Particles.size()))].get();
    // An empty slot in Particles simply means no burst this time.
    if (!effect) return;
    engine::GameObject& burst = engine::Instantiate(*effect, &transform());
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(3.0f, 5.0f);
    // Relative to the rig, its parent: up to 1 unit to either side, 3 to 5 up and 0.5 forward.
    burst.transform().SetLocalPosition({x, y, 0.5f});
}

// The direction has no effect on the result, as Die pushes the ragdoll by the body's facing
// instead.
void PlayerGun::DeathAI(Vector3 Direction) { Die(Direction); }

// The rig hides itself and leaves a ragdoll dressed in its own look, pushed back from the way
// the body faced; the camera stays where it is.
void PlayerGun::Die(Vector3 Direction) {
    (void)Direction;
    const Transform* ragdollTemplate = Ragdoll.get();
    // Without a ragdoll template the rig stays active and the level isn't told of a death.
    if (!ragdollTemplate) return;
    dead_ = true;
    Transform& self = transform();
    engine::GameObject& ragdoll = engine::Instantiate(ragdollTemplate->gameObject(), self.position(), self.rotation());
    CopyLook(ragdoll);
    gameObject().SetActive(false);
    if (GameHandler* level = GameHandler::Instance.get()) level->PlayerDeath();
    // Copies the pose from the hidden rig, whose transforms remain readable while inactive. It
    // comes before the push, so the bodies start from the player's last pose.
    CopyTransformsRecurse(Body(), ragdoll.transform());
    ApplyForce(ragdoll.transform(), Body().forward());
}

void PlayerGun::CopyTransformsRecurse(const Transform& src, Transform& dst) { WeaponHandler::CopyTransformsRecurse(src, dst); }

void PlayerGun::ApplyForce(Transform& target, Vector3 Direction) {
    // The minus sign turns the facing passed by Die into a backward push: forward (0, 0, 1)
    // becomes (0, 0, -kDeathPush).
    WeaponHandler::PushBodiesBelow(target, -Direction * kDeathPush);
}

void PlayerGun::CopyLook(engine::GameObject& ragdoll) const {
    auto* own = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    auto* copy = ragdoll.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    engine::Material* from = own ? own->material() : nullptr;
    engine::Material* to = copy ? copy->material() : nullptr;
    // Colour and texture are copied only when both sides have a material; otherwise the ragdoll
    // keeps its template's look.
    if (!from || !to) return;
    to->color = from->color;
    to->SetMainTexture(from->mainTexture());
}
