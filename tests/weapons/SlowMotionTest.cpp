// The first-person rig's time-scale rule: when the world slows, when it runs, and the cues.
#include <gtest/gtest.h>

#include "level/CCTV.h"
#include "weapons/RigWorld.h"
#include "weapons/SlowMotion.h"

namespace weapons_testing {
namespace {

// A thirtieth of a second, so 9 frames make 0.3 s and 30 make one second.
constexpr double kFrame = engine::Clock::kHeadlessFrameSeconds;

// The defaults describe a level in play with the player at rest, but expect normal time. A row
// therefore names the one thing that differs, and only the resting row has to give another time
// scale.
struct RuleCase {
    const char* name;
    engine::Vector2 stick;
    bool airborne = false;
    bool notStarted = false;
    bool noMoveYet = false;
    bool noEnemy = false;
    bool completed = false;
    bool lost = false;
    bool fastAction = false;
    float timeScale = 1;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class SlowMotionRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Three tenths of a second in each state, well past the quarter-second rest.
TEST_P(SlowMotionRuleTest, TimeScaleAndFixedStepFollowTheState) {
    const RuleCase& c = GetParam();
    RigWorld world;
    world.StartLevel();
    // StartLevel has set both flags; the row may now take one back. The order matters, as the
    // other way round StartLevel would overwrite the row.
    world.hub->StartGame = !c.notStarted;
    world.hub->MovementStart = !c.noMoveYet;
    world.hub->LevelCompleted = c.completed;
    world.hub->GameOver = c.lost;
    world.enemy->SetActive(!c.noEnemy);
    // Lifts the player half a metre off the floor, so the controller no longer counts as standing.
    if (c.airborne) world.rig->GetComponent<engine::CharacterController>()->Move({0, 0.5f, 0});
    // Set directly instead of by a shot, so no weapon is needed and nothing but the flag is under
    // test.
    world.rig->InAction = c.fastAction;
    if (c.stick != engine::Vector2{}) world.stick->Hold(c.stick);
    world.Frames(9);
    EXPECT_FLOAT_EQ(world.timeScale(), c.timeScale);
    // The physics step shrinks with the time scale, 0.05 * 0.02 = 0.001, so the number of physics
    // steps in a real second stays the same and slow movement remains smooth.
    EXPECT_FLOAT_EQ(world.fixedStep(), c.timeScale * 0.02f);
}

// The values are positional, in the order of the fields, which is why a late flag needs the false
// values before it. The stick offset of 0.001 shows that there is no dead zone: the slightest
// input counts as moving.
INSTANTIATE_TEST_SUITE_P(
    States, SlowMotionRuleTest,
    ::testing::Values(RuleCase{"RestingInPlay", {}, false, false, false, false, false, false, false, 0.05f},
                      RuleCase{"TinyStickOffset", {0, 0.001f}}, RuleCase{"SidewaysStick", {-0.5f, 0}},
                      RuleCase{"Airborne", {}, true}, RuleCase{"NotStarted", {}, false, true},
                      RuleCase{"NotMovedYet", {}, false, false, true},
                      RuleCase{"NoEnemyLeft", {}, false, false, false, true},
                      RuleCase{"Completed", {}, false, false, false, false, true},
                      RuleCase{"Lost", {}, false, false, false, false, false, true},
                      RuleCase{"FastActionWindow", {}, false, false, false, false, false, false, true}),
    [](const ::testing::TestParamInfo<RuleCase>& named) { return std::string(named.param.name); });

class SlowMotionTest : public ::testing::Test {
protected:
    SlowMotionTest() { world.StartLevel(); }
    // Nine frames, 0.3 s of rest, pass the quarter second; the tests that call this start from
    // slow motion already running.
    void SlowDown() {
        world.Frames(9);
        ASSERT_FLOAT_EQ(world.timeScale(), 0.05f);
    }
    RigWorld world;
};

TEST_F(SlowMotionTest, AQuarterSecondOfRestIsNotYetEnough) {
    // A single frame of 0.25, which a float holds exactly, lands right on the limit. The
    // comparison is strict, so time still runs normally, and one more frame, 0.283 s in all, tips
    // it over.
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(world.rig->YTime, 0.25f);
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(world.fixedStep(), 0.001f);
    EXPECT_TRUE(world.slowOn->isPlaying());
    EXPECT_TRUE(world.slowLoop->isPlaying());
    EXPECT_TRUE(world.warp->activeSelf());
}

TEST_F(SlowMotionTest, MovingResetsTheRestAndRunsNormalTimeOnTheSameFrame) {
    SlowDown();
    world.stick->Hold({0.2f, 0});
    world.Frame();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_FLOAT_EQ(world.fixedStep(), 0.02f);
    // The rest counter must return to zero, not just stop; otherwise the seven frames below would
    // add to the old rest and slow the world at once.
    EXPECT_EQ(world.rig->YTime, 0);
    world.stick->Release();
    world.Frames(7);  // 0.233 s of rest
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
}

// The slow-off cue, the end of the loop and of the warp wait until normal time has been asked
// for during more than a tenth of a second.
TEST_F(SlowMotionTest, TheSlowOffCueWaitsForMoreThanATenthOfNormalTime) {
    SlowDown();
    world.stick->Hold({0, 1});
    // The limit is compared with the time counted before the current frame: the second frame sees
    // 0.1 and waits, the third sees 0.133 and lets the cue sound.
    world.Frame(0.1);  // the first call only counts
    EXPECT_FLOAT_EQ(world.rig->Slowtime, 0.1f);
    world.Frame(kFrame);  // exactly 0.1 is not more than a tenth
    EXPECT_TRUE(world.rig->IsSlow);
    EXPECT_FALSE(world.slowOff->isPlaying());
    EXPECT_TRUE(world.warp->activeSelf());
    world.Frame(kFrame);
    EXPECT_FALSE(world.rig->IsSlow);
    EXPECT_TRUE(world.slowOff->isPlaying());
    EXPECT_FALSE(world.slowLoop->isPlaying());
    EXPECT_FALSE(world.warp->activeSelf());
}

TEST_F(SlowMotionTest, AShotInSlowMotionRunsTimeForItsWindowWithoutCues) {
    world.AddWeapon("Rifle", 30, 10);
    // One frame lets the rig take up the weapon just added; the shot below needs it in hand.
    world.Frame();
    SlowDown();
    // The clip lasts half a second and may still be sounding from SlowDown. Stopped here, it can
    // play at the end only if it was started anew.
    world.slowOn->Stop();
    world.rig->Fire();
    EXPECT_TRUE(world.rig->InAction);
    world.Frame();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    // The window closes during the very frame that ran at normal speed. That is 0.033 s, less than
    // the tenth the slow-off cue waits for, so slow motion never counts as ended and neither cue
    // sounds.
    EXPECT_FALSE(world.rig->InAction);
    world.Frame();
    EXPECT_FLOAT_EQ(world.timeScale(), 0.05f) << "no new quarter-second wait";
    EXPECT_FALSE(world.slowOff->isPlaying());
    EXPECT_FALSE(world.slowOn->isPlaying());
}

TEST_F(SlowMotionTest, AGrenadeGivesASecondOfNormalTimeWithBothCues) {
    world.AddWeapon("Rifle", 30, 10);
    world.Frame();
    SlowDown();
    world.slowOn->Stop();
    world.rig->Granade();
    // Five frames pass the tenth of a second, so unlike after a shot slow motion is really over
    // and its cue has been played.
    world.Frames(5);  // 0.167 s
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_TRUE(world.slowOff->isPlaying());
    EXPECT_FALSE(world.rig->IsSlow);
    world.Frames(25);  // one second since the throw: the window ends after this frame's rule
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    world.Frame();
    EXPECT_FLOAT_EQ(world.timeScale(), 0.05f);
    // The rig had left slow motion, so coming back is a new entry and sounds the slow-on cue
    // again.
    EXPECT_TRUE(world.slowOn->isPlaying());
}

TEST_F(SlowMotionTest, BeforeTheStartAndAfterTheEndTimeIsNormalAndEveryCueStops) {
    // The first pass is a level not yet started, the second one that was started and completed.
    for (const bool started : {false, true}) {
        world.hub->StartGame = started;
        world.hub->LevelCompleted = started;
        world.slowLoop->Play();
        world.slowOn->Play();
        // Neither 1 nor 0.05, so reading 1 after the frame shows that the rule itself wrote it.
        SlowMotion::SetTimeScale(0.75f);  // as the level's end leaves it
        world.Frame();
        EXPECT_FLOAT_EQ(world.timeScale(), 1) << started;
        EXPECT_FALSE(world.slowLoop->isPlaying()) << started;
        EXPECT_FALSE(world.slowOn->isPlaying()) << started;
    }
}

TEST_F(SlowMotionTest, FiringAfterTheLevelIsWonAndOverDoesNothing) {
    Weapon& rifle = world.AddWeapon("Rifle", 30, 10);
    world.Frames(4);  // past the first tenth of a second: the fire rate allows a shot
    world.hub->LevelCompleted = true;
    world.hub->TaskCompleted = true;
    // Both flags are set, yet the shot still goes off: firing is blocked only when no enemy is
    // left as well.
    world.rig->Fire();
    EXPECT_EQ(rifle.currentAmmo, 29) << "an enemy is still there";
    world.enemy->SetActive(false);
    // Four frames, 0.133 s, outlast the fire rate's tenth, so the shot below is refused because of
    // the level's state and not because it comes too soon.
    world.Frames(4);
    world.rig->Fire();
    EXPECT_EQ(rifle.currentAmmo, 29);
    EXPECT_FALSE(world.rig->InAction);
}

TEST_F(SlowMotionTest, TheCamerasObjectiveCompletesOnceNoCameraIsLeft) {
    // Selects the objective in which the cameras have to go; the first frame runs with one camera
    // standing, to show that the task does not complete too early.
    world.rig->DestroyCamera = true;
    GameObject& camera = world.engine.CreateObject("CCTV");
    camera.AddComponent<CCTV>();
    world.Frame();
    EXPECT_FALSE(world.hub->TaskCompleted);
    // Switching the object off is enough: an inactive camera counts as gone, just as an inactive
    // enemy does.
    camera.SetActive(false);
    world.Frame();
    EXPECT_TRUE(world.hub->TaskCompleted);
}

TEST_F(SlowMotionTest, ASavedGunOutsideTheModelsLeavesTheRigUnarmed) {
    Weapon& rifle = world.AddWeapon("Rifle", 30, 10);
    // Stored before the first frame, in which the rig picks its weapon. With a single model in the
    // list only index 0 exists, so 7 points past its end.
    engine::Prefs::SetInt("SelectedGunIndex", 7);  // as a damaged or older store may hold
    world.Frame();
    EXPECT_EQ(world.rig->GetWeapon.get(), nullptr);
    EXPECT_FALSE(rifle.gameObject().activeSelf());
    // Each of these has to return quietly while no weapon is held, and none may open the window of
    // normal time.
    world.rig->Fire();
    world.rig->Granade();
    world.rig->Reload();
    EXPECT_FALSE(world.rig->InAction);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedGunIndex"), 7) << "nothing saved is lost";
}

}  // namespace
}  // namespace weapons_testing
