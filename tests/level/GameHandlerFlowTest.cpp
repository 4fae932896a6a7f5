// A level run between the start and its end: the flags, the first started frame, the exit
// door, the enemy icons, the objective and its panels, the highlight and the forwarders.
#include <gtest/gtest.h>

#include "level/DoorHandler.h"
#include "level/LevelRun.h"
#include "level/Locker.h"
#include "level/PopupController.h"
#include "level/StackHandler.h"
#include "level/Task.h"
#include "platform/animation/Animator.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "player/InputHandler.h"
#include "progression/RewardHandler.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using level_testing::LevelRun;

// SetUp loads the scene before each test, with nothing saved and the level not yet started. The
// tests then call the hub as the level's controls and actors do, and move time on with Frame,
// Frames or RealSeconds before they look at the result.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override { run.Load(); }

    // A scene reload builds a new hub, so this looks it up on every call. Don't keep the reference
    // across Restart() and the frame after it.
    GameHandler& hub() { return run.hub(); }
    DoorHandler& door() { return run.Get<DoorHandler>("Door"); }
    // True only while IntoBtnHighlight itself is scheduled. The 2.5 s countdown after the panel
    // closes doesn't count, so this stays false until that has run out.
    bool Highlighting() { return hub().IsInvoking("IntoBtnHighlight"); }
    // Panels close through their closing animation, a quarter of a second in the fixture.
    void LetPanelsClose() { run.RealSeconds(0.3); }

    LevelRun run;
};

TEST_F(LevelFlowTest, MenuUntilStartedThenIntroThenInformationButton) {
    run.Frames(3);
    EXPECT_FALSE(hub().StartGame);
    EXPECT_TRUE(run.Active("Canvas/MainPanel"));
    EXPECT_FALSE(run.Active("Canvas/Controls"));

    // At this scale 2.6 real seconds are only 0.13 s of game time, so an intro that waited in game
    // time would still be showing at the last checks.
    run.engine().clock().SetTimeScale(0.05f);  // the intro waits in real time
    hub().Started();
    EXPECT_TRUE(hub().StartGame);
    EXPECT_TRUE(run.Active("Canvas/Controls"));
    EXPECT_TRUE(run.Active("Canvas/Intro"));
    // The two waits end 2.4 s and 2.6 s after the start, so the intro has to end between them and
    // hand over to the information button.
    run.RealSeconds(2.4);
    EXPECT_TRUE(run.Active("Canvas/Intro"));
    EXPECT_FALSE(run.Active("Canvas/TaskInfoButton"));
    run.RealSeconds(0.2);
    EXPECT_FALSE(run.Active("Canvas/Intro"));
    EXPECT_TRUE(run.Active("Canvas/TaskInfoButton"));
    EXPECT_FALSE(run.Active("Canvas/MainPanel"));
    EXPECT_TRUE(run.Active("Canvas/Icons"));
}

// A second start doesn't cancel the wait begun by the first. Both run to their end, one second
// apart.
TEST_F(LevelFlowTest, StartingTwiceRunsTheIntroTwiceWithTheSameFlags) {
    hub().Started();
    run.RealSeconds(1);
    hub().Started();
    EXPECT_TRUE(hub().StartGame);
    EXPECT_FALSE(hub().MovementStart);
    run.RealSeconds(1.6);  // the first intro ends
    EXPECT_FALSE(run.Active("Canvas/Intro"));
    // The first wait has already hidden the intro, so it is shown again by hand. Only the second
    // wait, which ends about 3.5 s after the first start, can have hidden it by the check at 3.6
    // s.
    run.At("Canvas/Intro").SetActive(true);
    run.RealSeconds(1);  // and then the second
    EXPECT_FALSE(run.Active("Canvas/Intro"));
}

