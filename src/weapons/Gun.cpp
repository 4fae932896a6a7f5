/*
 * Passes WeaponID to a WeaponHandler entering the trigger, then destroys itself; the
 * isBeingDestroyed test keeps a second contact from giving the gun again.
 */
#include "weapons/Gun.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(Gun, "Gun") { type.Field("WeaponID", &Gun::WeaponID); }

void Gun::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.gameObject().GetComponent<WeaponHandler>();
    if (!player || gameObject().isBeingDestroyed()) return;
    player->ActiveWeapon(WeaponID);
    engine::Destroy(gameObject());
}
