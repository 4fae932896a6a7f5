/*
 * Find prefers a PlayerGun to a WeaponHandler when a scene has both, and gives null when it finds
 * neither. Is accepts either, so its order is free.
 */
#include "level/PlayerBody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "weapons/PlayerGun.h"
#include "weapons/WeaponHandler.h"

engine::Transform* PlayerBody::Find() {
    if (auto* rig = engine::FindObjectOfType<PlayerGun>()) return &rig->transform();
    if (auto* rig = engine::FindObjectOfType<WeaponHandler>()) return &rig->transform();
    return nullptr;
}

bool PlayerBody::Is(const engine::GameObject& object) {
    return object.GetComponent<WeaponHandler>() != nullptr || object.GetComponent<PlayerGun>() != nullptr;
}
