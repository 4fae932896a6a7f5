// Shots and what bullets do: the three ways to aim, what a contact decides, pickups, grenades,
// the gun toss, and the player's death into a ragdoll.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/Screen.h"
#include "weapons/FollowTarget.h"
#include "weapons/Gun.h"
#include "weapons/GunHandler.h"
#include "weapons/Ragdoll.h"
#include "weapons/RigWorld.h"

namespace weapons_testing {
namespace {

// Checks a shot from the aim to its last effect: how the velocity is chosen, what a contact does,
// and how pickups, grenades, tossed guns and the player's death play out. Each test builds its own
// rig world, starts the level and runs frames, so that physics carries bullets and bodies to what
// they meet. The aiming tests fire a real weapon and read the new bullet's velocity at once, while
// the contact tests mainly launch bullets by hand, which keeps aiming out of their results. Gun
// and skin choices pass through the saved preferences.
class ShotTest : public ::testing::Test {
protected:
    ShotTest() : rifle(world.AddWeapon("Rifle", 30, 10)) {
        world.StartLevel();
        world.Frames(4);
    }
    // The velocity of the one bullet a shot makes.
    Vector3 Shot() {
        // Bullets from earlier shots may still be flying, so the new one is found by comparing the
        // lists from before and after.
        const auto before = world.Bullets();
        rifle.Fire();
        for (BulletHandler* bullet : world.Bullets()) {
            if (std::find(before.begin(), before.end(), bullet) == before.end()) {
                // Read before another frame runs, so this is the velocity the shot gave, not yet
                // changed by physics.
                return bullet->GetComponent<engine::Rigidbody>()->velocity();
            }
        }
        // Marks the test as failed but lets it run on, which is why a zero velocity is still
        // returned.
        ADD_FAILURE() << "no bullet";
        return {};
    }
    void SeeEnemyWithCentreAt(float height) {
        world.enemy->GetComponent<AIController>()->Center->SetPosition({0, height, 10});
        // Moved transforms reach the physics world only at a sync, so this comes before the
        // search.
        engine::Physics::SyncTransforms();
        world.eyes->FindVisibleTargets();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(world.eyes->visibleTargets.size(), 1u);
    }

