#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class DoorHandler;
class GameHandler;
class InputHandler;
class Weapon;

// The first-person player rig: the component by which the rest of the game recognises the
// player. It equips guns, decides every frame whether the world runs slowed, forwards the
// on-screen commands to the active weapon, places the level's weapon pickup and turns the player
// into a ragdoll when shot.
//
// Sources by concern: WeaponHandler.cpp (fields, hooks, guns and commands),
// WeaponHandlerSlowMotion.cpp (the time-scale rule) and WeaponHandlerDeath.cpp (death, pickups).
class WeaponHandler : public engine::Component {
    ENGINE_TYPE(WeaponHandler, engine::Component)
public:
    // The rig made most recently.
    inline static engine::Ref<WeaponHandler> Instance;
    inline static const std::string GunPrefs = "CharacterGun";
    inline static const std::string SelectGun = "SelectedGunIndex";
    inline static const std::string SelectSkin = "SelectedSkinIndex";

    static constexpr float kSlowTimeScale = 0.05f;
    static constexpr float kIdleBeforeSlow = 0.25f;   // real seconds of a resting joystick
    static constexpr float kSlowOffDebounce = 0.1f;   // real seconds of normal time before the slow-off cue
    static constexpr float kFastFireWindow = 0.005f;  // real seconds
    static constexpr float kFastActionWindow = 1;     // real seconds
    static constexpr float kDeathPush = 5;

    int SkinID = 0;
    bool DestroyCamera = false;  // level flag: the objective is to break every security camera
    bool Hostages = false;       // level flag: the objective is done once no enemy is left
    engine::Ref<Weapon> GetWeapon;  // the active weapon; empty once its gun has been tossed away
    engine::Ref<engine::GameObject> FOG;
    engine::Ref<engine::GameObject> Blocks;
    engine::Ref<InputHandler> Input;
    bool InAction = false;  // a fast-action window runs: time runs at normal speed
    engine::Ref<engine::Transform> WeaponHolder;
    engine::LayerMask WeaponLayer;
    engine::Ref<DoorHandler> BackDoor;  // the exit door
    engine::Ref<DoorHandler> FrontDoor;
    std::vector<engine::Ref<engine::Transform>> Ragdoll;   // ragdoll templates by skin index
    std::vector<engine::Ref<engine::GameObject>> Weapons;  // weapon models by gun index
    bool IsSlow = false;
    float Slowtime = 0;  // real seconds normal time has been asked for while still slowed
    float YTime = 0;     // real seconds the movement joystick has rested
    engine::Ref<engine::GameObject> WarpParticle;  // shown while time is slowed
    bool SpawnWeapon = false;
    std::vector<engine::Ref<engine::GameObject>> WeaponParticle;  // pickup templates by gun index
    std::vector<engine::Ref<engine::GameObject>> ActiveWeaponParticle;
    std::vector<engine::Ref<engine::Transform>> WeaponPos;
    int RandomID = 0;
    int RandomPos = 0;

    // Shows the model of gun `Target`, hides the others and saves the choice; an index outside
    // the list hides every model and saves nothing.
    void ActiveWeapon(int Target);
    void Fire();
    void Granade();
    void StopShoot();
    void Reload();
    void Attack();
    void DoSlowmotion();
    void DoNormal();
    // Places one pickup of an unlocked gun other than the equipped one, once per level.
    void SpawnWeaponParticle();
    void DeathAI(engine::Vector3 Direction);
    void Die(engine::Vector3 Direction);
    // Puts `dst` where `src` is, turned as it is; children are not visited.
    static void CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);
    // Pushes every body below `target` back from `Direction` with the first-person push.
    void ApplyForce(engine::Transform& target, engine::Vector3 Direction);
    // Every physics body below `target`, at any depth, gets the velocity change `change` once;
    // `target` itself gets none.
    static void PushBodiesBelow(engine::Transform& target, engine::Vector3 change);
    // The player has been shot and lies as a ragdoll.
    bool IsDead() const { return dead_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckCamerasObjective(GameHandler& level);
    void SlowMotionRule(GameHandler& level);
    bool LevelInPlay(const GameHandler& level) const;
    bool Grounded() const;
    engine::Routine FastFire();
    engine::Routine FastAction();

    bool dead_ = false;
};
