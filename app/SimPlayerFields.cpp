/*
 * Gathers the fight's part of a trace line by querying the engine afresh for the weapon rig,
 * bullets, enemies and hostages. Those readings are static and keep nothing between calls. The
 * death check alone has state: it holds on to the last auto-aim rig it found, so it must be asked
 * on the same object from frame to frame.
 */
#include "SimPlayerFields.h"

#include "ai/AIController.h"
#include "ai/Hostage.h"
#include "platform/core/Engine.h"
#include "weapons/BulletHandler.h"
#include "weapons/PlayerGun.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"

std::optional<SimWeapon> SimPlayerFields::weapon(const engine::Engine& engine) {
    const WeaponHandler* rig = engine.FindObjectOfType<WeaponHandler>();
    if (!rig) return std::nullopt;
    const Weapon* held = rig->GetWeapon.get();
    // A rig with nothing in hand gives a default SimWeapon, which stays distinct from the nullopt
    // of having no rig.
    if (!held) return SimWeapon{};
    SimWeapon shown{.held = true,
                    .gun = std::nullopt,
                    .ammo = held->currentAmmo,
                    .magazine = held->ammo,
                    .reloading = held->isReloading};
    // Finds the held weapon's index by object identity; if no slot holds that object, gun stays
    // empty.
    for (size_t i = 0; i < rig->Weapons.size(); ++i) {
        if (rig->Weapons[i].get() == &held->gameObject()) shown.gun = i;
    }
    return shown;
}

int SimPlayerFields::bullets(const engine::Engine& engine) {
    return int(engine.FindObjectsOfType<BulletHandler>().size());
}

int SimPlayerFields::enemies(const engine::Engine& engine) {
    return int(engine.FindObjectsOfType<AIController>().size());
}

SimHostages SimPlayerFields::hostages(const engine::Engine& engine) {
    SimHostages count;
    // The conditional picks one of the two counters itself, so each hostage adds to exactly one.
    for (const Hostage* hostage : engine.FindObjectsOfType<Hostage>())
        ++(hostage->IsFree ? count.freed : count.waiting);
    return count;
}

bool SimPlayerFields::dead(const engine::Engine& engine) {
    const WeaponHandler* rig = engine.FindObjectOfType<WeaponHandler>();
    // The kept rig is replaced only when a lookup finds one; a failed lookup leaves the earlier
    // rig to be asked below.
    if (PlayerGun* gun = engine.FindObjectOfType<PlayerGun>()) autoAimRig_ = gun;
    const PlayerGun* autoAim = autoAimRig_.get();
    return (rig != nullptr && rig->IsDead()) || (autoAim != nullptr && autoAim->IsDead());
}