    // Declared before the rifle, which refers to a weapon made in this world: members are built in
    // the order of their declaration.
    RigWorld world;
    Weapon& rifle;
};

TEST_F(ShotTest, AnAimedBulletFliesLevelAtTheFirstSeenEnemysCentre) {
    SeeEnemyWithCentreAt(1.6f);  // the muzzle's height
    const Vector3 level = Shot();
    EXPECT_NEAR(level.magnitude(), 60, 1e-3);
    EXPECT_NEAR(level.z, 60, 1e-3);
    world.Frames(4);
    SeeEnemyWithCentreAt(1.6f + 9.4f);  // 45 degrees above the muzzle, 9.4 ahead of it
    const Vector3 high = Shot();
    // The unit direction loses its height and is not stretched back to full length, so a steep aim
    // gives a slower bullet. Here the centre is 9.4 above and 9.4 ahead, which is 45 degrees, and
    // 60 × cos 45° is about 42.4.
    EXPECT_NEAR(high.magnitude(), 60 * std::cos(3.14159265f / 4), 1e-2);
    EXPECT_EQ(high.y, 0);
}

TEST_F(ShotTest, AFreeBulletFollowsTheCameraRayThroughTheScreenCentreColumn) {
    // The screen size is shared by the whole process, so it is kept here and put back for the
    // tests that follow.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Odd sizes show the rounding: 1081 / 2 is 540 and 601 / 2 is 300 in whole numbers, half a
    // pixel short of the true middle.
    engine::Screen::SetSize(1081, 601);
    world.eyes->visibleTargets.clear();
    const Vector3 velocity = Shot();
    // Worked out while the odd size is still set, because the ray through a pixel depends on the
    // screen's size.
    const Vector3 expected = world.camera->ScreenPointToRay({540, 300}).direction * 60;
    engine::Screen::SetSize(width, height);
    EXPECT_LT(Vector3::Distance(velocity, expected), 1e-3f);
    EXPECT_LT(velocity.x, 0) << "column 540 lies left of the middle of 1081";
}

TEST_F(ShotTest, ShotgunPelletsFlyAlongTheCameraWithoutSway) {
    rifle.ShotGun = true;
    GameObject& place = world.engine.CreateObject("Pellet", &rifle.transform());
    place.transform().SetPosition({0.3f, 1.6f, 0.6f});
    // One spawn point gives one pellet, which suits Shot, since it returns the first new bullet it
    // finds.
    rifle.ShotGunSpawnpoints.bulletSpawnPoint.emplace_back(&place.transform());
    const Vector3 velocity = Shot();
    EXPECT_LT(Vector3::Distance(velocity, world.camera->transform().forward() * 60), 1e-4f);
    EXPECT_EQ(rifle.currentAmmo, 30);
}

// A bullet from `from` at 60 units a second along `direction`.
BulletHandler& Fly(RigWorld& world, Vector3 from, Vector3 direction, bool pellet = false) {
    GameObject& made = engine::Instantiate(world.BulletTemplate(), from, engine::Quaternion::LookRotation(direction));
    // The direction must have length 1, or the bullet does not fly at 60.
    made.GetComponent<engine::Rigidbody>()->SetVelocity(direction * 60);
    auto& bullet = *made.GetComponent<BulletHandler>();
    bullet.Shotgun = pellet;
    return bullet;
}

class BulletHitTest : public ::testing::Test {
protected:
    BulletHitTest() {
        world.StartLevel();
        // The rig ignores hits when it has no ragdoll for the saved skin, so without this one the
        // player could not die in these tests.
        GameObject& ragdoll = world.engine.CreateTemplateObject("PlayerRagdoll");
        world.rig->Ragdoll.emplace_back(&ragdoll.transform());
        world.stick->Hold({0, 0.5f});  // normal time throughout
        world.Frame();
    }
    RigWorld world;
};

TEST_F(BulletHitTest, APlayerHitKillsWhileAnEnemyIsLeft) {
    Fly(world, {0, 1, 4}, {0, 0, -1});
    // A frame is a thirtieth of a second, so at normal time six frames carry a bullet 60 × 0.2 =
    // 12 units, well past the player 4 units away.
    world.Frames(6);
    EXPECT_TRUE(world.hub->GameOver);
    EXPECT_TRUE(world.Bullets().empty());
}

TEST_F(BulletHitTest, APlayerHitAfterTheLastEnemyOnlyEndsTheBullet) {
    // With the last enemy gone, the hit no longer loses the game, yet the bullet is still used up.
    world.enemy->SetActive(false);
    Fly(world, {0, 1, 4}, {0, 0, -1});
    world.Frames(6);
    EXPECT_FALSE(world.hub->GameOver);
    EXPECT_TRUE(world.Bullets().empty());
}

TEST_F(BulletHitTest, AnOrdinaryEnemyDiesABossLosesAHitPoint) {
    Fly(world, {0, 1, 6}, {0, 0, 1});
    world.Frames(6);
    EXPECT_FALSE(world.enemy->activeSelf());

    GameObject& boss = world.Enemy("Boss", {3, 0, 10});
    auto& soldier = *boss.GetComponent<AIController>();
    soldier.IsBoss = true;
    world.Frames(1);  // a boss draws its hit points on its first frame
    // Set only after the boss has drawn its own hit points, which would otherwise replace this
    // value.
    soldier.Health = 2;
    Fly(world, {3, 1, 6}, {0, 0, 1});
    world.Frames(6);
    EXPECT_TRUE(boss.activeSelf());
    EXPECT_EQ(soldier.Health, 1);
    Fly(world, {3, 1, 6}, {0, 0, 1});
    world.Frames(6);
    // The killing hit does not lower the count: a boss hit with one point left dies with Health
    // still at 1, so Health alone does not tell whether it is dead.
    EXPECT_EQ(soldier.Health, 1);
    EXPECT_TRUE(soldier.IsDead());
    EXPECT_FALSE(boss.activeSelf());
}

// Bullets do not know who fired them: while the first-person rig is in the scene an enemy's
// bullet kills the enemy it meets, which is thrown along the rig's facing, not the bullet's.
TEST_F(BulletHitTest, AnEnemysBulletKillsAnotherEnemyThrownAlongTheRigsFacing) {
    // Added to the ragdoll template before the death, so that the clone has a body whose velocity
    // shows the throw. Gravity is off to leave the throw unchanged.
    GameObject& bone = world.engine.CreateTemplateObject("Bone", world.enemy->GetComponent<AIController>()->Ragdoll.get());
    bone.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    GameObject& shooterBody = world.Enemy("Shooter", {0, 0, 16});
    shooterBody.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing the other enemy
    auto& shooter = *shooterBody.GetComponent<AIController>();
    // Both options are the same template, so it does not matter which one the shooter picks.
    shooter.BulletOptions = {&world.BulletTemplate(), &world.BulletTemplate()};
    GameObject& muzzle = world.engine.CreateObject("Muzzle", &shooterBody.transform());
    // Ahead of the shooter's body, since a bullet does not know who fired it and one that started
    // inside could hit the shooter.
    muzzle.transform().SetLocalPosition({0, 1, 0.8f});
    shooter.SpawnBullets = &muzzle.transform();
    world.Frame();  // the shooter picks its bullet on its first frame
    shooter.Shoot();
    world.Frames(10);
    EXPECT_FALSE(world.enemy->activeSelf());
    EXPECT_TRUE(shooterBody.activeSelf());
    GameObject* ragdoll = world.engine.FindObjectByName("Enemy Ragdoll(Clone)");
    ASSERT_TRUE(ragdoll);
    const auto* thrown = ragdoll->transform().Find("Bone")->gameObject().GetComponent<engine::Rigidbody>();
    // The bullet flew the way the shooter faces, towards -z, so a throw taken from the bullet
    // would not match the rig's forward direction.
    EXPECT_LT(Vector3::Distance(thrown->velocity(), world.rig->transform().forward() * 10), 1e-3f);
}

TEST_F(BulletHitTest, WithoutTheFirstPersonRigAnEnemyHitOnlyEndsTheBullet) {
    // The same flight kills the enemy while the rig is active, so the difference in outcome comes
    // from this line.
    world.rig->gameObject().SetActive(false);
    Fly(world, {0, 1, 6}, {0, 0, 1});
    world.Frames(6);
    EXPECT_TRUE(world.enemy->activeSelf());
    EXPECT_FALSE(world.enemy->GetComponent<AIController>()->IsDead());
    EXPECT_TRUE(world.Bullets().empty());
}

TEST_F(BulletHitTest, WallsTakeRifleBulletsWithASoundAndPelletsSilently) {
    GameObject& wall = world.engine.CreateObject("Wall");
    wall.transform().SetPosition({-5, 1, 5});
    wall.AddComponent<engine::BoxCollider>().SetSize({0.3f, 3, 3});
    // The pellet goes first: once a rifle bullet had started the sound, the pellet's silence could
    // not be told.
    Fly(world, {-2, 1, 5}, {-1, 0, 0}, true);
    world.Frames(4);
    EXPECT_TRUE(world.Bullets().empty());
    EXPECT_FALSE(world.wallImpact->isPlaying());
    Fly(world, {-2, 1, 5}, {-1, 0, 0});
    world.Frames(4);
    EXPECT_TRUE(world.Bullets().empty());
    EXPECT_TRUE(world.wallImpact->isPlaying());
}

TEST_F(BulletHitTest, AfterTheLevelEndsBulletsVanishWithoutEffect) {
    // This flag alone separates the shot from one that kills an ordinary enemy; the bullet must
    // still be removed.
    world.hub->LevelCompleted = true;
    Fly(world, {0, 1, 6}, {0, 0, 1});
    world.Frames(6);
    EXPECT_TRUE(world.enemy->activeSelf());
    EXPECT_TRUE(world.Bullets().empty());
}

TEST_F(BulletHitTest, ABulletThatMeetsNothingGoesAfterSixGameSeconds) {
    // Fired straight up from a height of 20, so that nothing is in its way.
    Fly(world, {0, 20, 0}, {0, 1, 0});
    world.Frames(180);  // counted from the bullet's first frame
    EXPECT_EQ(world.Bullets().size(), 1u);
    // 180 frames of a thirtieth make six seconds, at which the bullet is still there; one more
    // frame takes it past the limit.
    world.Frame();
    EXPECT_TRUE(world.Bullets().empty());
}

class PickupTest : public ::testing::Test {
protected:
    // Weapons, pickup templates and the saved keys "CharacterGun" plus n share one index: entry n
    // of WeaponParticle must carry WeaponID n, or a pickup would equip a gun other than the one it
    // stands for.
    PickupTest() {
        world.StartLevel();
        for (int gun = 0; gun < 5; ++gun) {
            world.AddWeapon("Gun " + std::to_string(gun), 30, 10);
            GameObject& pickup = world.engine.CreateTemplateObject("Pickup " + std::to_string(gun));
            pickup.AddComponent<Gun>().WeaponID = gun;
            world.rig->WeaponParticle.emplace_back(&pickup);
        }
        GameObject& place = world.engine.CreateObject("Place");
        place.transform().SetPosition({0, 0, 3});
        // A single place, so there is no choice about where a pickup appears.
        world.rig->WeaponPos.emplace_back(&place.transform());
    }
    RigWorld world;
};

TEST_F(PickupTest, CandidatesAreTheUnlockedGunsOtherThanTheSelectedOne) {
    // Guns 0, 1 and 3 are unlocked and 1 is selected, which leaves 0 and 3 as candidates, in index
    // order.
    for (int gun : {0, 1, 3}) engine::Prefs::SetInt("CharacterGun" + std::to_string(gun), 1);
    engine::Prefs::SetInt("SelectedGunIndex", 1);
    world.rig->SpawnWeaponParticle();
    ASSERT_EQ(world.rig->ActiveWeaponParticle.size(), 2u);
    EXPECT_EQ(world.rig->ActiveWeaponParticle[0]->name(), "Pickup 0");
    EXPECT_EQ(world.rig->ActiveWeaponParticle[1]->name(), "Pickup 3");
    EXPECT_TRUE(world.rig->SpawnWeapon);
    // Only one of the two candidates is put into the scene; the test leaves open which.
    EXPECT_EQ(world.engine.FindObjectsOfType<Gun>().size(), 1u);
}

TEST_F(PickupTest, WithNoOtherGunUnlockedNoPickupAppears) {
    // Nothing is saved as unlocked here, so the list of candidates is empty and the call must end
    // without choosing from it.
    world.rig->SpawnWeaponParticle();
    EXPECT_TRUE(world.rig->ActiveWeaponParticle.empty());
    EXPECT_FALSE(world.rig->SpawnWeapon);
    EXPECT_TRUE(world.engine.FindObjectsOfType<Gun>().empty());
}

TEST_F(PickupTest, WalkingIntoAPickupEquipsItsGunAndSavesTheChoice) {
    world.Frame();
    GameObject& pickup = world.engine.CreateObject("Pickup");
    // The box is one unit deep around z = 1.5, so it begins at z = 1, and the one-unit step
    // further down takes the rig into it.
    pickup.transform().SetPosition({0, 1, 1.5f});
    auto& box = pickup.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 2, 1});
    // As a trigger the box reports the contact without blocking the rig's step.
    box.SetIsTrigger(true);
    pickup.AddComponent<Gun>().WeaponID = 3;
    world.Frame();
    world.rig->GetComponent<engine::CharacterController>()->Move({0, 0, 1});
    world.Frames(3);
    EXPECT_EQ(world.rig->GetWeapon.get(), world.rig->Weapons[3]->GetComponent<Weapon>());
    EXPECT_EQ(engine::Prefs::GetInt("SelectedGunIndex"), 3);
    EXPECT_TRUE(world.engine.FindObjectsOfType<Gun>().empty());
}

