/*
 * Runs one gun's firing, magazine, reload, holster and arm skin from frame hooks, keys and
 * operations called by name. Fire decides whether a shot may leave and hands it to BulletSpawn; a
 * burst is simply Fire tried on every frame. CheckMagazine derives outOfAmmo from currentAmmo each
 * frame, and Reload or AutoReload fills the count and clears the flag. isReloading blocks firing
 * from the start of a reload until ReloadClose, so a full magazine alone does not make the gun
 * ready.
 */
#include "weapons/Weapon.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/resources/Material.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

using engine::Input;
using engine::KeyCode;
using engine::Time;

void Weapon::templates::DeclareFields(engine::RecordBuilder<templates>& record) {
    record.Field("bulletTemplate", &templates::bulletTemplate)
        .Field("casingTemplate", &templates::casingTemplate)
        .Field("grenadeTemplate", &templates::grenadeTemplate);
}

void Weapon::spawnpoints::DeclareFields(engine::RecordBuilder<spawnpoints>& record) {
    record.Field("casingSpawnPoint", &spawnpoints::casingSpawnPoint)
        .Field("bulletSpawnPoint", &spawnpoints::bulletSpawnPoint)
        .Field("grenadeSpawnPoint", &spawnpoints::grenadeSpawnPoint);
}

void Weapon::ShotGunspawnpoints::DeclareFields(engine::RecordBuilder<ShotGunspawnpoints>& record) {
    using S = ShotGunspawnpoints;
    record.Field("casingDelayTimer", &S::casingDelayTimer)
        .Field("casingSpawnPoint", &S::casingSpawnPoint)
        .Field("bulletSpawnPoint", &S::bulletSpawnPoint)
        .Field("useRandomBulletSpawnRotation", &S::useRandomBulletSpawnRotation)
        .Field("bulletSpawnPointMinRotation", &S::bulletSpawnPointMinRotation)
        .Field("bulletSpawnPointMaxRotation", &S::bulletSpawnPointMaxRotation)
        .Field("grenadeSpawnPoint", &S::grenadeSpawnPoint);
}

void Weapon::soundClips::DeclareFields(engine::RecordBuilder<soundClips>& record) {
    record.Field("shootSound", &soundClips::shootSound)
        .Field("silencerShootSound", &soundClips::silencerShootSound)
        .Field("takeOutSound", &soundClips::takeOutSound)
        .Field("holsterSound", &soundClips::holsterSound)
        .Field("reloadSoundOutOfAmmo", &soundClips::reloadSoundOutOfAmmo)
        .Field("reloadSoundAmmoLeft", &soundClips::reloadSoundAmmoLeft)
        .Field("aimSound", &soundClips::aimSound);
}

struct WeaponFields {
    static void Declare(engine::TypeBuilder<Weapon>& type) {
        using W = Weapon;
        type.Field("m_Animator", &W::m_Animator)
            .Field("Crosshair", &W::Crosshair)
            .Field("MeshRenderer", &W::MeshRenderer)
            .Field("HandTexture", &W::HandTexture)
            .Field("SwayAmount", &W::SwayAmount)
            .Field("ShotGun", &W::ShotGun)
            .Field("InspectOn", &W::InspectOn)
            .Field("AutomaticGun", &W::AutomaticGun)
            .Field("Firerate", &W::Firerate)
            .Field("LastFired", &W::LastFired)
            .Field("StartShooting", &W::StartShooting)
            .Field("ShootingTime", &W::ShootingTime)
            .Field("Firetime", &W::Firetime)
            .Field("IsAttacking", &W::IsAttacking)
            .Field("sliderBackTimer", &W::sliderBackTimer)
            .Field("hasStartedSliderBack", &W::hasStartedSliderBack)
            .Field("autoReload", &W::autoReload)
            .Field("autoReloadDelay", &W::autoReloadDelay)
            .Field("isReloading", &W::isReloading)
            .Field("hasBeenHolstered", &W::hasBeenHolstered)
            .Field("TakeDown", &W::TakeDown)
            .Field("isRunning", &W::isRunning)
            .Field("isAiming", &W::isAiming)
            .Field("isWalking", &W::isWalking)
            .Field("isInspecting", &W::isInspecting)
            .Field("currentAmmo", &W::currentAmmo)
            .Field("ammo", &W::ammo)
            .Field("outOfAmmo", &W::outOfAmmo)
            .Field("bulletForce", &W::bulletForce)
            .Field("showBulletInMagDelay", &W::showBulletInMagDelay)
            .Field("bulletInMagRenderer", &W::bulletInMagRenderer)
            .Field("grenadeSpawnDelay", &W::grenadeSpawnDelay)
            .Field("randomMuzzleflash", &W::randomMuzzleflash)
            .Field("minRandomValue", &W::minRandomValue)
            .Field("maxRandomValue", &W::maxRandomValue)
            .Field("randomMuzzleflashValue", &W::randomMuzzleflashValue)
            .Field("enableMuzzleflash", &W::enableMuzzleflash)
            .Field("muzzleParticles", &W::muzzleParticles)
            .Field("mainAudioSource", &W::mainAudioSource)
            .Field("shootAudioSource", &W::shootAudioSource)
            .Field("Templates", &W::Templates)
            .Field("ShotGunSpawnpoints", &W::ShotGunSpawnpoints)
            .Field("Spawnpoints", &W::Spawnpoints)
            .Field("Gun", &W::Gun)
            .Field("SoundClips", &W::SoundClips)
            .Field("soundHasPlayed", &W::soundHasPlayed);
        // Animation clips find operations by these strings, so a method may be renamed but its
        // string has to stay.
        type.Operation("Fire", &W::Fire)
            .Operation("Shoot", &W::Shoot)
            .Operation("StopShoot", &W::StopShoot)
            .Operation("Reload", &W::Reload)
            .Operation("Attack", &W::Attack)
            .Operation("Grenade", &W::Grenade)
            .Operation("BulletSpawn", &W::BulletSpawn)
            .Operation("ReloadStart", &W::ReloadStart)
            .Operation("ReloadClose", &W::ReloadClose)
            .Operation("PauseAnimator", &W::PauseAnimator)
            .Operation("UpdateAnimator", &W::UpdateAnimator)
            .Operation("TakeOutWeapon", &W::TakeOutWeapon)
            .Operation("Pickup", &W::Pickup)
            .Operation("Throw", &W::Throw);
    }
};

