/*
 * Turns the live scene into one snapshot of plain values from which the bot decides. LookAtScene
 * reads the clock, finds the player's rig, then copies the level's flags and the positions of
 * enemies, cameras, objective, cage and door, so the result holds no pointers into the scene.
 * Without a level handler it returns early with started still false. The angle helpers keep to the
 * snapshot's convention, so their results can be compared directly with its yaw and pitch.
 */
#include "AutoPlaySight.h"

#include <cmath>

#include "ai/AIController.h"
#include "ai/Hostage.h"
#include "level/CCTV.h"
#include "level/DoorHandler.h"
#include "level/GameHandler.h"
#include "level/Locker.h"
#include "level/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"
#include "player/CameraController.h"
#include "weapons/PlayerGun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"

using engine::Vector3;

namespace {

// Walls and cover are on the default layer; floors, people and triggers are not.
constexpr engine::LayerMask kWalls = engine::LayerMask(1u << 0);

// The arguments are x and then z, which puts 0 on +z: a forward of (1, 0, 0) gives 90.
float Yaw(const engine::Transform& transform) {
    const Vector3 ahead = transform.forward();
    return std::atan2(ahead.x, ahead.z) * engine::Mathf::Rad2Deg;
}

// Prefers the collider's centre, because an object's origin need not lie in the middle of its
// shape.
Vector3 Middle(const engine::Component& component) {
    if (const auto* box = component.GetComponent<engine::Collider>()) return box->bounds().center;
    return component.transform().position();
}

void SeeTheFirstPersonRig(const engine::Engine& engine, AutoPlaySight& sight) {
    const auto* rig = engine.FindObjectOfType<WeaponHandler>();
    const auto* view = rig ? rig->GetComponentInChildren<CameraController>() : nullptr;
    // Without an enabled rig and its view the snapshot is left untouched, so the rig stays None
    // and the bot rests.
    if (!rig || !view || !rig->enabled()) return;
    sight.rig = AutoPlaySight::Rig::FirstPerson;
    sight.feet = rig->transform().position();
    sight.yaw = Yaw(view->transform());
    sight.bodyYaw = Yaw(rig->transform());
    // An assumed eye height, kept only when there is no main camera.
    sight.eye = sight.feet + Vector3{0, 1.6f, 0};
    if (const engine::Camera* camera = engine::Camera::main()) {
        sight.eye = camera->transform().position();
        const Vector3 ahead = camera->transform().forward();
        // The y of a unit vector is the sine of its upward angle, so -0.5 becomes a pitch of 30,
        // looking down. The clamp keeps a rounding error just beyond 1 from turning asin into NaN.
        sight.pitch = -std::asin(engine::Mathf::Clamp(ahead.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    }
    // The eye stands in for the muzzle when there is no weapon or it has no muzzle particles.
    sight.muzzle = sight.eye;
    const Weapon* gun = rig->GetWeapon.get();
    if (gun && gun->muzzleParticles) sight.muzzle = gun->muzzleParticles->transform().position();
}

void SeeTheAutoAimRig(const engine::Engine& engine, AutoPlaySight& sight) {
    const auto* gun = engine.FindObjectOfType<PlayerGun>();
    if (!gun) return;
    sight.rig = AutoPlaySight::Rig::AutoAim;
    sight.feet = gun->transform().position();
    // This rig has a single heading for view and body, and pitch keeps its default of 0.
    sight.yaw = sight.bodyYaw = Yaw(gun->transform());
    sight.eye = sight.muzzle = sight.feet + Vector3{0, 1.2f, 0};
}

void SeeTheObjective(const engine::Engine& engine, const GameHandler& level, AutoPlaySight& sight) {
    // The stages exclude one another: a completed task leaves no objective, a collected key leads
    // to the locker alone, and otherwise an active marker is the goal. With several active markers
    // the last one found is kept.
    if (level.TaskCompleted) return;
    if (level.KeyCollected) {
        if (const auto* locker = engine.FindObjectOfType<Locker>()) sight.objective = locker->transform().position();
        return;
    }
    for (const Task* marker : engine.FindObjectsOfType<Task>()) {
        if (marker->isActiveAndEnabled()) sight.objective = marker->transform().position();
    }
}

}  // namespace

bool AutoPlaySight::Clear(Vector3 from, Vector3 to) {
    // The ray ends at the far point, so a wall behind it does not block the view, and trigger
    // volumes are ignored.
    const Vector3 way = to - from;
    return !engine::Physics::Raycast(from, way, way.magnitude(), kWalls, engine::QueryTriggerInteraction::Ignore);
}

AutoPlaySight LookAtScene(const engine::Engine& engine) {
    AutoPlaySight sight;
    sight.timeScale = engine.clock().timeScale();
    sight.gameTime = engine.clock().timeExact();
    const GameHandler* level = GameHandler::Instance.get();
    SeeTheAutoAimRig(engine, sight);
    // The auto-aim rig takes precedence; the first-person one is looked for only when there is no
    // PlayerGun.
    if (sight.rig == AutoPlaySight::Rig::None) SeeTheFirstPersonRig(engine, sight);
    if (!level) return sight;
    sight.won = level->LevelCompleted;
    sight.lost = level->GameOver;
    sight.started = level->StartGame && !sight.won && !sight.lost;
    sight.objectiveDone = level->TaskCompleted;
    for (const AIController* enemy : engine.FindObjectsOfType<AIController>()) {
        const Vector3 feet = enemy->transform().position();
        const engine::Handle id = enemy->id();
        // The id joins index and revision into one number that can be compared across frames. An
        // enemy without a Center is aimed at 1 unit above its feet.
        sight.enemies.push_back({(uint64_t(id.index) << 32) | id.revision, feet, enemy->Center ? enemy->Center->position() : feet + Vector3{0, 1, 0}, enemy->IsBoss});
    }
    for (const CCTV* camera : engine.FindObjectsOfType<CCTV>()) sight.cameras.push_back(Middle(*camera));
    SeeTheObjective(engine, *level, sight);
    for (const Hostage* hostage : engine.FindObjectsOfType<Hostage>()) {
        // Only a caged hostage that is still held counts, and the last one found is kept if there
        // are several.
        if (hostage->Cage && !hostage->CageFree && !hostage->IsFree) sight.cage = hostage->transform().position();
    }
    if (const auto* door = engine.FindObjectOfType<DoorHandler>()) sight.door = door->transform().position();
    return sight;
}

float YawTowards(Vector3 from, Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
}

float PitchTowards(Vector3 from, Vector3 to) {
    const Vector3 way = to - from;
    const float level = std::sqrt(way.x * way.x + way.z * way.z);
    // A target 4 units away on the level and 3 below gives about 36.9. Straight down the level
    // distance is 0, which atan2 still turns into 90.
    return -std::atan2(way.y, level) * engine::Mathf::Rad2Deg;
}

float TurnBetween(float from, float to) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 the difference is -340, which becomes a turn of 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}
