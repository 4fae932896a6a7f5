// The bullets of one permitted shot: shotgun pellets, a bullet aimed at the first enemy the
// player's scanner sees, or a free bullet through the middle of the screen.
#include "ai/AIController.h"
#include "ai/PlayerArea.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/system/Screen.h"
#include "weapons/Weapon.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

engine::GameObject& Spawn(const Transform& original, Vector3 position, Quaternion rotation) {
    return engine::Instantiate(original.gameObject(), position, rotation);
}

void Launch(engine::GameObject& projectile, Vector3 velocity) {
    if (auto* body = projectile.GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
}

Vector3 CameraForward(const engine::Camera* camera) {
    return camera ? camera->transform().forward() : Vector3::forward();
}

Quaternion CameraRotation(const engine::Camera* camera) {
    return camera ? camera->transform().rotation() : Quaternion::identity();
}

}  // namespace

void Weapon::BulletSpawn() {
    engine::ParticleSystem* muzzle = muzzleParticles.get();
    if (muzzle && !muzzle->isPlaying()) muzzle->Play();
    if (!ShotGun) --currentAmmo;
    if (engine::AudioSource* sound = shootAudioSource.get()) {
        sound->clip = SoundClips.shootSound;
        sound->Play();
    }
    if (ShotGun) {
        SpawnPellets();
    } else {
        SpawnBullet();
    }
    StartCoroutine(StopMuzzle());
}

// Every pellet flies along the camera's forward direction plus a random sway in world axes; the
// random turn of its spawn place only orients it.
void Weapon::SpawnPellets() {
    engine::Random& random = engine().random();
    const engine::Camera* camera = engine::Camera::main();
    const Transform* pellet = Templates.bulletTemplate.get();
    for (const auto& place : ShotGunSpawnpoints.bulletSpawnPoint) {
        Transform* p = place.get();
        if (!p) continue;
        if (ShotGunSpawnpoints.useRandomBulletSpawnRotation) {
            const float a = random.Range(ShotGunSpawnpoints.bulletSpawnPointMinRotation,
                                         ShotGunSpawnpoints.bulletSpawnPointMaxRotation);
            const float b = random.Range(ShotGunSpawnpoints.bulletSpawnPointMinRotation,
                                         ShotGunSpawnpoints.bulletSpawnPointMaxRotation);
            p->SetLocalRotation(Quaternion::Euler(a, b, 0));
        }
        if (!pellet) continue;
        engine::GameObject& made = Spawn(*pellet, p->position(), p->rotation());
        const float x = random.Range(-SwayAmount, SwayAmount);
        const float y = random.Range(-SwayAmount, SwayAmount);
        Launch(made, (CameraForward(camera) + Vector3{x, y, 0}) * kProjectileSpeed);
    }
}

// A bullet leaves the muzzle flash. With an enemy in view it flies level toward that enemy's
// centre (its height dropped after normalising); otherwise through the screen's middle, swayed
// by a random number of pixels. A weapon without a muzzle flash has nowhere to fire from.
void Weapon::SpawnBullet() {
    const engine::ParticleSystem* muzzle = muzzleParticles.get();
    const Transform* bullet = Templates.bulletTemplate.get();
    const engine::Camera* camera = engine::Camera::main();
    if (muzzle && bullet) {
        engine::GameObject& made = Spawn(*bullet, muzzle->transform().position(), CameraRotation(camera));
        const PlayerArea* eyes = GetComponentInParent<PlayerArea>();
        const Transform* aim = nullptr;
        if (eyes && !eyes->visibleTargets.empty()) {
            const Transform* first = eyes->visibleTargets.front().get();
            const AIController* enemy = first ? first->gameObject().GetComponent<AIController>() : nullptr;
            aim = enemy && enemy->Center ? enemy->Center.get() : first;
        }
        if (aim) {
            const Vector3 d = (aim->position() - made.transform().position()).normalized();
            Launch(made, Vector3{d.x, 0, d.z} * kProjectileSpeed);
        } else {
            engine::Random& random = engine().random();
            engine::Vector2 centre{float(engine::Screen::width() / 2), float(engine::Screen::height() / 2)};
            const float x = random.Range(-SwayAmount, SwayAmount);
            const float y = random.Range(-SwayAmount, SwayAmount);
            centre += engine::Vector2{x, y};
            const Vector3 direction = camera ? camera->ScreenPointToRay(centre).direction : Vector3::forward();
            Launch(made, direction * kProjectileSpeed);
        }
    }
    const Transform* casing = Templates.casingTemplate.get();
    const Transform* place = Spawnpoints.casingSpawnPoint.get();
    if (casing && place) Spawn(*casing, place->position(), place->rotation());
}
