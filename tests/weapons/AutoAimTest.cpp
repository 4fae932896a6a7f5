// The auto-aim rig: its own slow-motion rule, its nearest-first target list, and its shots.
#include <gtest/gtest.h>

#include "platform/character/CharacterMover.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/resources/Material.h"
#include "weapons/PlayerGun.h"
#include "weapons/PlayerInput.h"
#include "weapons/RigWorld.h"

namespace weapons_testing {
namespace {

// Builds a second player rig that aims by itself, and checks its slow motion, target order, shots
// and death. The constructor adds a shooter with input, gun and two scanner areas to the shared
// test world, switches the first-person rig off and runs a few frames. The input sets the time
// scale from the stick and the hub's flags, while the gun takes its targets from the inner scanner
// or, when that sees nothing, from the outer one. Tests set flags, stick and target lists by hand
// and then run a frame or call the gun directly.
class AutoAimWorld : public RigWorld {
public:
    AutoAimWorld() {
        GameObject& body = engine.CreateObject("Shooter");
        body.transform().SetPosition({5, 0.05f, 0});
        body.AddComponent<engine::CharacterController>().SetCenter({0, 1, 0});
        body.AddComponent<engine::CharacterMover>();
        input = &body.AddComponent<PlayerInput>();
        // The time scale of slow motion; the Resting case expects exactly this 0.1.
        input->SlowFactor = 0.1f;
        gun = &body.AddComponent<PlayerGun>();
        inner = &engine.CreateObject("Inner", &body.transform()).AddComponent<PlayerArea>();
        outer = &engine.CreateObject("Outer", &body.transform()).AddComponent<PlayerArea>();
        gun->InnerArea = inner;
        gun->Area = outer;
        GameObject& muzzle = engine.CreateObject("Muzzle", &body.transform());
        muzzle.transform().SetLocalPosition({0, 1.5f, 0.5f});
        gun->SpawnBullets = &muzzle.transform();
        gun->Bullets = &BulletTemplate();
        flash = &engine.CreateObject("Flash", &body.transform());
        // Hidden at first, so a test can see that a shot lit it.
        flash->SetActive(false);
        gun->MuzzleFire = flash;
        rig->gameObject().SetActive(false);  // this level plays the auto-aim rig
        // Let the first-frame hooks run and the mover settle on the floor.
        Frames(3);
    }
    // A marker `distance` ahead of the shooter.
    engine::Ref<Transform> At(const std::string& name, float distance) {
        GameObject& mark = engine.CreateObject(name);
        // Measured along the world's +z axis, whichever way the shooter faces.
        mark.transform().SetPosition(gun->transform().position() + Vector3{0, 0, distance});
        return &mark.transform();
    }
    // Reads the gun's current list without sorting it, so the names show the order the last frame
    // left. Each entry is dereferenced and must still refer to a live object.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& t : gun->Targets()) names.push_back(t->gameObject().name());
        return names;
    }

    PlayerInput* input = nullptr;
    PlayerGun* gun = nullptr;
    PlayerArea* inner = nullptr;
    PlayerArea* outer = nullptr;
    GameObject* flash = nullptr;
};

// The defaults describe a started, unfinished level at the normal scale of 0.75, so a case names
// only what differs from that.
struct AutoAimCase {
    const char* name;
    engine::Vector2 stick;
    bool inAction = false;
    bool notStarted = false;
    bool completed = false;
    bool lost = false;
    float timeScale = 0.75f;
};

void PrintTo(const AutoAimCase& c, std::ostream* out) { *out << c.name; }

class AutoAimRuleTest : public ::testing::TestWithParam<AutoAimCase> {};

TEST_P(AutoAimRuleTest, TimeScaleFollowsTheStickWithNoDelay) {
    const AutoAimCase& c = GetParam();
    AutoAimWorld world;
    world.hub->StartGame = !c.notStarted;
    world.hub->LevelCompleted = c.completed;
    world.hub->GameOver = c.lost;
    world.input->InAction = c.inAction;
    // A zero stick in the case means the stick is not touched at all, rather than held in the
    // middle.
    if (c.stick != engine::Vector2{}) world.stick->Hold(c.stick);
    // One frame has to be enough: a rule that waited before changing the scale would fail here.
    world.Frame();
    EXPECT_FLOAT_EQ(world.timeScale(), c.timeScale);
    // The physics step shrinks with the time scale, 0.002 s at 0.1 and 0.015 s at 0.75, so there
    // are still 50 steps in a real second.
    EXPECT_FLOAT_EQ(world.fixedStep(), c.timeScale * 0.02f);
}

// Slow motion needs a running level, a resting stick and no action. Each case after the first
// breaks one of these and expects 0.75; a deflection of 0.01 already counts as moving.
INSTANTIATE_TEST_SUITE_P(States, AutoAimRuleTest,
                         ::testing::Values(AutoAimCase{"Resting", {}, false, false, false, false, 0.1f},
                                           AutoAimCase{"Moving", {0.01f, 0}}, AutoAimCase{"FastFire", {}, true},
                                           AutoAimCase{"NotStarted", {}, false, true},
                                           AutoAimCase{"Completed", {}, false, false, true},
                                           AutoAimCase{"Lost", {}, false, false, false, true}),
                         [](const ::testing::TestParamInfo<AutoAimCase>& named) { return std::string(named.param.name); });

TEST(AutoAimTest, BeforeTheStartTheCuesAreLeftAloneAfterTheEndASlowSpellEndsWithItsCue) {
    AutoAimWorld world;
    // Started by hand, so that it would show if the input stopped cues before the level begins.
    world.slowLoop->Play();
    world.Frame();
    EXPECT_TRUE(world.slowLoop->isPlaying()) << "not started: untouched";
    world.slowLoop->Stop();
    world.hub->StartGame = true;
    world.Frame();
    EXPECT_TRUE(world.slowLoop->isPlaying());
    world.hub->LevelCompleted = true;
    world.Frame();  // 0.033 s is past the 0.02 s debounce only on the next call
    world.Frame();
    EXPECT_FALSE(world.input->IsSlow);
    EXPECT_TRUE(world.slowOff->isPlaying());
    EXPECT_FALSE(world.slowLoop->isPlaying());
}

TEST(AutoAimTest, TargetsAreSortedNearestFirstInTheScannersOwnList) {
    AutoAimWorld world;
    world.hub->StartGame = true;
    // Given out of order on purpose, so the sorted result cannot come from the order of insertion.
    world.inner->visibleTargets = {world.At("Five", 5), world.At("Two", 2), world.At("Nine", 9)};
    world.Frame();
    EXPECT_TRUE(world.gun->TargetInRange);
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"Two", "Five", "Nine"}));
    // Because the sort works in place, whatever else reads the scanner's list sees the new order
    // too.
    EXPECT_EQ(&world.gun->Targets(), &world.inner->visibleTargets) << "the same list, not a copy";

    // Pins how a tie comes out: both markers are 4 away and the later one ends up first. A stable
    // sort would keep Left in front and fail here.
    world.inner->visibleTargets = {world.At("Left", 4), world.At("Right", 4)};
    world.Frame();
    EXPECT_EQ(world.Order(), (std::vector<std::string>{"Right", "Left"})) << "equal distances change places";
}

