// The first-person rig's death into a ragdoll watched from above, and the level's weapon pickup.
#include <algorithm>
#include <string>

#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/rendering/Camera.h"
#include "weapons/FollowTarget.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"

using engine::GameObject;
using engine::Prefs;
using engine::Transform;
using engine::Vector3;

void WeaponHandler::DeathAI(Vector3 Direction) { Die(Direction); }

// The bullet's direction is not used: the ragdoll falls back from the way the player faced. A rig
// without a ragdoll for the saved skin ignores the hit.
void WeaponHandler::Die(Vector3 Direction) {
    (void)Direction;
    if (Ragdoll.empty()) return;
    SkinID = Prefs::GetInt(SelectSkin);
    // A saved index outside the list counts as no ragdoll: with three templates, skin 3 gives null
    // and Die returns before dead_ or anything in the scene changes, though SkinID is already
    // updated.
    const Transform* body = SkinID >= 0 && SkinID < int(Ragdoll.size()) ? Ragdoll[SkinID].get() : nullptr;
    if (!body) return;
    dead_ = true;
    Transform& self = transform();
    GameObject& ragdoll = engine::Instantiate(body->gameObject(), self.position(), self.rotation());
    if (Weapon* weapon = GetWeapon.get()) weapon->gameObject().SetActive(false);
    if (GameObject* fog = FOG.get()) fog->SetActive(true);
    if (GameObject* blocks = Blocks.get()) blocks->SetActive(true);
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the lookup is skipped and the rest of the death still runs.
    if (FollowTarget* follow = camera ? camera->gameObject().GetComponent<FollowTarget>() : nullptr) {
        follow->SetEnabled(true);
        follow->target = &ragdoll.transform();
    }
    if (GameHandler* level = GameHandler::Instance.get()) level->PlayerDeath();
    CopyTransformsRecurse(self, ragdoll.transform());
    // The forward direction is passed as it is because ApplyForce turns it round: facing (0, 0, 1)
    // gives each body a velocity change of (0, 0, -5).
    ApplyForce(ragdoll.transform(), self.forward());
}

void WeaponHandler::CopyTransformsRecurse(const Transform& src, Transform& dst) {
    dst.SetPosition(src.position());
    dst.SetRotation(src.rotation());
}

void WeaponHandler::ApplyForce(Transform& target, Vector3 Direction) { PushBodiesBelow(target, -Direction * kDeathPush); }

void WeaponHandler::PushBodiesBelow(Transform& target, Vector3 change) {
    for (Transform* child : target.children()) {
        if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) {
            body->AddForce(change, engine::ForceMode::VelocityChange);
        }
        // The descent goes on even when the child has no body, so bodies under plain nodes are
        // reached too.
        PushBodiesBelow(*child, change);
    }
}

void WeaponHandler::SpawnWeaponParticle() {
    if (SpawnWeapon) return;
    const int selected = Prefs::GetInt(SelectGun);
    for (int i = 0; i < int(WeaponParticle.size()); ++i) {
        // The key is the prefix plus the gun index, as in CharacterGun2. With guns 0, 1 and 3
        // unlocked and 1 equipped, an empty list ends up with the templates of 0 and 3.
        const bool unlocked = Prefs::GetInt(GunPrefs + std::to_string(i)) == 1;
        const bool listed = std::ranges::find(ActiveWeaponParticle, WeaponParticle[i]) != ActiveWeaponParticle.end();
        if (unlocked && i != selected && !listed) ActiveWeaponParticle.push_back(WeaponParticle[i]);
    }
    // SpawnWeapon stays false here, so a later call can try again.
    if (ActiveWeaponParticle.empty() || WeaponPos.empty()) return;
    engine::Random& random = engine().random();
    // RandomID indexes the filtered list, not the guns: in that example it is 0 or 1, and 1 means
    // gun 3. Passing the size relies on Range leaving out its upper bound.
    RandomID = random.Range(0, int(ActiveWeaponParticle.size()));
    RandomPos = random.Range(0, int(WeaponPos.size()));
    GameObject* pickup = ActiveWeaponParticle[RandomID].get();
    Transform* place = WeaponPos[RandomPos].get();
    if (pickup && place) engine::Instantiate(*pickup, place);
    SpawnWeapon = true;
}
