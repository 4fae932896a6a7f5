#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/prefs/CachedPrefInt.h"
#include "platform/scene/RecordCodec.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
class SkinnedMeshRenderer;
class Sprite;
}  // namespace engine

// One first-person weapon model (arms and gun) below the player rig. It decides whether a shot
// may leave (reload, empty magazine, fire rate in real time), counts and refills the magazine,
// drives the model's animator and sounds, paints the arms with the selected skin, and throws
// grenades and its own gun. Animation clips call several operations by name.
//
// Sources by concern: Weapon.cpp (fields, hooks, firing, reload), WeaponShot.cpp (the bullets
// of one shot) and WeaponThrow.cpp (grenade and gun toss).
class Weapon : public engine::Component {
    ENGINE_TYPE(Weapon, engine::Component)
public:
    Weapon();
    static constexpr float kProjectileSpeed = 60;  // units per second, every shot
    static constexpr float kMuzzleSeconds = 0.6f;  // game time

    struct templates {
        engine::Ref<engine::Transform> bulletTemplate;  // carries BulletHandler
        engine::Ref<engine::Transform> casingTemplate;
        engine::Ref<engine::Transform> grenadeTemplate;
        static void DeclareFields(engine::RecordBuilder<templates>& record);
    };
    struct spawnpoints {
        engine::Ref<engine::Transform> casingSpawnPoint;
        engine::Ref<engine::Transform> bulletSpawnPoint;  // bullets leave from the muzzle flash instead
        engine::Ref<engine::Transform> grenadeSpawnPoint;
        static void DeclareFields(engine::RecordBuilder<spawnpoints>& record);
    };
    struct ShotGunspawnpoints {
        float casingDelayTimer = 0;
        engine::Ref<engine::Transform> casingSpawnPoint;
        std::vector<engine::Ref<engine::Transform>> bulletSpawnPoint;  // one pellet each
        bool useRandomBulletSpawnRotation = false;
        float bulletSpawnPointMinRotation = -5;
        float bulletSpawnPointMaxRotation = 5;
        engine::Ref<engine::Transform> grenadeSpawnPoint;
        static void DeclareFields(engine::RecordBuilder<ShotGunspawnpoints>& record);
    };
    struct soundClips {
        engine::AudioClip* shootSound = nullptr;
        engine::AudioClip* silencerShootSound = nullptr;
        engine::AudioClip* takeOutSound = nullptr;
        engine::AudioClip* holsterSound = nullptr;
        engine::AudioClip* reloadSoundOutOfAmmo = nullptr;
        engine::AudioClip* reloadSoundAmmoLeft = nullptr;
        engine::AudioClip* aimSound = nullptr;
        static void DeclareFields(engine::RecordBuilder<soundClips>& record);
    };

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> Crosshair;
    engine::Ref<engine::SkinnedMeshRenderer> MeshRenderer;  // the arms
    std::vector<engine::Sprite*> HandTexture;               // arm textures by skin index
    float SwayAmount = 0;
    bool ShotGun = false;
    bool InspectOn = false;
    bool AutomaticGun = false;
    float Firerate = 0;  // shots per real second
    float LastFired = 0;
    bool StartShooting = false;
    float ShootingTime = 0;
    float Firetime = 0;
    bool IsAttacking = false;
    float sliderBackTimer = 1.58f;
    bool hasStartedSliderBack = false;
    bool autoReload = false;
    float autoReloadDelay = 0;
    bool isReloading = false;
    bool hasBeenHolstered = false;
    bool TakeDown = false;
    bool isRunning = false;
    bool isAiming = false;
    bool isWalking = false;
    bool isInspecting = false;
    int32_t currentAmmo = 0;
    int32_t ammo = 0;  // magazine size
    bool outOfAmmo = false;
    float bulletForce = 400;
    float showBulletInMagDelay = 0.6f;
    engine::Ref<engine::SkinnedMeshRenderer> bulletInMagRenderer;
    float grenadeSpawnDelay = 0.35f;
    bool randomMuzzleflash = false;
    int32_t minRandomValue = 1;
    int32_t maxRandomValue = 5;
    int32_t randomMuzzleflashValue = 0;
    bool enableMuzzleflash = true;
    engine::Ref<engine::ParticleSystem> muzzleParticles;  // also where bullets leave
    engine::Ref<engine::AudioSource> mainAudioSource;
    engine::Ref<engine::AudioSource> shootAudioSource;
    templates Templates;
    ShotGunspawnpoints ShotGunSpawnpoints;
    spawnpoints Spawnpoints;
    engine::Ref<engine::GameObject> Gun;  // template of the tossed gun
    soundClips SoundClips;
    bool soundHasPlayed = false;

    void Fire();
    void Shoot() { Fire(); }
    void StopShoot();
    void Reload();
    void Attack();
    void Grenade();
    void BulletSpawn();
    void ReloadStart() { isReloading = true; }
    void ReloadClose() { isReloading = false; }
    void PauseAnimator() { IsAttacking = true; }
    void UpdateAnimator() { IsAttacking = false; }
    void TakeOutWeapon();
    void Pickup(int AmmoLeft);
    void Throw();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void RunBurst();
    void CheckMagazine();
    void ToggleHolster();
    void PlayMain(engine::AudioClip* clip);
    void HideBulletInMag();
    void SpawnPellets();
    void SpawnBullet();
    engine::Routine AutoReload();
    engine::Routine HandgunSliderBackDelay();
    engine::Routine ShowBulletInMag();
    engine::Routine StopMuzzle();
    engine::Routine GrenadeSpawnDelay();

    engine::CachedPrefInt selectedSkin_;  // WeaponHandler::SelectSkin, read each frame
};