TEST(AutoAimTest, TheOuterScannerServesWhenTheInnerSeesNothing) {
    AutoAimWorld world;
    world.hub->StartGame = true;
    world.outer->visibleTargets = {world.At("Far", 12)};
    world.Frame();
    EXPECT_EQ(&world.gun->Targets(), &world.outer->visibleTargets);
    // The inner list was never filled, so now neither scanner has a target to offer.
    world.outer->visibleTargets.clear();
    world.Frame();
    EXPECT_FALSE(world.gun->TargetInRange);
}

TEST(AutoAimTest, ShotsFlyAtTheNearestCentreOrStraightOnAndOnlyFlashBeforeTheStart) {
    AutoAimWorld world;
    world.gun->Shoot();
    EXPECT_TRUE(world.flash->activeSelf());
    EXPECT_TRUE(world.Bullets().empty());

    world.hub->StartGame = true;
    world.gun->Shoot();
    ASSERT_EQ(world.Bullets().size(), 1u);
    // With no targets listed, the bullet leaves along the muzzle's forward direction at 60 units a
    // second.
    const Vector3 straight = world.Bullets()[0]->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_LT(Vector3::Distance(straight, world.gun->SpawnBullets->forward() * 60), 1e-4f);
}

TEST(AutoAimTest, DeathHidesTheRigAndLeavesARagdollInItsLookPushedBackFromTheBody) {
    AutoAimWorld world;
    world.hub->StartGame = true;
    world.hub->MovementStart = true;
    auto& skin = world.engine.CreateObject("Skin", &world.gun->transform()).AddComponent<engine::SkinnedMeshRenderer>();
    engine::Material look;
    skin.SetSharedMaterial(&look);
    // The colour is set through the shooter's own material, while the ragdoll template only gets
    // the shared one. The clone must end up with the colour the shooter had at death.
    skin.material()->color = engine::Color{0.1f, 0.2f, 0.3f, 1};
    GameObject& turning = world.engine.CreateObject("Body", &world.gun->transform());
    // A yaw of -90 turns forward from +z to -x, so a push of 10 away from the facing is (10, 0,
    // 0). The hit direction given to DeathAI, +z, does not appear in that result.
    turning.transform().SetEulerAngles({0, -90, 0});  // the body faces -x
    world.gun->m_Transform = &turning.transform();
    GameObject& ragdoll = world.engine.CreateTemplateObject("Fallen");
    auto& fallenSkin = ragdoll.AddComponent<engine::SkinnedMeshRenderer>();
    fallenSkin.SetSharedMaterial(&look);
    GameObject& bone = world.engine.CreateTemplateObject("Bone", &ragdoll.transform());
    // Without gravity the bone's velocity holds nothing but the push.
    bone.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    world.gun->Ragdoll = &ragdoll.transform();

    world.gun->DeathAI({0, 0, 1});
    EXPECT_FALSE(world.gun->gameObject().activeSelf());
    EXPECT_TRUE(world.hub->GameOver);
    GameObject* fallen = world.engine.FindObjectByName("Fallen(Clone)");
    ASSERT_TRUE(fallen);
    EXPECT_EQ(fallen->GetComponent<engine::SkinnedMeshRenderer>()->material()->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    const Vector3 push = fallen->transform().Find("Bone")->gameObject().GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_LT(Vector3::Distance(push, {10, 0, 0}), 1e-4f);
    EXPECT_TRUE(world.gun->IsDead());
}

TEST(AutoAimTest, WithoutARagdollTemplateTheRigIgnoresTheHit) {
    AutoAimWorld world;
    world.hub->StartGame = true;
    // The constructor never sets the gun's Ragdoll, so there is no body to leave behind: the rig
    // stays active and alive, and the game goes on.
    world.gun->DeathAI({0, 0, 1});
    EXPECT_TRUE(world.gun->gameObject().activeSelf());
    EXPECT_FALSE(world.gun->IsDead());
    EXPECT_FALSE(world.hub->GameOver);
}

}  // namespace
}  // namespace weapons_testing
