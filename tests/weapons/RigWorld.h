/*
 * Gives each test an engine of its own together with a preference store and a sound folder, and
 * keeps pointers to the objects that tests drive and inspect. The constructor first loads the
 * clip, then builds the scene, then settles the player on the floor; a test calls StartLevel to
 * put the level in play, changes the public objects and steps frames by hand. The pointers refer
 * to objects held by the engine, so they are of use only while the world lives. The resources root
 * is shared by the whole process, so worlds should follow one another and not overlap.
 */
#pragma once
// A small first-person level built in code: the hub with its slow-motion cues, a floor, the main
// camera, the player rig standing on the floor with its scanner, joystick and gun holder, and one
// enemy soldier ahead. Tests add weapons and templates as they need them.
#include <filesystem>
#include <memory>
#include <string>

#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "ai/PlayerArea.h"
#include "level/GameHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/rendering/Camera.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Resources.h"
#include "support/TempFolder.h"
#include "player/InputHandler.h"
#include "weapons/BulletHandler.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponHolder.h"

namespace weapons_testing {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Layer constants are indices, not masks: a mask needs a shift, so 8 becomes 1 << 8 = 256.
constexpr int kBodyLayer = 8;  // what the player's eyes look for
// The level built here puts nothing on this layer, so a test that wants a blocked view must add
// its own wall.
constexpr int kWallLayer = 9;  // what hides it

// Sound clips live in a private resources folder for the life of the world.
class ClipFolder {
public:
    ClipFolder() {
        // The cache is emptied before the root changes, so that no clip loaded from the earlier
        // root is handed out under the same name.
        engine::Resources::Clear();
        engine::Resources::SetRoot(folder_.path());
        const uint32_t size = 500;  // half a second at 1000 bytes a second
        // Writes a number as four bytes, lowest first, as the WAVE format wants it on any machine:
        // 1000 is 0x3E8 and becomes E8 03 00 00.
        auto le = [](uint32_t value) {
            std::string bytes;
            for (int i = 0; i < 4; ++i) bytes += char((value >> (8 * i)) & 0xFF);
            return bytes;
        };
        // The RIFF size counts what follows its own field: 36 bytes of remaining header plus the
        // samples, here 536. The 16 is the length of the plain format block.
        std::string wave = "RIFF" + le(36 + size) + "WAVEfmt " + le(16);
        // The literals contain zero bytes, so their length is given; without the 4 each string
        // would end at its first zero. The fields say uncompressed, one channel, 1000 samples and
        // 1000 bytes a second, one byte a frame, 8 bits a sample.
        wave += std::string("\x01\x00\x01\x00", 4) + le(1000) + le(1000) + std::string("\x01\x00\x08\x00", 4);
        // Samples of 8 bits are unsigned with 0x80 as their middle, so the clip is silent but
        // still has a length to play.
        wave += "data" + le(size) + std::string(size, '\x80');
        folder_.Write("Cue.wav", wave);
    }
    ~ClipFolder() {
        // The destructor's body runs before the members go, so the cache is dropped and the root
        // put back while the folder still exists.
        engine::Resources::Clear();
        engine::Resources::SetRoot(savedRoot_);
    }
    // A copy would put the root back a second time, at a moment of its own.
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

private:
    engine::testing::TempFolder folder_;
    // This initialiser runs before the constructor's body, so it still reads the root that was in
    // force before the world.
    std::filesystem::path savedRoot_ = engine::Resources::root();
};

class RigWorld {
    // Made first and gone last: the engine commits to the store until it goes.
    ClipFolder clips_;
    // Kept in memory, so what a test saves, such as a selected gun, never reaches the disk or the
    // next world.
    std::unique_ptr<engine::PreferenceStore> store_ = engine::PreferenceStore::InMemory();

public:
    explicit RigWorld(uint32_t seed = 3) : engine(seed) {
        engine.SetPreferenceStore(store_.get());
        // Has to come before the scene is built, because Source hands this pointer to each audio
        // source it makes.
        clip = engine::Resources::Load<engine::AudioClip>("Cue");
        engine.LoadScene([this](engine::Engine& e) { Build(e); });
        // Build placed the floor through its transform; the physics must take over that position
        // before the move below can collide with it.
        engine::Physics::SyncTransforms();
        rig->GetComponent<engine::CharacterController>()->Move({0, -0.1f, 0});  // stands on the floor
    }

