// The enemy soldier: patrol, lock-on, approach, fire cadence, hits, death and the level's end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyWorld.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace {

using namespace ai_testing;

// Builds a fresh EnemyWorld in each test, places a soldier in it, steps engine frames and then
// reads the outcome from the soldier's public fields, its transform, the hub flags and the objects
// left in the scene. Positions are compared with the height dropped, so only movement over the
// floor counts. Patrol points go in before the soldier's first frame, and most behaviour waits for
// the hub's start flag. Shots are not reported by the soldier: they are inferred from CanShoot
// turning false between two frames.
float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// Game times of the shots fired while the world runs `realSeconds` at `scale`.
std::vector<double> ShotTimes(EnemyWorld& world, AIController& enemy, double realSeconds, float scale) {
    std::vector<double> times;
    // The span is measured in unscaled time, so the game time covered is realSeconds times scale:
    // 60 seconds at 0.05 cover 3 game seconds.
    const double end = world.engine.clock().unscaledTimeExact() + realSeconds;
    // Starting from the current value keeps a hold already in progress from being counted as a new
    // shot.
    bool ready = enemy.CanShoot;
    while (world.engine.clock().unscaledTimeExact() < end) {
        // Set before every step, so each frame runs at the wanted scale whatever the previous
        // frame left behind.
        world.engine.clock().SetTimeScale(scale);
        world.engine.Step();
        // Only the change from ready to not ready counts, which gives one entry per shot however
        // many frames the hold lasts. The time is that of the frame, so it is exact to one frame
        // only.
        if (ready && !enemy.CanShoot) times.push_back(world.engine.clock().time());
        ready = enemy.CanShoot;
    }
    return times;
}

TEST(EnemyStateTest, WaitsUntilTheLevelStartsThenPatrolsTowardItsPoint) {
    EnemyWorld world;
    world.Point({10, 0, -15});
    AIController& enemy = world.Enemy("Enemy", {10, 0, 0});  // facing away from the player's side
    // Looking along +z puts the player, who stands at the origin, 90 degrees to the side and so
    // outside the 45 degrees on either side of the heading.
    enemy.transform().SetRotation(engine::Quaternion::identity());
    world.Frames(30);
    EXPECT_EQ(Flat(enemy.transform().position(), {10, 0, 0}), 0.0f) << "waiting";
    world.Start();
    world.Frames(60);
    EXPECT_FALSE(enemy.TargetLocked);
    // The point is 15 units away at the start, so less than 12 means that over 3 units were walked
    // in 60 frames.
    EXPECT_LT(Flat(enemy.transform().position(), {10, 0, -15}), 12.0f) << "walks its patrol";
    // The walk goes toward world -z, so a positive z shows that MoveDirection is not in world
    // axes: forward counts as +z.
    EXPECT_GT(enemy.GetComponent<AIInput>()->MoveDirection.z, 0.0f);
}

TEST(EnemyStateTest, SeeingThePlayerLocksItForGoodApproachesAndStopsAtItsRange) {
    EnemyWorld world;
    world.Point({0, 0, 8});  // on its way toward the player
    AIController& enemy = world.Enemy("Enemy", {0, 0, 15});
    world.Start();
    world.RealSeconds(0.5);
    ASSERT_TRUE(enemy.TargetLocked);
    EXPECT_EQ(enemy.Target.get(), &world.player->transform());
    world.RealSeconds(8);
    // AttackDistance is 5 in this world, so the soldier must have come from 15 units to 5.5 or
    // less; the lower bound below catches one that runs on into the player.
    EXPECT_LE(enemy.Distance, enemy.AttackDistance + 0.5f) << "approached";
    EXPECT_GT(enemy.Distance, 3.0f) << "stopped at its range";

    // From about {0, 0, 5} this is some 32 units away, well past the view radius of 20, so the
    // lock has to hold without sight.
    world.player->transform().SetPosition({-20, 0, -20});  // out of sight, far away
    world.RealSeconds(1);
    EXPECT_TRUE(enemy.TargetLocked);
    EXPECT_GT(enemy.GetComponent<AIInput>()->MoveDirection.z, 0.0f) << "keeps chasing";
}

TEST(EnemyStateTest, APresetLockChasesFromTheFirstFrameWithoutSeeingAnyone) {
    EnemyWorld world;
    // The patrol point is the soldier's own position, so any movement must come from the chase.
    world.Point({0, 0, 20});
    AIController& enemy = world.Enemy("Enemy", {0, 0, 20});
    enemy.transform().SetRotation(engine::Quaternion::identity());  // looking away
    enemy.TargetLocked = true;
    world.Start();
    // A single frame is enough because the preset lock picks up its target without waiting for a
    // scan.
    world.Frames(1);
    EXPECT_EQ(enemy.Target.get(), &world.player->transform());
    world.RealSeconds(2);
    EXPECT_LT(enemy.transform().position().z, 19.0f);
}