ENGINE_DEFINE_TYPE(Weapon, "Weapon") { WeaponFields::Declare(type); }

Weapon::Weapon() : selectedSkin_(WeaponHandler::SelectSkin) {}

void Weapon::Awake() {
    m_Animator = GetComponent<engine::Animator>();
    // Filled before the first Update, or CheckMagazine would take the default 0 for an empty
    // magazine.
    currentAmmo = ammo;
}

void Weapon::Start() {
    if (engine::AudioSource* source = shootAudioSource.get()) source->clip = SoundClips.shootSound;
    MeshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>();
}

// The fire rate counts real time, so in slow motion shots come just as often to the player.
void Weapon::Fire() {
    if (isReloading) {
        engine::Debug::Log("1.2");
        return;
    }
    if (outOfAmmo || isInspecting || isRunning) return;
    // Firerate 10 asks for more than 1 / 10 = 0.1 real seconds since the last shot. Firerate 0
    // makes the gap infinite, so no shot leaves.
    if (!(Time::unscaledTime() - LastFired > 1 / Firerate)) return;
    // Set only for a shot that passes, so refused calls do not push the next one back and RunBurst
    // can ask on every frame.
    LastFired = Time::unscaledTime();
    if (engine::Animator* animator = m_Animator.get()) animator->Play("Fire", 0, 0);
    BulletSpawn();
}

void Weapon::StopShoot() {
    // Back to zero so that the next burst gets its whole Firetime.
    ShootingTime = 0;
    if (engine::ParticleSystem* muzzle = muzzleParticles.get()) muzzle->Stop();
    StartShooting = false;
}

void Weapon::Update() {
    RunBurst();
    if (Input::GetKeyDown(KeyCode::G) && !isInspecting) Grenade();
    CheckMagazine();
    // Comes after CheckMagazine, so a magazine found empty in this frame already blocks the shot.
    if (Input::GetKeyDown(KeyCode::KeypadEnter)) Fire();
    // Runs before the animator receives TakeDown, so the key shows its effect in the same frame.
    ToggleHolster();
    if (engine::Animator* animator = m_Animator.get()) {
        animator->SetBool("IsDown", TakeDown);
        // The double speed lasts as long as the gun is down, not just while it is being lowered.
        animator->speed = TakeDown ? 2 : 1;
    }
    if (Input::GetKeyDown(KeyCode::R) && !isReloading && !isInspecting) Reload();
}

void Weapon::RunBurst() {
    if (!StartShooting) return;
    // Counts real time from the first burst frame. With Firetime 0.5 and frames of 0.25 seconds,
    // Fire is tried at 0 and 0.25, and the third frame stops the burst.
    if (ShootingTime < Firetime) {
        ShootingTime += Time::unscaledDeltaTime();
        Fire();
    } else {
        StopShoot();
    }
}

// An empty magazine starts a new automatic reload on every frame until one begins. A weapon
// without a magazine (size 0 or less) never counts as reloadable, so it starts none.
void Weapon::CheckMagazine() {
    if (currentAmmo != 0) {
        // Also picks up a count set from outside, such as by Pickup, which leaves the flag alone.
        outOfAmmo = false;
        return;
    }
    outOfAmmo = true;
    if (autoReload && !isReloading && ammo > 0) StartCoroutine(AutoReload());
}

