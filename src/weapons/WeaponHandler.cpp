/*
 * Registers the player rig with the engine, keeps the shared Instance and passes the player's
 * commands to the weapon held in GetWeapon. ActiveWeapon shows one gun model and points GetWeapon
 * at its weapon; the commands read that reference when called and do nothing while it is empty.
 * Fire and Granade also start a coroutine that holds InAction true for a short window, during
 * which the time-scale rule run from Update keeps time at full speed.
 */
#include "weapons/WeaponHandler.h"

#include "ai/AIController.h"
#include "level/DoorHandler.h"
#include "level/GameHandler.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "player/InputHandler.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHolder.h"

using engine::GameObject;
using engine::Prefs;

ENGINE_DEFINE_TYPE(WeaponHandler, "WeaponHandler") {
    type.Field("SkinID", &WeaponHandler::SkinID)
        .Field("DestroyCamera", &WeaponHandler::DestroyCamera)
        .Field("Hostages", &WeaponHandler::Hostages)
        .Field("GetWeapon", &WeaponHandler::GetWeapon)
        .Field("FOG", &WeaponHandler::FOG)
        .Field("Blocks", &WeaponHandler::Blocks)
        .Field("Input", &WeaponHandler::Input)
        .Field("InAction", &WeaponHandler::InAction)
        .Field("WeaponHolder", &WeaponHandler::WeaponHolder)
        .Field("WeaponLayer", &WeaponHandler::WeaponLayer)
        .Field("BackDoor", &WeaponHandler::BackDoor)
        .Field("FrontDoor", &WeaponHandler::FrontDoor)
        .Field("Ragdoll", &WeaponHandler::Ragdoll)
        .Field("Weapons", &WeaponHandler::Weapons)
        .Field("IsSlow", &WeaponHandler::IsSlow)
        .Field("Slowtime", &WeaponHandler::Slowtime)
        .Field("YTime", &WeaponHandler::YTime)
        .Field("WarpParticle", &WeaponHandler::WarpParticle)
        .Field("SpawnWeapon", &WeaponHandler::SpawnWeapon)
        .Field("WeaponParticle", &WeaponHandler::WeaponParticle)
        .Field("ActiveWeaponParticle", &WeaponHandler::ActiveWeaponParticle)
        .Field("WeaponPos", &WeaponHandler::WeaponPos)
        .Field("RandomID", &WeaponHandler::RandomID)
        .Field("RandomPos", &WeaponHandler::RandomPos);
    type.Operation("ActiveWeapon", &WeaponHandler::ActiveWeapon)
        .Operation("Fire", &WeaponHandler::Fire)
        .Operation("Granade", &WeaponHandler::Granade)
        .Operation("StopShoot", &WeaponHandler::StopShoot)
        .Operation("Reload", &WeaponHandler::Reload)
        .Operation("Attack", &WeaponHandler::Attack)
        .Operation("DoSlowmotion", &WeaponHandler::DoSlowmotion)
        .Operation("DoNormal", &WeaponHandler::DoNormal)
        .Operation("SpawnWeaponParticle", &WeaponHandler::SpawnWeaponParticle)
        .Operation("DeathAI", &WeaponHandler::DeathAI)
        .Operation("Die", &WeaponHandler::Die)
        .Operation("CopyTransformsRecurse", &WeaponHandler::CopyTransformsRecurse)
        .Operation("ApplyForce", &WeaponHandler::ApplyForce);
}

void WeaponHandler::Awake() {
    Instance = this;
    // The global qualifier is needed because inside the class WeaponHolder names the field, which
    // hides the component type.
    if (auto* holder = GetComponentInChildren<::WeaponHolder>(true)) WeaponHolder = &holder->transform();
}

void WeaponHandler::OnDestroy() {
    // A newer rig may have taken over Instance in its own Awake, so an older one must not clear
    // it.
    if (Instance.get() == this) Instance.reset();
}

void WeaponHandler::Start() {
    ActiveWeapon(Prefs::GetInt(SelectGun));
    // Runs after ActiveWeapon, so the chosen model is already switched on when the search is made;
    // the result replaces the reference ActiveWeapon stored.
    GetWeapon = GetComponentInChildren<Weapon>();
    Input = GetComponent<InputHandler>();
}

// With three models, Target 1 shows model 1 and hides 0 and 2; Target 5 hides all three and leaves
// GetWeapon as it was. An empty entry at Target is still saved as the choice, but GetWeapon keeps
// its former value.
void WeaponHandler::ActiveWeapon(int Target) {
    for (int i = 0; i < int(Weapons.size()); ++i) {
        GameObject* model = Weapons[i].get();
        if (i == Target) {
            Prefs::SetInt(SelectGun, Target);
            if (!model) continue;
            model->SetActive(true);
            GetWeapon = model->GetComponentInChildren<Weapon>();
        } else if (model) {
            model->SetActive(false);
        }
    }
}

void WeaponHandler::Fire() {
    GameHandler* level = GameHandler::Instance.get();
    if (!level || !level->StartGame) return;
    // All three must hold to block firing: a completed level with an enemy left still lets the
    // player shoot. The enemy search runs only once LevelCompleted is true.
    const bool wonAndOver = level->LevelCompleted && !engine::FindObjectOfType<AIController>() && level->TaskCompleted;
    Weapon* weapon = GetWeapon.get();
    if (wonAndOver || !weapon) return;
    weapon->Fire();
    StartCoroutine(FastFire());
}

void WeaponHandler::Granade() {
    Weapon* weapon = GetWeapon.get();
    if (!weapon) return;
    weapon->Grenade();
    weapon->IsAttacking = false;
    StartCoroutine(FastAction());
}

void WeaponHandler::StopShoot() {
    if (Weapon* weapon = GetWeapon.get()) weapon->StopShoot();
}

void WeaponHandler::Reload() {
    if (Weapon* weapon = GetWeapon.get()) weapon->Reload();
}

void WeaponHandler::Attack() {
    if (Weapon* weapon = GetWeapon.get()) weapon->Attack();
}

// One flag for both windows: whichever ends first clears it.
engine::Routine WeaponHandler::FastFire() {
    InAction = true;
    co_await engine::WaitForSecondsRealtime{kFastFireWindow};
    InAction = false;
}

// Real time keeps the window at one second; at time scale 0.05 a game-time wait would last twenty.
// YTime is not reset meanwhile, so a rig already rested past the limit can slow again once the
// flag drops.
engine::Routine WeaponHandler::FastAction() {
    InAction = true;
    co_await engine::WaitForSecondsRealtime{kFastActionWindow};
    InAction = false;
}