TEST(EnemyStateTest, AtTheLevelsEndItStopsWhereItIsOnTheFinishedLayer) {
    EnemyWorld world;
    world.Point({0, 0, 20});
    AIController& enemy = world.Enemy("Enemy", {0, 0, 15});
    // Set before StartGame, to show that the finished layer does not depend on the level having
    // started.
    world.hub->GameOver = true;
    world.Frames(1);
    EXPECT_EQ(enemy.gameObject().layer(), AIController::kFinishedLayer) << "even before the start";
    world.Start();
    world.RealSeconds(2);
    EXPECT_EQ(enemy.GetComponent<AIInput>()->MoveDirection, Vector3::zero());
    // The player is 15 units ahead and the patrol point 5 units behind, so either would have drawn
    // a soldier that was still active.
    EXPECT_EQ(Flat(enemy.transform().position(), {0, 0, 15}), 0.0f);
    EXPECT_TRUE(enemy.CanShoot) << "never fired";
}

TEST(EnemyFireTest, ShotsFollowGameTimeAndSlowTwentyFoldWhileTheFlashKeepsRealTime) {
    EnemyWorld world;
    world.Point({0, 0, 4});
    AIController& enemy = world.Enemy("Enemy", {0, 0, 4});  // already in range
    enemy.TargetLocked = true;
    world.Start();
    // Both runs cover 3 game seconds: 3 real seconds at full speed here, and 60 at 0.05 further
    // down. Equal counts therefore mean that the cadence follows game time.
    const std::vector<double> normal = ShotTimes(world, enemy, 3, 1);
    // Guards the loop below, which would pass without checking anything if fewer than two shots
    // were recorded.
    ASSERT_GE(normal.size(), 6u);
    for (size_t i = 1; i < normal.size(); ++i) {
        const double gap = normal[i] - normal[i - 1];
        EXPECT_GE(gap, enemy.HoldTime) << "the hold after a shot";
        // The upper bound allows two ShootHoldTime waits after the hold, plus a little slack
        // because shot times fall on whole frames.
        EXPECT_LE(gap, enemy.HoldTime + 2 * enemy.ShootHoldTime + 0.07) << "the next check after the hold";
    }
    const std::vector<double> slowed = ShotTimes(world, enemy, 60, 0.05f);
    EXPECT_NEAR(double(slowed.size()), double(normal.size()), 1.0) << "twenty times the real time, as many shots";

    // The flash of a shot in slow motion lasts a quarter second of real time.
    while (!enemy.CanShoot) world.engine.Step();
    while (enemy.CanShoot) world.engine.Step();
    // The two loops above let the current hold run out and then stop on the very frame of the next
    // shot, so the flash has only just been lit. The time scale is still 0.05 from the last run.
    EXPECT_TRUE(enemy.MuzzleFire->activeSelf());
    // At this scale 0.3 real seconds are only 0.015 game seconds, so a flash timed by the game
    // clock would still be showing.
    world.RealSeconds(0.3);
    EXPECT_FALSE(enemy.MuzzleFire->activeSelf());
}

TEST(EnemyFireTest, TurningKeepsFullSpeedInSlowMotion) {
    EnemyWorld world;
    world.Point({0, 0, 4});
    AIController& enemy = world.Enemy("Enemy", {0, 0, 4});
    enemy.transform().SetRotation(engine::Quaternion::identity());  // back to the player
    enemy.TargetLocked = true;
    world.Start();
    world.engine.clock().SetTimeScale(0.05f);
    // One real second is 0.05 game seconds here, so a half turn finished to within a degree is
    // possible only if turning ignores the time scale.
    world.RealSeconds(1);
    const Vector3 toPlayer = (world.player->transform().position() - enemy.transform().position()).normalized();
    EXPECT_LT(Vector3::Angle(enemy.transform().forward(), toPlayer), 1.0f);
}

// A destination the agent finds no path to leaves the enemy standing where it is. It turns to
// face the destination at real-time speed and then holds that heading, without drifting; one
// straight above or below gives no heading, and it keeps its own.
struct UnreachableCase {
    const char* name;
    bool chasing;        // the destination is the locked player, else the only patrol point
    Vector3 destination;
    // Counted from +z toward +x: 0 looks along +z, 90 along +x, and 180 along -z, the heading each
    // enemy starts with.
    float expectedYaw;   // degrees
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const UnreachableCase& c, std::ostream* out) { *out << c.name; }

class EnemyUnreachableDestinationTest : public ::testing::TestWithParam<UnreachableCase> {};