TEST(GrenadeAndTossTest, AGrenadeWaitsItsDelayInGameTime) {
    RigWorld world;
    world.StartLevel();
    Weapon& rifle = world.AddWeapon("Rifle", 30, 10);
    GameObject& grenade = world.engine.CreateTemplateObject("Grenade");
    grenade.AddComponent<engine::SphereCollider>();
    rifle.Templates.grenadeTemplate = &grenade.transform();
    GameObject& hand = world.engine.CreateObject("Hand", &rifle.transform());
    rifle.Spawnpoints.grenadeSpawnPoint = &hand.transform();
    world.Frames(9);
    // Makes sure slow motion is on, since the thirty frames below prove nothing about game time at
    // normal speed.
    ASSERT_FLOAT_EQ(world.timeScale(), 0.05f);
    rifle.Grenade();  // the key's way: no window of normal time
    world.Frames(30);
    EXPECT_FALSE(world.engine.FindObjectByName("Grenade(Clone)")) << "one real second is 0.05 game seconds";
    world.rig->Granade();  // through the rig: a second of normal time
    // Ten frames at normal speed are a third of a game second, enough for a delay that thirty slow
    // frames did not reach.
    world.Frames(10);
    EXPECT_TRUE(world.engine.FindObjectByName("Grenade(Clone)"));
}