    // The level runs: started, the player has moved once, an enemy is there.
    void StartLevel() {
        // Slow motion needs both flags: with either of them off, time runs at normal speed.
        hub->StartGame = true;
        hub->MovementStart = true;
    }
    // One step of any length: Frame(0.25) is a single long frame, not several short ones.
    void Frame(double realSeconds = engine::Clock::kHeadlessFrameSeconds) { engine.Step(realSeconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    float timeScale() const { return engine.clock().timeScale(); }
    float fixedStep() const { return engine.clock().fixedDeltaTime(); }
    bool Playing(engine::AudioSource* source) const { return source->isPlaying(); }

    // A weapon model below the holder, carrying a muzzle flash half a metre ahead of the eyes and
    // a bullet template; it joins the rig's list of models.
    Weapon& AddWeapon(const std::string& name, int magazine, float firerate) {
        GameObject& model = engine.CreateObject(name, &holder->transform());
        auto& weapon = model.AddComponent<Weapon>();
        weapon.ammo = magazine;
        weapon.currentAmmo = magazine;
        weapon.Firerate = firerate;
        GameObject& muzzle = engine.CreateObject("Muzzle", &model.transform());
        // A world position, so the muzzle sits 0.6 ahead of the camera at eye height wherever the
        // holder is.
        muzzle.transform().SetPosition({0, 1.6f, 0.6f});
        weapon.muzzleParticles = &muzzle.AddComponent<engine::ParticleSystem>();
        weapon.Templates.bulletTemplate = &BulletTemplate().transform();
        rig->Weapons.emplace_back(&model);
        return weapon;
    }

    // A bullet: a small sphere with a continuous body and no gravity.
    GameObject& BulletTemplate() {
        // Built on first use and then shared by all weapons of this world.
        if (bullet_) return *bullet_;
        GameObject& bullet = engine.CreateTemplateObject("Bullet");
        bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // A sphere of 5 cm radius at speed can cross a thin collider between two physics steps;
        // continuous detection sweeps the path instead of testing only the end points.
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        bullet.AddComponent<BulletHandler>();
        bullet_ = &bullet;
        return bullet;
    }

    // Bullets in flight.
    std::vector<BulletHandler*> Bullets() const { return engine.FindObjectsOfType<BulletHandler>(); }

    // The given position is where the feet stand: a capsule of height 1.8 centred at 0.9 reaches
    // from 0 to 1.8 above it. Without the layer the player's eyes would not look for the body.
    GameObject& Enemy(const std::string& name, Vector3 position) {
        GameObject& body = engine.CreateObject(name);
        body.SetLayer(kBodyLayer);
        body.transform().SetPosition(position);
        auto& capsule = body.AddComponent<engine::CapsuleCollider>();
        capsule.SetHeight(1.8f);
        capsule.SetRadius(0.4f);
        capsule.SetCenter({0, 0.9f, 0});
        auto& soldier = body.AddComponent<AIController>();
        body.AddComponent<AIInput>();
        GameObject& center = engine.CreateObject("Center", &body.transform());
        center.transform().SetLocalPosition({0, 1.2f, 0});
        soldier.Center = &center.transform();
        // A template, so it is there to be copied and is not itself a body lying in the level.
        GameObject& ragdoll = engine.CreateTemplateObject(name + " Ragdoll");
        soldier.Ragdoll = &ragdoll.transform();
        return body;
    }

    engine::Engine engine;
    engine::AudioClip* clip = nullptr;
    GameHandler* hub = nullptr;
    engine::AudioSource* slowOn = nullptr;
    engine::AudioSource* slowOff = nullptr;
    engine::AudioSource* slowLoop = nullptr;
    engine::AudioSource* wallImpact = nullptr;
    WeaponHandler* rig = nullptr;
    InputHandler* input = nullptr;
    PlayerArea* eyes = nullptr;
    engine::Joystick* stick = nullptr;
    GameObject* holder = nullptr;
    GameObject* warp = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* enemy = nullptr;

private:
    engine::AudioSource& Source(engine::Engine& e, const char* name, bool loop = false) {
        auto& source = e.CreateObject(name).AddComponent<engine::AudioSource>();
        source.clip = clip;
        // Sources stay silent until asked, so in a test isPlaying shows that the code under test
        // started the cue.
        source.playOnAwake = false;
        source.loop = loop;
        return source;
    }

    void Build(engine::Engine& e) {
        hub = &e.CreateObject("Game").AddComponent<GameHandler>();
        slowOn = &Source(e, "SlowOn");
        slowOff = &Source(e, "SlowOff");
        slowLoop = &Source(e, "SlowLoop", true);
        wallImpact = &Source(e, "WallImpact");
        hub->SlowON = slowOn;
        hub->SlowOFF = slowOff;
        hub->SlowLOOP = slowLoop;
        hub->WallImpact = wallImpact;

        GameObject& lens = e.CreateObject("Main Camera");
        lens.SetTag("MainCamera");
        lens.transform().SetPosition({0, 1.6f, 0});
        camera = &lens.AddComponent<engine::Camera>();

        GameObject& floor = e.CreateObject("Floor");
        // The box is 1 thick and centred at -0.5, which puts its upper face at height 0, where
        // player and enemy stand.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});

        GameObject& player = e.CreateObject("Player");
        holder = &e.CreateObject("Holder", &player.transform());
        holder->AddComponent<WeaponHolder>();
        auto& capsule = player.AddComponent<engine::CharacterController>();
        capsule.SetCenter({0, 1, 0});
        rig = &player.AddComponent<WeaponHandler>();
        input = &player.AddComponent<InputHandler>();
        eyes = &player.AddComponent<PlayerArea>();
        // The enemy stands 10 ahead, inside this radius and in the middle of the angle, so it can
        // be seen from the start.
        eyes->viewRadius = 40;
        eyes->viewAngle = 120;
        eyes->targetMask = engine::LayerMask(1u << kBodyLayer);
        eyes->obstacleMask = engine::LayerMask(1u << kWallLayer);
        warp = &e.CreateObject("Warp");
        // Starts hidden, so finding it active later means that slow motion switched it on.
        warp->SetActive(false);
        rig->WarpParticle = warp;

        stick = &e.CreateObject("Stick").AddComponent<engine::Joystick>();
        input->MoveInputs = stick;
        enemy = &Enemy("Enemy", {0, 0, 10});
    }

    // Not owned; the engine holds the template and this only remembers it.
    GameObject* bullet_ = nullptr;
};

}  // namespace weapons_testing