TEST_P(EnemyUnreachableDestinationTest, StandsFacingItWithoutSpinning) {
    const UnreachableCase& c = GetParam();
    EnemyWorld world;
    const Vector3 start{0, 0, 15};
    // When chasing, the patrol point is put on the soldier itself so that only the locked player
    // can give it a heading.
    world.Point(c.chasing ? start : c.destination);
    // A patrolling enemy must not see the player: behind it, and off its heading once it has turned.
    world.player->transform().SetPosition(c.chasing ? c.destination : Vector3{0, 0, 28});
    AIController& enemy = world.Enemy("Enemy", start);  // facing -z: yaw 180
    enemy.TargetLocked = c.chasing;
    world.Start();
    // Long enough to finish the turn; the rotation read after it is the reference for the frames
    // that follow.
    world.RealSeconds(1.5);
    EXPECT_LT(Flat(enemy.transform().position(), start), 1e-3f) << "stays where it is";
    EXPECT_EQ(enemy.GetComponent<AIInput>()->MoveDirection, Vector3::zero());
    EXPECT_NEAR(enemy.transform().eulerAngles().y, c.expectedYaw, 0.5f);
    const engine::Quaternion settled = enemy.transform().rotation();
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        // Each frame is compared with the settled rotation and not with the frame before, so a
        // slow drift adds up and is caught too.
        ASSERT_LT(engine::Quaternion::Angle(enemy.transform().rotation(), settled), 0.05f) << "frame " << frame;
    }
}

// The floor is 60 units wide around the origin and ends at 30, so a coordinate of 80 lies off the
// mesh. From {0, 0, 15}, the point {80, 0, 15} is straight along +x, hence 90, and {0, 0, 80}
// along +z, hence 0. The two points above have no horizontal offset, so the starting 180 stays.
INSTANTIATE_TEST_SUITE_P(
    OffTheMesh, EnemyUnreachableDestinationTest,
    ::testing::Values(UnreachableCase{"PatrolPointBeyondTheFloor", false, {80, 0, 15}, 90},
                      UnreachableCase{"LockedPlayerBeyondTheFloor", true, {0, 0, 80}, 0},
                      UnreachableCase{"PatrolPointStraightAbove", false, {0, 12, 15}, 180},
                      UnreachableCase{"LockedPlayerStraightAbove", true, {0, 12, 15}, 180}),
    [](const auto& param) { return std::string(param.param.name); });

// The option is an index into BulletOptions, which EnemyWorld fills with the heavy bullet at 0 and
// the light one at 1.
struct BulletCase {
    const char* name;
    int levelNo;
    int option;
};

void PrintTo(const BulletCase& c, std::ostream* out) { *out << c.name; }

class EnemyBulletChoiceTest : public ::testing::TestWithParam<BulletCase> {};

TEST_P(EnemyBulletChoiceTest, LightBulletsBelowLevelSixHeavyFromIt) {
    EnemyWorld world;
    world.Frames(1);  // the hub has chosen its level
    // Written after the hub's first frame, which would otherwise replace it, and before the enemy
    // exists, so the enemy's first frame already sees this level.
    world.hub->LevelNo = GetParam().levelNo;
    world.Point({0, 0, 4});
    AIController& enemy = world.Enemy("Enemy", {0, 0, 4});
    world.Frames(1);
    EXPECT_EQ(enemy.Bullets.get(), enemy.BulletOptions[size_t(GetParam().option)].get());
}