TEST_F(LevelFlowTest, FirstStartedFrameAsksTheRewardTrackOnce) {
    // Gun 0 counts as owned, which is why the list expected below begins at 1.
    engine::Prefs::SetInt("CharacterGun0", 1);
    run.Frames(2);
    RewardHandler& rewards = run.Get<RewardHandler>("Rewards");
    // Two frames have run without a start, so the empty list shows that the track is not asked
    // from the menu.
    EXPECT_TRUE(rewards.GunID.empty());
    hub().Started();
    run.Frame();  // the track is asked before the gun display is decided, on the same frame
    EXPECT_TRUE(run.Active("Canvas/RewardsGun"));
    // If the track were asked again on later frames, the ids would be added again. The exact
    // comparison below would then fail.
    run.Frames(4);
    EXPECT_TRUE(hub().Temp());
    EXPECT_EQ(rewards.GunID, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rewards.LevelCount, 0);
    EXPECT_TRUE(rewards.AvailableGun);
    EXPECT_TRUE(run.Active("Canvas/RewardsGun"));
}

TEST_F(LevelFlowTest, IndexedKeysUsePlainDecimalDigits) {
    engine::Prefs::SetInt("CharacterGun3", 1);
    // Each of these differs from a real key by a leading zero, a space, a sign or a capital. If
    // keys were built or matched that loosely, gun 4, 5, 1 or 2 would drop out of the expected
    // list.
    for (const char* lookalike : {"CharacterGun04", "CharacterGun 5", "CharacterGun+1", "characterGun2"}) {
        engine::Prefs::SetInt(lookalike, 1);
    }
    hub().Started();
    run.Frames(5);
    EXPECT_EQ(run.Get<RewardHandler>("Rewards").GunID, (std::vector<int>{0, 1, 2, 4, 5}))
        << "only gun 3's own key unlocks it";
}

TEST_F(LevelFlowTest, FirstStartedFrameSpawnsOneWeaponPickup) {
    WeaponHandler& rig = run.Get<WeaponHandler>("Player");
    GameObject& pickup = run.engine().CreateTemplateObject("Pickup");
    GameObject& place = run.engine().CreateObject("PickupPlace");
    // The template sits at index 1 to match CharacterGun1, the one gun key saved here. Index 0 has
    // nothing to spawn.
    rig.WeaponParticle = {nullptr, pickup};
    rig.WeaponPos = {place.transform()};
    engine::Prefs::SetInt("CharacterGun1", 1);
    // The lists and the key are filled in before the start, because the spawn belongs to the first
    // started frame.
    hub().Started();
    run.Frames(3);
    EXPECT_TRUE(rig.SpawnWeapon);
    // Three frames have passed, so a single child also shows that the spawn isn't repeated.
    ASSERT_EQ(place.transform().childCount(), 1);
    EXPECT_EQ(place.transform().GetChild(0)->gameObject().name(), "Pickup(Clone)");
}

TEST_F(LevelFlowTest, MovementStartIsItsOwnFlag) {
    // The lambda asks for the hub on each call and returns copies of the flags, so a saved result
    // doesn't change when the hub does.
    auto otherFlags = [&] {
        const GameHandler& h = hub();
        return std::vector<bool>{h.StartGame, h.TaskCompleted, h.KeyCollected, h.LevelCompleted, h.GameOver};
    };
    // The call goes through the type's operation table by name, so this also checks that MoveStart
    // is registered there under that exact name.
    auto moveStart = [&] { (*hub().type().FindOperation("MoveStart"))(hub()); };  // as its control calls it

    moveStart();  // before the start: the flag is set, the level is not started
    EXPECT_TRUE(hub().MovementStart);
    EXPECT_FALSE(hub().StartGame);
    // The reload is carried out by the next frame, so the flag is read only after run.Frame().
    hub().Restart();
    run.Frame();
    EXPECT_FALSE(hub().MovementStart) << "a reload resets it";

    hub().Started();
    run.RealSeconds(3);  // the intro plays out; nothing but MoveStart sets the flag
    EXPECT_FALSE(hub().MovementStart);
    // The snapshot is taken once the intro is over, and no frame runs before the comparison. A
    // difference could then come only from moveStart().
    const std::vector<bool> before = otherFlags();
    moveStart();
    EXPECT_TRUE(hub().MovementStart);
    EXPECT_EQ(otherFlags(), before) << "no other flag moves with it";
    hub().Started();
    run.Frames(3);
    EXPECT_TRUE(hub().MovementStart) << "starting again does not clear it";
}

