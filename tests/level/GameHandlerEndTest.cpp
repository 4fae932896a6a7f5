// The two ends of a level run, and whole runs from load to reload.
#include <gtest/gtest.h>

#include "ai/AIController.h"
#include "level/DoorHandler.h"
#include "level/LevelRun.h"
#include "level/StackHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/PositionSmoother.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// Loads a fresh level for each test and brings it to an end through the hub or the door. The end
// is judged by the panels shown, the saved counters and the engine's time scale.
class LevelEndTest : public ::testing::Test {
protected:
    void SetUp() override { run.Load(); }

    GameHandler& hub() { return run.hub(); }
    // Starts the level, clears it and completes its objective.
    void ClearLevel() {
        hub().Started();
        run.Frame();
        run.KillEnemies();
        hub().TaskCollect();
        // The hub works out that the level is clear during a frame, so a win reported before this
        // one would be refused.
        run.Frame();
    }
    // The rig's per-frame rule would set the time scale back to 1 on the next frame.
    void HubAloneSetsTheTimeScale() { run.Get<WeaponHandler>("Player").SetEnabled(false); }
    float timeScale() { return run.engine().clock().timeScale(); }
    float fixedStep() { return run.engine().clock().fixedDeltaTime(); }

    LevelRun run;
};

TEST_F(LevelEndTest, WinShowsTheCompletedPanelCountsOnceAndSlowsAfterASecond) {
    ClearLevel();
    HubAloneSetsTheTimeScale();
    // Started by hand so that the test can see the end of the level stop it.
    run.Get<engine::AudioSource>("Sounds/SlowLoop").Play();
    hub().MissionCompleted();
    EXPECT_TRUE(hub().LevelCompleted);
    EXPECT_TRUE(hub().IncreceID);
    EXPECT_TRUE(run.Active("Canvas/LevelEnd"));
    EXPECT_TRUE(run.Active("Canvas/LevelEnd/Completed"));
    EXPECT_FALSE(run.Active("Canvas/LevelEnd/Failed"));
    EXPECT_FALSE(run.Active("Canvas/Controls"));
    EXPECT_EQ(run.Saved("LevelCount"), 1);
    EXPECT_EQ(run.Saved("LastLevelStatus"), 1);
    EXPECT_TRUE(run.Get<engine::AudioSource>("Hub").isPlaying()) << "the win sound";

    hub().MissionCompleted();  // a second entry at the door is ignored
    run.Frame();
    EXPECT_EQ(run.Saved("LevelCount"), 1);

    // Switched back on so that the check below can tell that the slowdown hides the controls
    // again, beyond the hiding done at the win.
    run.At("Canvas/Controls").SetActive(true);
    run.engine().clock().SetTimeScale(0.05f);  // whatever the rig set, the wait is real time
    run.RealSeconds(0.9);
    EXPECT_FLOAT_EQ(timeScale(), 0.05f);
    EXPECT_TRUE(run.Get<engine::AudioSource>("Sounds/SlowLoop").isPlaying());
    // With the single frame run earlier this brings the wait to just over one real second.
    run.RealSeconds(0.1);
    EXPECT_FLOAT_EQ(timeScale(), 0.75f);
    // A step of 0.015 game seconds at three quarters speed lasts 0.02 real seconds, so slow motion
    // does not make the physics steps coarser in real time.
    EXPECT_FLOAT_EQ(fixedStep(), 0.015f);
    EXPECT_FALSE(run.Active("Canvas/Controls"));
    EXPECT_FALSE(run.Get<engine::AudioSource>("Sounds/SlowLoop").isPlaying());
}

TEST_F(LevelEndTest, ContinueButtonComesTwoAndAHalfGameSecondsAfterTheEnd) {
    ClearLevel();
    HubAloneSetsTheTimeScale();
    hub().MissionCompleted();
    const float end = run.engine().clock().time();
    while (!run.Active("Canvas/LevelEnd/Continue")) {
        run.Frame();
        // Bounds the loop: if the button never came, the test would fail here and not hang.
        ASSERT_LT(run.engine().clock().time() - end, 3.0f);
    }
    const float shownAfter = run.engine().clock().time() - end;
    EXPECT_GE(shownAfter, 2.5f);
    // The button may come up to one frame of 1/30 second late, because the wait is checked once a
    // frame.
    EXPECT_LT(shownAfter, 2.5f + 1.0f / 30);
    // The first second runs at full speed and the remaining 1.5 game seconds at 0.75 take 2 real
    // ones, about 3 in all. Without the slowdown it would be about 2.5.
    EXPECT_GT(run.engine().clock().unscaledTime(), 2.9f) << "three quarters speed after the first second";
}

