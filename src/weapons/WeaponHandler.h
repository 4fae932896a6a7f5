#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DoorHandler;
class InputHandler;

// The first-person player rig: the component by which the rest of the game recognises the
// player. It equips guns, forwards the on-screen commands to the active weapon and places the
// level's weapon pickup.
class WeaponHandler : public engine::Component {
    ENGINE_TYPE(WeaponHandler, engine::Component)
public:
    // The rig made most recently.
    inline static engine::Ref<WeaponHandler> Instance;
    inline static const std::string GunPrefs = "CharacterGun";
    inline static const std::string SelectGun = "SelectedGunIndex";
    inline static const std::string SelectSkin = "SelectedSkinIndex";

    int SkinID = 0;
    bool DestroyCamera = false;  // level flag: the objective is to break every security camera
    bool Hostages = false;       // level flag: the objective is done once no enemy is left
    engine::Ref<engine::GameObject> FOG;
    engine::Ref<engine::GameObject> Blocks;
    engine::Ref<InputHandler> Input;
    bool InAction = false;  // a fast-action window runs: time runs at normal speed
    engine::Ref<engine::Transform> WeaponHolder;
    engine::Ref<DoorHandler> BackDoor;  // the exit door
    engine::Ref<DoorHandler> FrontDoor;
    std::vector<engine::Ref<engine::GameObject>> Weapons;  // weapon models by gun index
    bool SpawnWeapon = false;
    std::vector<engine::Ref<engine::GameObject>> WeaponParticle;  // pickup templates by gun index
    std::vector<engine::Ref<engine::GameObject>> ActiveWeaponParticle;
    std::vector<engine::Ref<engine::Transform>> WeaponPos;
    int RandomID = 0;
    int RandomPos = 0;

    // Shows the model of gun `Target`, hides the others and saves the choice; an index outside
    // the list changes nothing.
    void ActiveWeapon(int Target);
    void Fire();
    void StopShoot();
    // Places one pickup of an unlocked gun other than the equipped one, once per level.
    void SpawnWeaponParticle();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FastFire();
};