TEST(GrenadeAndTossTest, ATossedGunKeepsItsRoundsAndLeavesTheRigUnarmed) {
    RigWorld world;
    world.StartLevel();
    Weapon& rifle = world.AddWeapon("Rifle", 30, 10);
    GameObject& thrown = world.engine.CreateTemplateObject("Thrown");
    thrown.AddComponent<engine::BoxCollider>();
    thrown.AddComponent<engine::Rigidbody>();
    thrown.AddComponent<GunHandler>();
    rifle.Gun = &thrown;
    world.Frame();
    // A count unlike the full 30, so the 7 on the tossed gun must come from this weapon.
    rifle.currentAmmo = 7;
    rifle.Throw();
    auto* tossed = world.engine.FindObjectOfType<GunHandler>();
    ASSERT_TRUE(tossed);
    EXPECT_EQ(tossed->Bullets, 7);
    EXPECT_TRUE(rifle.TakeDown);
    EXPECT_EQ(world.rig->GetWeapon.get(), nullptr);
    world.Frames(4);
    // Clears the time of the last shot, so a pause between shots cannot be why no round is used;
    // that leaves the missing weapon as the reason.
    rifle.LastFired = 0;
    world.rig->Fire();
    EXPECT_EQ(rifle.currentAmmo, 7) << "the fire button does nothing";

    GameObject& holder = world.engine.CreateObject("Holder");
    holder.transform().SetPosition(tossed->transform().position() + Vector3{0, 0, 3});
    // The tossed gun starts 3 units from the holder and travels there over several frames. It
    // vanishes once it is less than a unit away, so it must outlast the first frame and be gone
    // after thirty more.
    tossed->Pickup(holder.transform());
    world.Frame();
    EXPECT_TRUE(world.engine.FindObjectOfType<GunHandler>()) << "still a unit or more away";
    world.Frames(30);
    EXPECT_FALSE(world.engine.FindObjectOfType<GunHandler>());
}