// The colours show how many enemies are gone, not which. With 5 - 3 = 2 left, icons 0 and 1 stay
// red and icons 2 to 4 turn green, although enemy 0 is among the dead.
TEST_F(LevelFlowTest, IconsTurnGreenFromTheEndOfTheRow) {
    hub().Started();  // the row is shown, and so coloured, once the level has started
    run.KillEnemy(0, 0);
    run.KillEnemy(0, 3);
    run.KillEnemy(0, 4);
    run.Frame();
    // The dead enemies have to leave this list, as its size is the number of icons that stay red.
    ASSERT_EQ(hub().AI.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        const auto& image = run.Get<engine::Image>("Canvas/Icons/Icon " + std::to_string(i));
        EXPECT_EQ(image.color(), i < 2 ? hub().RedColor : hub().GreenColor) << i;
    }
}

// Three things hold the door shut here: enemies, the objective and a coin stack. The test removes
// them one at a time and checks the door after each, so a failure points to the condition that was
// missed.
TEST_F(LevelFlowTest, DoorOpensOnlyWhenObjectiveDoneAndNothingIsLeft) {
    hub().Started();
    GameObject& stackObject = run.engine().CreateObject("Stack", &run.At("Levels/Level 00").transform());
    // On hold, the stack stays where it is until HoldOver() lets it go, so the test decides when
    // the last condition is met.
    stackObject.AddComponent<StackHandler>().OnHold = true;
    run.Frames(2);
    run.KillEnemies();
    run.Frames(2);
    EXPECT_FALSE(door().isOpen()) << "objective pending";
    hub().TaskCollect();
    run.Frames(2);
    EXPECT_FALSE(door().isOpen()) << "a coin stack is left";
    stackObject.GetComponent<StackHandler>()->HoldOver();
    // Letting go doesn't remove the stack at once. It still keeps the door shut after 0.2 s and is
    // gone by 0.3 s.
    run.RealSeconds(0.2);
    EXPECT_FALSE(door().isOpen());
    run.RealSeconds(0.1);  // the stack became a coin icon and went
    // One more frame lets the hub's update see that the stack has gone.
    run.Frame();
    EXPECT_TRUE(door().isOpen());
    EXPECT_TRUE(run.Active("Door/Sign"));
}

// The objective is completed first, so the fifth enemy is the only thing left that can hold the
// door.
TEST_F(LevelFlowTest, DoorStaysShutWhileAnEnemyIsLeft) {
    hub().Started();
    for (int enemy = 0; enemy < 4; ++enemy) run.KillEnemy(0, enemy);
    hub().TaskCollect();
    run.Frames(3);
    EXPECT_FALSE(door().isOpen());
    run.KillEnemy(0, 4);
    run.Frame();
    EXPECT_TRUE(door().isOpen());
}

TEST_F(LevelFlowTest, HostageLevelIsDoneAndOpenOnTheFrameTheLastEnemyGoes) {
    // This is set before the start, and TaskCollect() is never called here. With hostages the
    // objective completes itself when no enemy is left.
    run.Get<WeaponHandler>("Player").Hostages = true;
    hub().Started();
    run.Frames(2);
    run.KillEnemies();
    // Only one frame is allowed, so the update has to complete the objective before it looks at
    // the door. In the other order the door would open a frame later.
    run.Frame();
    EXPECT_TRUE(hub().TaskCompleted);
    EXPECT_TRUE(door().isOpen());
    EXPECT_TRUE(run.Active("Canvas/TaskSign"));
}

