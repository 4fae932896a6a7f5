/*
 * Settles what a bullet does when it strikes something. Start looks up the player's rig and sets
 * the time limit; OnCollisionEnter passes the first object struck to Hit and then removes the
 * bullet. Hit sorts the object by its component: the player's rig, an enemy, or anything else,
 * which counts as a wall.
 */
#include "weapons/BulletHandler.h"

#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "level/GameHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(BulletHandler, "BulletHandler") {
    type.Field("Speed", &BulletHandler::Speed)
        .Field("Rb", &BulletHandler::Rb)
        .Field("Players", &BulletHandler::Players)
        .Field("Shotgun", &BulletHandler::Shotgun)
        .Field("Direction", &BulletHandler::Direction)
        .Field("AI", &BulletHandler::AI);
}

void BulletHandler::Start() {
    Rb = GetComponent<engine::Rigidbody>();
    // Kept for the throw direction in Hit; the reference may be empty by the time the bullet
    // lands.
    Players = engine::FindObjectOfType<WeaponHandler>();
    if (const engine::Camera* camera = engine::Camera::main()) Direction = camera->transform().forward().normalized();
    // Bounds the life of a bullet that strikes nothing.
    engine::Destroy(gameObject(), kLifetime);
}

void BulletHandler::OnCollisionEnter(const engine::Collision& collision) {
    if (gameObject().isBeingDestroyed()) return;  // one hit per bullet, even with several contacts in a step
    if (collision.collider) Hit(collision.collider->gameObject());
    engine::Destroy(gameObject());
}

// The player dies from any bullet while an enemy is left; an enemy dies from any bullet while the
// first-person rig is in the scene, thrown along the rig's facing.
void BulletHandler::Hit(engine::GameObject& other) {
    const GameHandler* level = GameHandler::Instance.get();
    // Once the level is decided, hits neither hurt nor sound, though the caller still removes the
    // bullet. With no GameHandler, hits count as usual.
    if (level && (level->LevelCompleted || level->GameOver)) return;
    if (auto* player = other.GetComponent<WeaponHandler>()) {
        if (engine::FindObjectOfType<AIInput>()) player->DeathAI(transform().forward());
        return;
    }
    if (auto* enemy = other.GetComponent<AIController>()) {
        if (!engine::FindObjectOfType<WeaponHandler>()) return;
        const WeaponHandler* shooter = Players.get();
        // Falls back on the bullet's own forward if the rig found at Start is gone.
        const engine::Vector3 facing = shooter ? shooter->transform().forward() : transform().forward();
        if (enemy->IsBoss) {
            enemy->HitAI(facing);
        } else {
            enemy->Die(facing);
        }
        return;
    }
    // Reached only by objects that are neither player nor enemy.
    engine::AudioSource* impact = level ? level->WallImpact.get() : nullptr;
    if (!Shotgun && impact) impact->PlayOneShot(impact->clip, kImpactVolume);
}