// Levels 5 and 6 sit on either side of the switch; 1 and 20 show that the choice holds further
// away from it.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyBulletChoiceTest,
                         ::testing::Values(BulletCase{"Level1", 1, 1}, BulletCase{"Level5", 5, 1},
                                           BulletCase{"Level6", 6, 0}, BulletCase{"Level20", 20, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(EnemyHitTest, ABossSurvivesAllButItsLastHitAndItsBarSlidesFiveFrames) {
    EnemyWorld world;
    world.Point({0, 0, 30});
    AIController& boss = world.Enemy("Boss", {0, 0, 30});
    boss.IsBoss = true;
    auto& bar = world.engine.CreateObject("Bar").AddComponent<engine::Slider>();
    boss.UISlider = &bar;
    world.Start();
    world.Frames(1);
    // Read after the first frame, by which time the boss has its health and the bar its maximum;
    // the rest of the test works for whichever value in the range it got.
    const float health = boss.Health;
    ASSERT_GE(health, 4.0f);
    ASSERT_LE(health, 9.0f);
    EXPECT_EQ(bar.maxValue(), health);

    boss.HitAI({0, 0, 1});
    std::vector<float> shown;
    for (int frame = 0; frame < 7; ++frame) {
        world.Frames(1);
        shown.push_back(bar.value());
    }
    // The first four frames must still be above the new value and the fifth must reach it; the two
    // frames after that show that the bar does not slide past.
    for (int frame = 0; frame < 4; ++frame) EXPECT_GT(shown[size_t(frame)], health - 1 + 0.01f) << frame;
    EXPECT_NEAR(shown[4], health - 1, 1e-4);
    EXPECT_EQ(shown[6], shown[4]) << "stops on the whole value";

    // One hit has already landed, so this brings the total to health minus one. With a health of 6
    // it adds hits 2 to 5 and leaves 1.
    for (int hit = 2; hit < int(health); ++hit) boss.HitAI({0, 0, 1});
    EXPECT_FALSE(boss.IsDead());
    EXPECT_EQ(boss.Health, 1.0f);
    EXPECT_FALSE(world.hub->TaskCompleted);
    boss.HitAI({0, 0, 1});
    EXPECT_TRUE(boss.IsDead());
    EXPECT_TRUE(world.hub->TaskCompleted) << "a boss completes the objective";
}

TEST(EnemyHitTest, DeathThrowsEveryBodyBelowTheRagdollRootAndLeavesTheDrop) {
    EnemyWorld world;
    AIController& enemy = world.Enemy("Enemy", {3, 0, 8});
    GameObject& model = world.engine.CreateObject("Model", &enemy.transform());
    model.transform().SetLocalPosition({0, 0.5f, 0});
    // The model is raised by half a unit, so a ragdoll placed at the soldier's own position would
    // be told apart from one placed at the model's.
    enemy.m_Model = &model.transform();
    Transform& root = *enemy.Ragdoll;
    root.gameObject().AddComponent<engine::Rigidbody>();
    GameObject& hips = world.engine.CreateTemplateObject("Hips", &root);
    hips.AddComponent<engine::Rigidbody>();
    // A gap in the chain of bodies: the hand is reached only if the search goes on through a child
    // that has none.
    GameObject& joint = world.engine.CreateTemplateObject("Joint", &hips.transform());  // no body
    GameObject& hand = world.engine.CreateTemplateObject("Hand", &joint.transform());
    hand.AddComponent<engine::Rigidbody>();
    enemy.Prize = &world.engine.CreateTemplateObject("Coin");
    // Makes this ordinary soldier's death complete the objective, which the hub flag below
    // confirms.
    enemy.SpecialAgent = true;
    world.Frames(1);

    enemy.Die({1, 0, 0});
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_TRUE(world.hub->TaskCompleted);
    GameObject* made = world.engine.FindObjectByName("Enemy Ragdoll(Clone)");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), model.transform().position()) << "placed as the model stood";
    EXPECT_NEAR(made->transform().position().y - enemy.transform().position().y, 0.5f, 1e-5);
    // The root body gets no push; only the bodies beneath it are thrown, at ten times the
    // direction passed to Die.
    EXPECT_EQ(made->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero());
    auto bodies = made->GetComponentsInChildren<engine::Rigidbody>();
    // Root, hips and hand, in that order, so index 0 is the body left at rest.
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1]->velocity(), Vector3(10, 0, 0));
    EXPECT_EQ(bodies[2]->velocity(), Vector3(10, 0, 0));
    ASSERT_NE(world.engine.FindObjectByName("Coin(Clone)"), nullptr);
    EXPECT_EQ(world.engine.FindObjectByName("Coin(Clone)")->transform().position(), enemy.transform().position());

    enemy.Die({1, 0, 0});  // a second bullet
    // A second ragdoll would make it 6. The bodies on the templates are not part of the count.
    EXPECT_EQ(world.engine.FindObjectsOfType<engine::Rigidbody>().size(), 3u) << "one ragdoll only";
}

TEST(EnemyHitTest, WithoutARagdollTemplateDeathDoesNothing) {
    EnemyWorld world;
    AIController& enemy = world.Enemy("Enemy", {0, 0, 8});
    // Die needs the template: without it the soldier stays active and alive, and even a special
    // agent leaves the objective open.
    enemy.Ragdoll = {};
    enemy.SpecialAgent = true;
    world.Frames(1);
    enemy.Die({0, 0, 1});
    enemy.HitAI({0, 0, 1});
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    EXPECT_FALSE(world.hub->TaskCompleted);
}

TEST(EnemyHitTest, DeathAndHitsAreReachableByName) {
    EnemyWorld world;
    AIController& enemy = world.Enemy("Enemy", {0, 0, 8});
    enemy.Health = 2;
    world.Frames(1);
    // The outer array holds one entry per parameter, and the inner one the three components of the
    // direction.
    const nlohmann::json ahead = nlohmann::json::array({nlohmann::json::array({0, 0, 1})});
    // Looked up by text at run time, so the compiler does not notice if the method is registered
    // under another name.
    enemy.type().FindInvocation("HitAI")->call(enemy, ahead);
    EXPECT_EQ(enemy.Health, 1.0f);
    enemy.type().FindInvocation("Die")->call(enemy, ahead);
    EXPECT_TRUE(enemy.IsDead());
}

}  // namespace