TEST_F(LevelFlowTest, HighlightStartsOnceTheEnemiesAreGoneUntilTheObjectiveIsDone) {
    hub().Started();
    run.Frame();
    EXPECT_FALSE(Highlighting());
    run.KillEnemies();
    run.Frame();
    // SetInvoke records that the frame update has done its scheduling. It stays set after the
    // panel cancels the highlight, and so the frames that follow don't start it again.
    EXPECT_TRUE(hub().SetInvoke);
    EXPECT_TRUE(Highlighting());
    run.RealSeconds(0.2);
    EXPECT_EQ(run.Get<engine::Animator>("Canvas/InfoButton").GetCurrentAnimatorStateInfo(0).stateName, "Highlight");

    hub().GetInformation();  // opening the panel cancels it
    EXPECT_TRUE(run.Active("Canvas/InfoPanel"));
    EXPECT_FALSE(Highlighting());
    run.Frames(3);
    EXPECT_FALSE(Highlighting()) << "scheduled only once by the frame update";

    hub().CloseInformation();  // closing schedules it again 2.5 s later
    LetPanelsClose();
    EXPECT_FALSE(run.Active("Canvas/InfoPanel"));
    // With the 0.3 s spent on the closing animation this is 2.4 s after the call, just short of
    // the 2.5 s delay. The next wait reaches 2.6 s.
    run.RealSeconds(2.1);
    EXPECT_FALSE(Highlighting());
    run.RealSeconds(0.2);
    EXPECT_TRUE(Highlighting());

    // Completing the objective doesn't cancel the schedule at once. The wait is long enough for
    // one more highlight, which then finds the objective done and stops.
    hub().TaskCollect();  // the next highlight is the last
    run.RealSeconds(3.2);
    EXPECT_FALSE(Highlighting());
}

TEST_F(LevelFlowTest, InformationPanelOpensOnceAndClosesOnlyWhenOpen) {
    hub().CloseInformation();
    // Three seconds is longer than the 2.5 s delay, so a countdown started by mistake would show
    // here.
    run.RealSeconds(3);
    EXPECT_FALSE(Highlighting()) << "closing a closed panel starts no countdown";
    hub().GetInformation();
    // The second call must leave the open panel open and not toggle it.
    hub().GetInformation();
    EXPECT_TRUE(run.Active("Canvas/InfoPanel"));
    EXPECT_FALSE(Highlighting()) << "enemies are left: nothing to cancel, nothing scheduled";
}

TEST_F(LevelFlowTest, TaskCollectCompletesTheObjective) {
    hub().Started();
    // The wait takes the level past the intro, when the information button is shown. Without it
    // the button would be hidden anyway and the check below would prove nothing.
    run.RealSeconds(2.6);
    // The panel is opened by hand for the same reason: it has to be seen to close.
    run.At("Canvas/TaskPanel").SetActive(true);
    hub().TaskCollect();
    EXPECT_TRUE(hub().TaskCompleted);
    EXPECT_FALSE(run.Active("Canvas/TaskInfoButton"));
    EXPECT_FALSE(run.Active("Levels/Level 00/Item")) << "the found item disappears";
    EXPECT_TRUE(run.Active("Canvas/TaskSign"));
    // The banner must not exist yet. Only the sign appears in the call itself.
    EXPECT_EQ(run.engine().FindObjectByName("Canvas/TaskBanner(Clone)"), nullptr);
    run.RealSeconds(0.3);  // the banner follows in real time
    EXPECT_NE(run.engine().FindObjectByName("Canvas/TaskBanner(Clone)"), nullptr);
    EXPECT_FALSE(run.Active("Canvas/TaskPanel"));
}

TEST_F(LevelFlowTest, TaskCollectKeepsOtherObjectivesInPlace) {
    Task& marker = run.Get<Task>("Levels/Level 00/Item");
    // The marker's state decides whether it disappears. In the test before this one the same item
    // is hidden by the same call, but as a Key it stays.
    marker.State = TaskState::Key;
    hub().TaskCollect();
    EXPECT_TRUE(run.Active("Levels/Level 00/Item"));
}

TEST_F(LevelFlowTest, ObjectivePanelsFollowTheReports) {
    struct Panel {
        // A pointer to member lets the three reports share one set of steps. The parentheses
        // around the .* expression in the calls are required, because a call binds more tightly.
        void (GameHandler::*report)(bool);
        const char* path;
    };
    for (const Panel panel : {Panel{&GameHandler::ReachToTask, "Canvas/TaskPanel"},
                              Panel{&GameHandler::ComputerReachToTask, "Canvas/TransferPanel"},
                              Panel{&GameHandler::KeyReachToTask, "Canvas/KeyPanel"}}) {
        (hub().*panel.report)(false);
        // A report of false on a closed panel must leave it closed.
        EXPECT_FALSE(run.Active(panel.path));
        (hub().*panel.report)(true);
        (hub().*panel.report)(true);
        // The report came twice, and the second must not close the panel again.
        EXPECT_TRUE(run.Active(panel.path));
        (hub().*panel.report)(false);
        // The panel is still closing after the report of false, so it is checked only when the
        // animation is over.
        LetPanelsClose();
        EXPECT_FALSE(run.Active(panel.path)) << panel.path;
    }
}