TEST_F(LevelEndTest, WinNeedsAClearLevel) {
    // Each case leaves exactly one condition of a win unmet, so a refusal can be put down to that
    // condition.
    struct Pending {
        const char* name;
        bool killEnemies, completeObjective, leaveStack;
    };
    for (const Pending pending :
         {Pending{"enemy left", false, true, false}, Pending{"objective pending", true, false, false},
          Pending{"coin stack left", true, true, true}}) {
        // A separate run for each case, so that no kill, objective or saved value carries over.
        LevelRun fresh;
        fresh.Load();
        GameHandler& level = fresh.hub();
        level.Started();
        if (pending.leaveStack) {
            // A stack with OnHold set counts as coins still to be collected, and it must exist
            // before the frame in which the hub judges the level.
            fresh.engine().CreateObject("Stack").AddComponent<StackHandler>().OnHold = true;
        }
        fresh.Frame();
        if (pending.killEnemies) {
            fresh.KillEnemies();
        }
        if (pending.completeObjective) level.TaskCollect();
        fresh.Frame();
        level.MissionCompleted();
        // A few more frames, in case the win were merely delayed and not refused.
        fresh.Frames(3);
        EXPECT_FALSE(level.LevelCompleted) << pending.name;
        EXPECT_FALSE(fresh.HasSaved("LevelCount")) << pending.name;
    }
}

TEST_F(LevelEndTest, DeathWithEnemiesLeftLosesAtOnce) {
    hub().Started();
    run.Frame();
    run.Get<engine::AudioSource>("Sounds/SlowLoop").Play();
    // Set to 1 first, so that the 0 read below must have been written by the death and is not just
    // a default.
    run.Save("LastLevelStatus", 1);
    hub().PlayerDeath();
    EXPECT_TRUE(hub().GameOver);
    EXPECT_EQ(run.Saved("LastLevelStatus"), 0);
    EXPECT_TRUE(run.Active("Canvas/LevelEnd"));
    EXPECT_TRUE(run.Active("Canvas/LevelEnd/Failed"));
    EXPECT_FALSE(run.Active("Canvas/LevelEnd/Completed"));
    EXPECT_FALSE(run.Active("Canvas/Controls"));
    // Unlike a win, a loss slows time at once, with no second of waiting.
    EXPECT_FLOAT_EQ(timeScale(), 0.75f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.015f);
    EXPECT_FALSE(run.Get<engine::AudioSource>("Sounds/SlowLoop").isPlaying());
    // The button's 2.5 game seconds take 2.5 / 0.75, about 3.33, real seconds at this speed; the
    // 0.05 is a margin.
    run.RealSeconds(2.5 / 0.75 + 0.05);
    EXPECT_TRUE(run.Active("Canvas/LevelEnd/Continue"));
}