TEST(DeathTest, TheSkinsRagdollFallsBackAndTheCameraWatchesFromAbove) {
    RigWorld world;
    world.StartLevel();
    world.AddWeapon("Rifle", 30, 10);
    world.AddWeapon("Pistol", 12, 5);
    auto& follow = world.camera->gameObject().AddComponent<FollowTarget>();
    // Starts disabled, so that finding it enabled later shows the death switched it on.
    follow.SetEnabled(false);
    for (int skin = 0; skin < 3; ++skin) {
        GameObject& body = world.engine.CreateTemplateObject("Ragdoll " + std::to_string(skin));
        auto& guns = body.AddComponent<Ragdoll>();
        for (int gun = 0; gun < 2; ++gun) {
            guns.Guns.emplace_back(&world.engine.CreateTemplateObject("Gun " + std::to_string(gun), &body.transform()));
        }
        GameObject& hips = world.engine.CreateTemplateObject("Hips", &body.transform());
        // None of the ragdoll's bodies has gravity, so their velocities show only the push.
        hips.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        GameObject& arm = world.engine.CreateTemplateObject("Arm", &hips.transform());
        arm.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        world.rig->Ragdoll.emplace_back(&body.transform());
    }
    // Skin 2 and gun 1 differ from the default 0, so the right ragdoll and the right gun on it
    // prove that the saved choices were used.
    engine::Prefs::SetInt("SelectedSkinIndex", 2);
    engine::Prefs::SetInt("SelectedGunIndex", 1);
    world.Frame();
    world.rig->transform().SetEulerAngles({0, 90, 0});  // facing +x
    world.rig->DeathAI({0, 0, 1});
    EXPECT_TRUE(world.hub->GameOver);
    GameObject* ragdoll = world.engine.FindObjectByName("Ragdoll 2(Clone)");
    ASSERT_TRUE(ragdoll);
    EXPECT_FALSE(world.rig->Weapons[1]->activeSelf());
    for (auto* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
        // Facing +x, the player falls back towards -x at 5 units a second. The push goes to the
        // bodies below the root, at both depths, while the root's own body stays still.
        const Vector3 expected = &body->gameObject() == ragdoll ? Vector3{} : Vector3{-5, 0, 0};
        EXPECT_LT(Vector3::Distance(body->velocity(), expected), 1e-4f) << body->gameObject().name();
    }
    // The ragdoll's guns and the camera are checked after a frame, not straight after the death
    // call.
    world.Frame();
    EXPECT_FALSE(ragdoll->transform().Find("Gun 0")->gameObject().activeSelf());
    EXPECT_TRUE(ragdoll->transform().Find("Gun 1")->gameObject().activeSelf());
    EXPECT_TRUE(follow.enabled());
    // The camera has to end 7.5 units straight above the ragdoll and look down at it.
    const Vector3 above = ragdoll->transform().position() + Vector3{0, 7.5f, 0};
    EXPECT_LT(Vector3::Distance(world.camera->transform().position(), above), 1e-3f);
    EXPECT_LT(Vector3::Angle(world.camera->transform().forward(), Vector3::down()), 0.1f);
}

