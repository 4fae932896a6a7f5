#include "SimPlayerFields.h"

#include "ai/AIController.h"
#include "ai/Hostage.h"
#include "platform/core/Engine.h"
#include "weapons/BulletHandler.h"
#include "weapons/PlayerGun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"

nlohmann::json SimPlayerFields::weapon(const engine::Engine& engine) {
    const WeaponHandler* rig = engine.FindObjectOfType<WeaponHandler>();
    if (!rig) return nullptr;
    const Weapon* held = rig->GetWeapon.get();
    if (!held) return {{"gun", nullptr}, {"ammo", nullptr}, {"magazine", nullptr}, {"reloading", false}};
    nlohmann::json gun = nullptr;
    for (size_t i = 0; i < rig->Weapons.size(); ++i) {
        if (rig->Weapons[i].get() == &held->gameObject()) gun = i;
    }
    return {{"gun", gun}, {"ammo", held->currentAmmo}, {"magazine", held->ammo}, {"reloading", held->isReloading}};
}

int SimPlayerFields::bullets(const engine::Engine& engine) {
    return int(engine.FindObjectsOfType<BulletHandler>().size());
}

int SimPlayerFields::enemies(const engine::Engine& engine) {
    return int(engine.FindObjectsOfType<AIController>().size());
}

nlohmann::json SimPlayerFields::hostages(const engine::Engine& engine) {
    int waiting = 0;
    int freed = 0;
    for (const Hostage* hostage : engine.FindObjectsOfType<Hostage>()) ++(hostage->IsFree ? freed : waiting);
    return {{"waiting", waiting}, {"freed", freed}};
}

nlohmann::json SimPlayerFields::player(const engine::Engine& engine) {
    const WeaponHandler* rig = engine.FindObjectOfType<WeaponHandler>();
    if (PlayerGun* gun = engine.FindObjectOfType<PlayerGun>()) autoAimRig_ = gun;
    const PlayerGun* autoAim = autoAimRig_.get();
    return {{"dead", (rig != nullptr && rig->IsDead()) || (autoAim != nullptr && autoAim->IsDead())}};
}
