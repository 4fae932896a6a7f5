// Firing, hits and death of an enemy soldier.
#include <cmath>

#include "ai/AIController.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

using engine::Transform;
using engine::Vector3;

// A boss aims at the player's hit point; any other enemy fires straight ahead, which its turning
// keeps pointed at the target.
void AIController::Shoot() {
    Muzzle();
    if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Fire");
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot(sound->clip, engine().random().Range(0.25f, 0.5f));
    const engine::GameObject* bullet = Bullets.get();
    const Transform* muzzle = SpawnBullets.get();
    if (bullet && muzzle) {
        engine::GameObject& made = engine::Instantiate(*bullet, muzzle->position(), bullet->transform().rotation());
        // Normalising keeps the speed at 40 whatever the distance: a hit point 3 to the side and 4
        // ahead gives (0.6, 0.8), so a velocity of 24 and 32. A boss without a PlayerHit fires
        // straight ahead.
        const Vector3 heading =
            IsBoss && PlayerHit ? (PlayerHit->position() - muzzle->position()).normalized() : transform().forward();
        if (auto* body = made.GetComponent<engine::Rigidbody>()) body->SetVelocity(heading * kBulletSpeed);
    }
    // Runs even when no bullet was made, so the firing rhythm is the same without a projectile or
    // muzzle.
    HoldTimer();
}

void AIController::Muzzle() { StartCoroutine(MuzzleRoutine()); }

engine::Routine AIController::MuzzleRoutine() {
    if (engine::GameObject* flash = MuzzleFire.get()) flash->SetActive(true);
    co_await engine::WaitForSecondsRealtime{kMuzzleSeconds};
    // Fetched again after the wait, because the flash object may have gone in the meantime.
    if (engine::GameObject* flash = MuzzleFire.get()) flash->SetActive(false);
}

void AIController::HoldTimer() { StartCoroutine(HoldTimerRoutine()); }

engine::Routine AIController::HoldTimerRoutine() {
    CanShoot = false;
    // Waits in game time: at half speed, a HoldTime of 0.25 lasts half a real second.
    co_await engine::WaitForSeconds{HoldTime};
    CanShoot = true;
}

void AIController::HitAI(Vector3 Direction) {
    // Tested before subtracting: from Health 5, four hits bring it to 1 and the fifth kills.
    if (Health <= 1) {
        Die(Direction);
        return;
    }
    Health -= 1;
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger("IsHit");
    if (engine::AudioSource* sound = HitAudio.get()) sound->PlayOneShot(sound->clip, engine().random().Range(0.8f, 1.0f));
}

// One step a frame: the bar slides down until it shows `Value` to two decimals.
void AIController::SliderValues(float Value) {
    engine::Slider* bar = UISlider.get();
    if (!bar) return;
    // Rounding absorbs the float drift of repeated 0.2 steps, which would otherwise defeat the
    // exact comparison. From 5 to 4 the bar takes five frames: 4.8, 4.6, 4.4, 4.2, 4.0.
    const float shown = std::nearbyint(bar->value() * 100) / 100;
    if (shown != Value) bar->SetValue(bar->value() - kBarStep);
}

void AIController::Die(Vector3 Direction) {
    // A second hit after death must not count the objective or spawn the remains twice. Without a
    // ragdoll the call ends before IsDeath is set, so the enemy stays alive.
    if (IsDeath || !Ragdoll) return;
    IsDeath = true;
    if (SpecialAgent || IsBoss) {
        if (GameHandler* level = GameHandler::Instance.get()) level->TaskCollect();
    }
    const Transform& body = transform();
    engine::GameObject& ragdoll = engine::Instantiate(Ragdoll->gameObject(), body.position(), body.rotation());
    if (const engine::GameObject* drop = Prize.get()) engine::Instantiate(*drop, body.position(), body.rotation());
    gameObject().SetActive(false);
    // The ragdoll was spawned at the enemy's own pose and now takes that of the model, which is
    // turned separately in Update.
    if (const Transform* model = m_Model.get()) CopyTransformsRecurse(*model, ragdoll.transform());
    ApplyForce(ragdoll.transform(), Direction);
}

void AIController::CopyTransformsRecurse(const Transform& src, Transform& dst) {
    dst.SetPosition(src.position());
    dst.SetRotation(src.rotation());
}

void AIController::ApplyForce(Transform& target, Vector3 Direction) {
    // Starts at the children, so a body on the target itself gets no push. A Direction of length 1
    // adds 10 units per second to each body found.
    for (Transform* child : target.children()) {
        if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) {
            body->AddForce(Direction * kDeathPush, engine::ForceMode::VelocityChange);
        }
        ApplyForce(*child, Direction);
    }
}