// A rig with no ragdoll for the saved skin (none at all, or a damaged or older store's skin
// index) ignores the hit rather than dying without a body.
struct MissingRagdollCase {
    // The templates count gives valid skins from 0 up to one less than the count; in each case
    // savedSkin lies outside that range.
    const char* name;
    int templates;
    int savedSkin;
};

// Keeps failure messages to the case's name.
void PrintTo(const MissingRagdollCase& c, std::ostream* out) { *out << c.name; }

class MissingRagdollTest : public ::testing::TestWithParam<MissingRagdollCase> {};

TEST_P(MissingRagdollTest, TheRigIgnoresTheHit) {
    const MissingRagdollCase& c = GetParam();
    RigWorld world;
    world.StartLevel();
    for (int i = 0; i < c.templates; ++i) {
        world.rig->Ragdoll.emplace_back(&world.engine.CreateTemplateObject("Ragdoll " + std::to_string(i)).transform());
    }
    engine::Prefs::SetInt("SelectedSkinIndex", c.savedSkin);
    world.Frame();
    world.rig->DeathAI({0, 0, 1});
    EXPECT_FALSE(world.hub->GameOver);
    // Both flags matter: a rig marked dead in a game that goes on would leave the level without a
    // player or an end.
    EXPECT_FALSE(world.rig->IsDead());
    EXPECT_EQ(engine::Prefs::GetInt("SelectedSkinIndex"), c.savedSkin) << "nothing saved is lost";
}

// The cases are an index into an empty list, one past the end of a filled list, and a negative
// one, which would become huge if cast to an unsigned size without a check.
INSTANTIATE_TEST_SUITE_P(Death, MissingRagdollTest,
                         ::testing::Values(MissingRagdollCase{"NoTemplates", 0, 0},
                                           MissingRagdollCase{"SavedSkinBeyondTheTemplates", 2, 5},
                                           MissingRagdollCase{"NegativeSavedSkin", 2, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace weapons_testing
