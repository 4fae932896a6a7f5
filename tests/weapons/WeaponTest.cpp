// One weapon: the fire rate in real time, the magazine, reloads and automatic reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/input/InputServer.h"
#include "weapons/RigWorld.h"

namespace weapons_testing {
namespace {

// Each test gets its own world with the level already started, and a log of engine messages. A
// frame without an argument lasts about 1/30 s, so the usual wait of four frames, 0.133 s,
// outlasts the 0.1 s interval of a weapon with fire rate 10.
class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() {
        world.StartLevel();
        // The sink captures this fixture, so the destructor puts the previous one back. Its body
        // runs before the members are destroyed, so no message can reach a dead log.
        previousSink = engine::Debug::SetSink([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
    }
    ~WeaponTest() override { engine::Debug::SetSink(previousSink); }
    // Fires once and counts the bullets the call made.
    int Fire(Weapon& weapon) {
        const size_t before = world.Bullets().size();
        weapon.Fire();
        return int(world.Bullets().size() - before);
    }

    RigWorld world;
    std::vector<std::string> log;
    engine::Debug::Sink previousSink;
};

// At rate 10 the interval is 0.1 s and the comparison is strict: after exactly 0.1 s the shot is
// refused, after 0.101 s it goes. The refused call costs no round, so two shots take 30 to 28.
TEST_F(WeaponTest, AShotNeedsMoreThanOneOverTheFireRateOfRealTimeSinceTheLast) {
    Weapon& rifle = world.AddWeapon("Rifle", 30, 10);
    world.Frame(0.25);
    EXPECT_EQ(Fire(rifle), 1);
    world.Frame(0.1);  // exactly the interval
    EXPECT_EQ(Fire(rifle), 0);
    world.Frame(0.001);
    EXPECT_EQ(Fire(rifle), 1);
    EXPECT_EQ(rifle.currentAmmo, 28);
}

TEST_F(WeaponTest, WithoutAFireRateTheWeaponNeverFires) {
    Weapon& rifle = world.AddWeapon("Rifle", 30, 0);
    world.Frames(60);
    EXPECT_EQ(Fire(rifle), 0);
}

TEST_F(WeaponTest, ReloadFillsAtOnceButFiringWaitsForTheClipToCloseIt) {
    Weapon& rifle = world.AddWeapon("Rifle", 3, 10);
    world.Frames(4);
    rifle.currentAmmo = 1;
    rifle.Reload();
    EXPECT_EQ(rifle.currentAmmo, 3);
    EXPECT_TRUE(rifle.isReloading);
    // Time alone does not end the reload: 60 frames later the shot is still refused with 3 rounds
    // in, and it goes once ReloadClose is called.
    world.Frames(60);
    EXPECT_EQ(Fire(rifle), 0);
    EXPECT_EQ(log.back(), "1.2");
    rifle.ReloadClose();
    EXPECT_EQ(Fire(rifle), 1);
}

TEST_F(WeaponTest, AnEmptyMagazineStopsFiringFromTheNextUpdateUntilAReload) {
    Weapon& rifle = world.AddWeapon("Rifle", 1, 10);
    world.Frames(4);
    EXPECT_EQ(Fire(rifle), 1);
    EXPECT_EQ(rifle.currentAmmo, 0);
    // Fire takes the last round but leaves this flag alone; the next update sets it.
    EXPECT_FALSE(rifle.outOfAmmo);
    world.Frame();
    EXPECT_TRUE(rifle.outOfAmmo);
    world.Frames(30);
    EXPECT_EQ(Fire(rifle), 0) << "no automatic reload";
    rifle.Reload();
    rifle.ReloadClose();
    EXPECT_EQ(Fire(rifle), 1);
}

TEST_F(WeaponTest, AutomaticReloadWaitsItsDelayInRealTimeAlsoInSlowMotion) {
    Weapon& rifle = world.AddWeapon("Rifle", 1, 10);
    rifle.autoReload = true;
    rifle.autoReloadDelay = 1;
    world.Frames(9);
    // At scale 0.05 a delay counted in game time would take 20 real seconds, about 600 frames. At
    // normal speed the two clocks would agree and the rest would prove nothing, so a different
    // scale ends the test here.
    ASSERT_FLOAT_EQ(world.timeScale(), 0.05f);
    rifle.Fire();
    world.Frame();  // the magazine reads empty and the first routine starts
    world.Frames(29);
    EXPECT_EQ(rifle.currentAmmo, 0);
    world.Frame();
    EXPECT_EQ(rifle.currentAmmo, 1) << "one real second later";
    EXPECT_TRUE(rifle.isReloading);
    EXPECT_EQ(log.back(), "RELOAD START");
}

TEST_F(WeaponTest, AShotgunNeverEmptiesAndFiresOnePelletPerSpawnPlace) {
    Weapon& shotgun = world.AddWeapon("Shotgun", 2, 10);
    shotgun.ShotGun = true;
    for (int k = 0; k < 5; ++k) {
        GameObject& place = world.engine.CreateObject("Pellet " + std::to_string(k), &shotgun.transform());
        place.transform().SetPosition({0.1f * float(k), 1.6f, 0.6f});
        shotgun.ShotGunSpawnpoints.bulletSpawnPoint.emplace_back(&place.transform());
    }
    GameObject& crosshair = world.engine.CreateObject("Crosshair");
    shotgun.Crosshair = &crosshair;
    Weapon& rifle = world.AddWeapon("Rifle", 2, 10);
    rifle.Crosshair = &crosshair;
    world.Frames(4);
    // Three shots are one more than the magazine of 2 would allow, and the count still reads 2
    // afterwards. The four frames after each shot keep the fire rate from refusing the next.
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_EQ(Fire(shotgun), 5);
        world.Frames(4);
    }
    EXPECT_EQ(shotgun.currentAmmo, 2);
    EXPECT_FALSE(shotgun.outOfAmmo);
    EXPECT_FALSE(crosshair.activeSelf()) << "no crosshair for a shotgun";
}

TEST_F(WeaponTest, TheHolsterKeyLowersAndRaisesTheArmsAtDoubleAnimationSpeed) {
    Weapon& rifle = world.AddWeapon("Rifle", 3, 10);
    auto& animator = rifle.gameObject().AddComponent<engine::Animator>();
    rifle.m_Animator = &animator;
    auto& keys = world.engine.Service<engine::InputServer>().scripted();
    world.Frame();
    keys.PressKey(engine::KeyCode::E);
    world.Frame();
    EXPECT_TRUE(rifle.TakeDown);
    EXPECT_FLOAT_EQ(animator.speed, 2);
    // A frame without a new press separates the two, so the second E counts as a press of its own
    // and toggles TakeDown back.
    world.Frame();
    keys.PressKey(engine::KeyCode::E);
    world.Frame();
    EXPECT_FALSE(rifle.TakeDown);
    EXPECT_FLOAT_EQ(animator.speed, 1);
}

TEST_F(WeaponTest, AMagazineOfNoRoundsNeverStartsAutomaticReloads) {
    Weapon& broken = world.AddWeapon("Broken", 0, 10);
    broken.autoReload = true;
    world.Frames(30);
    EXPECT_EQ(Fire(broken), 0);
    // The log may still be empty here, and back() on an empty vector is undefined, so emptiness is
    // tested first.
    EXPECT_TRUE(log.empty() || log.back() != "RELOAD START");
    EXPECT_FALSE(broken.isReloading);
}

// A model authored without its places fires and throws nothing from nowhere, and keeps working.
TEST_F(WeaponTest, AWeaponWithoutSpawnPlacesMakesNoProjectiles) {
    Weapon& rifle = world.AddWeapon("Rifle", 5, 10);
    rifle.muzzleParticles = nullptr;
    GameObject& grenade = world.engine.CreateTemplateObject("Grenade");
    rifle.Templates.grenadeTemplate = &grenade.transform();
    Weapon& shotgun = world.AddWeapon("Shotgun", 5, 10);
    shotgun.ShotGun = true;
    world.Frames(4);
    EXPECT_EQ(Fire(rifle), 0);
    EXPECT_EQ(rifle.currentAmmo, 4) << "the round is still spent";
    EXPECT_EQ(Fire(shotgun), 0);
    rifle.Grenade();
    // The frames give a delayed throw time to happen. The template itself is named "Grenade", so
    // the search below would match only a copy made from it.
    world.Frames(30);
    EXPECT_FALSE(world.engine.FindObjectByName("Grenade(Clone)"));
}

}  // namespace
}  // namespace weapons_testing
