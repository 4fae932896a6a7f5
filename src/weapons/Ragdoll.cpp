/*
 * Reads the selected gun index from the preferences and switches on just that model, the others
 * off; an index outside the list hides them all.
 */
#include "weapons/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(Ragdoll, "Ragdoll") {
    type.Field("Guns", &Ragdoll::Guns);
    type.Operation("GetWeapon", &Ragdoll::GetWeapon);
}

void Ragdoll::GetWeapon() {
    const int selected = engine::Prefs::GetInt(WeaponHandler::SelectGun);
    for (int i = 0; i < int(Guns.size()); ++i) {
        if (engine::GameObject* gun = Guns[i].get()) gun->SetActive(i == selected);
    }
}