TEST_F(LevelFlowTest, KeyCollectShowsTheLockerAndItsRewardPaysTwoStacks) {
    GameObject& lockerObject = run.engine().CreateObject("Locker", &run.At("Levels/Level 00").transform());
    Locker& locker = lockerObject.AddComponent<Locker>();
    GameObject& first = run.engine().CreateObject("Stack 1", &lockerObject.transform());
    GameObject& second = run.engine().CreateObject("Stack 2", &lockerObject.transform());
    for (GameObject* stack : {&first, &second}) {
        auto& held = stack->AddComponent<StackHandler>();
        // On hold, the stacks wait for the locker to pay them out.
        held.OnHold = true;
        held.UIImage = run.engine().CreateTemplateObject("CoinIcon");
    }
    locker.Stack01 = first.GetComponent<StackHandler>();
    locker.Stack02 = second.GetComponent<StackHandler>();
    // The locker has to be in the level before this first frame, which finds and hides it.
    // KeyCollect() can then show it.
    run.Frame();
    ASSERT_FALSE(lockerObject.activeSelf());

    run.At("Canvas/KeyPanel").SetActive(true);
    hub().KeyCollect();
    EXPECT_TRUE(hub().KeyCollected);
    EXPECT_TRUE(lockerObject.activeSelf());

    // The reward is paid by completing the objective, not by collecting the key. The stacks are
    // due 0.25 s and 0.35 s from here, so the checks at 0.3 s and 0.4 s see them go one after the
    // other.
    hub().TaskCollect();
    run.RealSeconds(0.3);  // the first stack goes 0.25 s after the reward, the second 0.1 s later
    EXPECT_FALSE(run.engine().FindObjectByName("Levels/Level 00/Locker/Stack 1"));
    EXPECT_TRUE(run.engine().FindObjectByName("Levels/Level 00/Locker/Stack 2"));
    run.RealSeconds(0.1);
    EXPECT_FALSE(run.engine().FindObjectByName("Levels/Level 00/Locker/Stack 2"));
    EXPECT_FALSE(run.Active("Canvas/KeyPanel"));
}

TEST_F(LevelFlowTest, ControlsReachThePlayerRig) {
    InputHandler& input = run.Get<InputHandler>("Player");
    WeaponHandler& rig = run.Get<WeaponHandler>("Player");
    hub().Started();
    hub().TouchStart();
    EXPECT_TRUE(input.IsMoving);
    // A value other than zero is set so that the reset by TouchClose() can be seen.
    input.movedata = 0.5f;
    hub().TouchClose();
    EXPECT_FALSE(input.IsMoving);
    EXPECT_EQ(input.movedata, 0);
    run.engine().clock().SetTimeScale(0.05f);  // the shot after a touch waits in real time
    // The shot has to come between 0.15 s and 0.18 s of real time. In game time only 0.009 s would
    // have passed by then.
    run.RealSeconds(0.15);
    EXPECT_FALSE(rig.InAction);
    run.RealSeconds(0.03);
    EXPECT_TRUE(rig.InAction) << "the delayed shot opened its fast-fire window";

    hub().ActiveWeapon(2);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedGunIndex"), 2);
    EXPECT_FALSE(run.At("Player/Holder/Gun 0").activeSelf());
    EXPECT_TRUE(run.At("Player/Holder/Gun 2").activeSelf());
    // An index with no gun behind it is ignored, and the saved choice stays at 2.
    hub().ActiveWeapon(7);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedGunIndex"), 2);
}

TEST_F(LevelFlowTest, FlagsStayWithinTheRun) {
    hub().Started();
    hub().MoveStart();
    hub().TaskCollect();
    // The frame update must not clear a flag once it is set, even after ten frames.
    run.Frames(10);
    EXPECT_TRUE(hub().StartGame && hub().MovementStart && hub().TaskCompleted);
}

}  // namespace