void Weapon::ToggleHolster() {
    if (!Input::GetKeyDown(KeyCode::E)) return;
    if (!hasBeenHolstered) {
        TakeDown = true;
        PlayMain(SoundClips.holsterSound);
        hasBeenHolstered = true;
    } else {
        TakeDown = false;
        PlayMain(SoundClips.takeOutSound);
        hasBeenHolstered = false;
    }
}

void Weapon::LateUpdate() {
    if (engine::SkinnedMeshRenderer* arms = MeshRenderer.get()) {
        const int skin = selectedSkin_.Get();
        engine::Material* look = arms->material();
        // Read anew each frame, so a changed selection shows at once. With three textures the
        // indexes 0 to 2 apply; -1 or 3 leaves the arms as they are.
        if (look && skin >= 0 && skin < int(HandTexture.size())) look->SetMainTexture(HandTexture[skin]);
    }
    if (engine::GameObject* crosshair = Crosshair.get()) crosshair->SetActive(!ShotGun);
}

void Weapon::PlayMain(engine::AudioClip* clip) {
    engine::AudioSource* source = mainAudioSource.get();
    if (!source) return;
    // Play starts whatever clip the source holds, so the clip has to be set first. Holster,
    // take-out and reload sounds share this one source.
    source->clip = clip;
    source->Play();
}

void Weapon::HideBulletInMag() {
    engine::SkinnedMeshRenderer* round = bulletInMagRenderer.get();
    if (!round) return;
    round->SetEnabled(false);
    StartCoroutine(ShowBulletInMag());
}

// The magazine is full at once; for firing, the reload lasts until a clip calls ReloadClose.
void Weapon::Reload() {
    // Refuses only during inspection. The check against a reload already running sits with the R
    // key in Update, so a direct call starts the reload over.
    if (isInspecting) return;
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger("Reload");
    isReloading = true;
    PlayMain(SoundClips.reloadSoundOutOfAmmo);
    HideBulletInMag();
    currentAmmo = ammo;
    // An AutoReload still waiting out its delay sees this flag cleared and skips its own animation
    // and sound.
    outOfAmmo = false;
}

void Weapon::Attack() {
    // IsAttacking is not raised here but by PauseAnimator, and UpdateAnimator lowers it again;
    // until it is raised, another call sets the trigger once more.
    if (isInspecting || isReloading || IsAttacking) return;
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger("Attack");
}

void Weapon::TakeOutWeapon() { PlayMain(SoundClips.reloadSoundAmmoLeft); }

void Weapon::Pickup(int AmmoLeft) {
    currentAmmo = AmmoLeft;
    TakeDown = false;
}

engine::Routine Weapon::AutoReload() {
    // Several copies of this routine can be waiting at once; the flag lets them share one slider
    // delay.
    if (!hasStartedSliderBack) {
        hasStartedSliderBack = true;
        StartCoroutine(HandgunSliderBackDelay());
    }
    co_await engine::WaitForSecondsRealtime{autoReloadDelay};
    // Checked again because the magazine may have been filled during the wait. The first copy to
    // get here clears the flag, so those ending just after it skip the animation and only set the
    // count.
    if (outOfAmmo) {
        if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger("Reload");
        isReloading = true;
        engine::Debug::Log("RELOAD START");
        PlayMain(SoundClips.reloadSoundOutOfAmmo);
        HideBulletInMag();
    }
    currentAmmo = ammo;
    outOfAmmo = false;
}

engine::Routine Weapon::HandgunSliderBackDelay() {
    co_await engine::WaitForSeconds{sliderBackTimer};
    if (engine::Animator* animator = m_Animator.get()) {
        animator->SetBool("Out Of Ammo Slider", false);
        // Weight 0 takes layer 1 out of the pose.
        animator->SetLayerWeight(1, 0);
    }
    // Cleared outside the animator check, so the next empty magazine can start the delay again
    // even without an animator.
    hasStartedSliderBack = false;
}

engine::Routine Weapon::ShowBulletInMag() {
    // Game time, unlike the delay in AutoReload: the default 0.6 takes 0.8 real seconds at time
    // scale 0.75.
    co_await engine::WaitForSeconds{showBulletInMagDelay};
    if (engine::SkinnedMeshRenderer* round = bulletInMagRenderer.get()) round->SetEnabled(true);
}

engine::Routine Weapon::StopMuzzle() {
    co_await engine::WaitForSeconds{kMuzzleSeconds};
    // Looked up after the wait, since the particle system may have gone in the meantime.
    if (engine::ParticleSystem* muzzle = muzzleParticles.get()) muzzle->Stop();
}