TEST_F(LevelEndTest, DeathIsIgnoredOnceNoEnemyIsLeftOrTheRunHasEnded) {
    ClearLevel();
    hub().PlayerDeath();
    EXPECT_FALSE(hub().GameOver);
    EXPECT_FALSE(run.Active("Canvas/LevelEnd"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FALSE(run.HasSaved("LastLevelStatus"));

    LevelRun won;
    won.Load();
    won.hub().Started();
    won.Frame();
    won.hub().TaskCollect();
    won.KillEnemies();
    won.Frame();
    won.hub().MissionCompleted();
    // With no enemy left the death would be ignored for that reason alone. A new enemy leaves the
    // win as the only thing that can stop it.
    won.engine().CreateObject("Late enemy").AddComponent<AIController>();
    won.hub().PlayerDeath();
    EXPECT_FALSE(won.hub().GameOver) << "a won level is not lost";
    EXPECT_EQ(won.Saved("LastLevelStatus"), 1);

    LevelRun lost;
    lost.Load();
    lost.hub().PlayerDeath();
    // Overwritten so that a second death writing 0 again would show.
    lost.Save("LastLevelStatus", 1);
    lost.hub().PlayerDeath();
    EXPECT_EQ(lost.Saved("LastLevelStatus"), 1) << "a second death changes nothing";
}

TEST_F(LevelEndTest, DoorEndsTheLevelOnlyForThePlayerWithTheObjectiveDone) {
    DoorHandler& door = run.Get<DoorHandler>("Door");
    auto& playerBody = run.At("Player").AddComponent<engine::BoxCollider>();
    auto& stranger = run.engine().CreateObject("Crate").AddComponent<engine::BoxCollider>();
    hub().Started();
    run.Frame();
    run.KillEnemies();
    run.Frame();
    // The trigger is called directly, so no collision is simulated here; the next test walks a
    // real body through the door.
    door.OnTriggerEnter(playerBody);
    EXPECT_FALSE(hub().LevelCompleted) << "objective pending";
    hub().TaskCollect();
    run.Frame();
    ASSERT_TRUE(door.isOpen());
    // The door is open and the level clear at this point, so the crate can be refused only for not
    // being the player.
    door.OnTriggerEnter(stranger);
    EXPECT_FALSE(hub().LevelCompleted);
    EXPECT_TRUE(run.Active("Door/Glow"));
    door.OnTriggerEnter(playerBody);
    EXPECT_TRUE(hub().LevelCompleted);
    EXPECT_FALSE(run.Active("Door/Glow"));
    EXPECT_FALSE(run.Active("Door/Sign"));
}

TEST_F(LevelEndTest, WalkingThroughTheOpenDoorWinsTheLevel) {
    auto& doorway = run.At("Door").AddComponent<engine::BoxCollider>();
    doorway.SetSize({2, 2, 2});
    doorway.SetIsTrigger(true);
    run.At("Player").AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = run.At("Player").AddComponent<engine::Rigidbody>();
    // A kinematic body goes where MovePosition puts it and is not moved by forces or gravity.
    body.SetIsKinematic(true);
    ClearLevel();
    ASSERT_TRUE(run.Get<DoorHandler>("Door").isOpen());
    // Steps of 0.25 are small beside a doorway 2 deep, so the body cannot jump over the trigger
    // between two frames. The bound at -6 ends the walk if the door never reacts.
    for (float z = 0; z > -6 && !hub().LevelCompleted; z -= 0.25f) {
        body.MovePosition({0, 0, z});
        run.Frame();
    }
    EXPECT_TRUE(hub().LevelCompleted);
    EXPECT_EQ(run.Saved("LevelCount"), 1);
}

TEST_F(LevelEndTest, DoorSoundsOnceThoughOpenedEveryFrame) {
    auto& sound = run.Get<engine::AudioSource>("Door");
    run.Frame();
    EXPECT_FALSE(run.Active("Door/Sign")) << "hidden until the door opens";
    ClearLevel();
    EXPECT_TRUE(sound.isPlaying());
    // The hub goes on opening the door while the level is clear; if each call played the sound, it
    // would still be heard here.
    run.RealSeconds(0.6);  // the opening sound has ended; the level is still clear
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(run.Get<DoorHandler>("Door").isOpen());
}

TEST_F(LevelEndTest, FollowersHoldStillOnceTheRunHasEnded) {
    hub().Started();
    run.Frame();
    EXPECT_FALSE(engine::PositionSmoother::ShouldStop());
    hub().PlayerDeath();
    // Checked with no frame in between, so the answer has to change with the death itself.
    EXPECT_TRUE(engine::PositionSmoother::ShouldStop());
    hub().Restart();
    run.Frame();
    EXPECT_FALSE(engine::PositionSmoother::ShouldStop()) << "the next run's hub decides";
    ClearLevel();
    hub().MissionCompleted();
    EXPECT_TRUE(engine::PositionSmoother::ShouldStop());
}

// ---- whole runs, from one load to the next

void WinCurrentLevel(LevelRun& run) {
    // Plays the loaded level to a win and goes on to the next. The reload replaces the scene, so
    // the hub reference taken here must not be used after the last frame, and callers ask the run
    // for its hub again.
    GameHandler& hub = run.hub();
    hub.Started();
    run.Frame();
    run.KillEnemies();
    hub.TaskCollect();
    run.Frame();
    hub.MissionCompleted();
    // The continue button needs about 3 real seconds after a win, one at full speed and two in
    // slow motion.
    run.RealSeconds(4);
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(run.Active("Canvas/LevelEnd/Continue"));
    hub.Action();
    run.Frame();  // the reload happens at the end of this frame
}

std::string LevelText(LevelRun& run) { return run.Get<engine::Text>("Canvas/LevelText").text(); }

TEST(LevelRunTest, FreshInstallPlaysTheFirstLevelsInOrder) {
    LevelRun run;
    run.Load();
    EXPECT_EQ(run.ActiveLevel(), 0);
    EXPECT_EQ(LevelText(run), "LEVEL 01");
    for (int level = 1; level < 4; ++level) {
        WinCurrentLevel(run);
        EXPECT_EQ(run.ActiveLevel(), level);
        // The label counts from one and the level index from zero, so index 1 is shown as LEVEL
        // 02.
        EXPECT_EQ(LevelText(run), "LEVEL 0" + std::to_string(level + 1));
        EXPECT_FALSE(run.hub().LevelCompleted) << "a new run starts in the menu";
    }
    run.Frame();
    // One for the first load and one for each of the three reloads; the frame before lets the last
    // run add its own.
    EXPECT_EQ(run.Saved("GameCounter"), 4);
}

TEST(LevelRunTest, WinningTheFourthLevelLeadsToARandomFifth) {
    LevelRun run;
    // Three wins saved put the run on index 3, the last level of the fixed order.
    run.Save("LevelCount", 3);
    run.Load();
    ASSERT_EQ(LevelText(run), "LEVEL 04");
    WinCurrentLevel(run);
    EXPECT_EQ(LevelText(run), "LEVEL 05");
    EXPECT_GE(run.ActiveLevel(), 20);
    EXPECT_EQ(run.Saved("LevelCount"), 4);
    EXPECT_EQ(run.Saved("ReplayCount"), 1);
    // The win wrote 1 here, so the 0 shows that the reload has used up the result.
    EXPECT_EQ(run.Saved("LastLevelStatus"), 0);
    // The random choice is saved, which is what lets the same level return after a loss.
    EXPECT_EQ(run.Saved("LastPlayedLevel"), run.ActiveLevel());

    WinCurrentLevel(run);
    EXPECT_EQ(LevelText(run), "LEVEL 06");
    // The second random pick comes from 5 to 20, where the first was 20 or above.
    EXPECT_GE(run.ActiveLevel(), 5);
    EXPECT_LE(run.ActiveLevel(), 20);
}

TEST(LevelRunTest, LostOrAbandonedRandomLevelComesBackUnchanged) {
    LevelRun run;
    run.Save("LevelCount", 3);
    run.Load();
    WinCurrentLevel(run);
    // Remembered before the loss, because the level is random and there is no fixed index to
    // compare with.
    const int random = run.ActiveLevel();
    const std::string shown = LevelText(run);

    run.hub().Started();
    run.Frame();
    run.hub().PlayerDeath();
    run.RealSeconds(4);
    run.hub().Restart();
    run.Frame();
    EXPECT_EQ(run.ActiveLevel(), random);
    EXPECT_EQ(LevelText(run), shown);

    // Nothing has been started in this run, so the level is neither won nor lost when it reloads.
    run.hub().Restart();  // abandoned from the menu
    run.Frame();
    EXPECT_EQ(run.ActiveLevel(), random);
    EXPECT_EQ(LevelText(run), shown);
    // Still the values from the one win: neither the loss nor the abandoned run moved the counters
    // or drew a new level.
    EXPECT_EQ(run.Saved("ReplayCount"), 1);
    EXPECT_EQ(run.Saved("LevelCount"), 4);
}

// Goes through the buttons and the player's position where the other runs call the hub, so it also
// covers the wiring between the scene's controls and the hub. Killing the enemies is still left to
// the helper.
TEST(LevelRunTest, AFindingLevelPlayedThroughItsControls) {
    LevelRun run;
    run.Load();
    engine::GameObject& player = run.At("Player");
    player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    player.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& doorway = run.At("Door").AddComponent<engine::BoxCollider>();
    doorway.SetSize({2, 2, 2});
    doorway.SetIsTrigger(true);
    run.Frame();

    run.Get<engine::Button>("Canvas/MainPanel/Play").Click();
    // Play does not hide the main panel on the spot, so time is given for it to go.
    run.RealSeconds(1);
    EXPECT_FALSE(run.Active("Canvas/MainPanel"));
    player.transform().SetPosition({8, 0, 0});  // next to the item
    run.Frame();
    ASSERT_TRUE(run.Active("Canvas/TaskPanel"));
    run.Get<engine::Button>("Canvas/TaskPanel/Collect").Click();
    EXPECT_TRUE(run.hub().TaskCompleted);
    EXPECT_FALSE(run.Active("Levels/Level 00/Item"));
    // The objective counts as done with the click, while the panel takes up to half a second more
    // to close.
    run.RealSeconds(0.5);
    EXPECT_FALSE(run.Active("Canvas/TaskPanel"));

    run.KillEnemies();
    run.Frame();
    ASSERT_TRUE(run.Get<DoorHandler>("Door").isOpen());
    // Moves the body straight into the doorway; the frames after it let physics carry out the move
    // and report the trigger.
    player.GetComponent<engine::Rigidbody>()->MovePosition({0, 0, -5});
    run.Frames(2);
    ASSERT_TRUE(run.hub().LevelCompleted);
    run.RealSeconds(4);
    run.Get<engine::Button>("Canvas/LevelEnd/Continue").Click();
    run.Frame();
    EXPECT_EQ(run.ActiveLevel(), 1);
    EXPECT_EQ(LevelText(run), "LEVEL 02");
}

TEST(LevelRunTest, ALostFixedLevelIsPlayedAgain) {
    LevelRun run;
    run.Save("LevelCount", 2);
    run.Load();
    run.hub().Started();
    run.Frame();
    run.hub().PlayerDeath();
    // Called right after the death, without waiting for the continue button to appear.
    run.hub().Action();
    run.Frame();
    // A loss leaves LevelCount at 2, so the same fixed level is loaded again.
    EXPECT_EQ(run.ActiveLevel(), 2);
    EXPECT_EQ(LevelText(run), "LEVEL 03");
}

}  // namespace
