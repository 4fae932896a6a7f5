// Which clock an animator follows, its speed, and what disabling and deactivating do to it.
#include <gmock/gmock.h>

#include "AnimationTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ten seconds is longer than these tests play it, so the time played stays within the first pass.
constexpr const char* kLongLoop =
    R"({"layers": [{"name": "Base", "states": [{"name": "Loop", "length": 10, "loop": true}]}]})";

// Turns the normalized time, a fraction of the state's length, back into seconds. These are
// seconds of the state, with speed already counted: at speed 2, one second of frames gives 2.
float SecondsPlayed(const Animator& animator) {
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    return info.normalizedTime * info.length;
}

class UpdateModeTest : public AnimatorFixture {
protected:
    // The mode is set before the first frame runs, so no time is played by another clock.
    Animator& WithMode(AnimatorUpdateMode mode, const char* name) {
        Animator& animator = AnimatedObject(Controller(kLongLoop), name);
        animator.updateMode = mode;
        return animator;
    }
};

// Thirty frames are 1 s of real time and, at a scale of 0.05, 0.05 s of game time. The physics
// animator moves in whole steps of 0.001 s, so it may be up to one step away from the game time;
// the last check allows for that.
TEST_F(UpdateModeTest, InSlowMotionGameTimeSlowsAndRealTimeDoesNot) {
    Animator& normal = WithMode(AnimatorUpdateMode::Normal, "Normal");
    Animator& physics = WithMode(AnimatorUpdateMode::AnimatePhysics, "Physics");
    Animator& unscaled = WithMode(AnimatorUpdateMode::UnscaledTime, "Unscaled");
    engine.clock().SetTimeScale(0.05f);
    // The fixed step shrinks by the same factor as time. Left at 0.02 s, it would let only about
    // two steps fit into the 0.05 s played here.
    engine.clock().SetFixedDeltaTime(0.05f * 0.02f);
    Frames(30);
    EXPECT_NEAR(SecondsPlayed(unscaled), 1.0f, 1e-4);
    EXPECT_NEAR(SecondsPlayed(normal), 0.05f, 1e-5);
    EXPECT_NEAR(SecondsPlayed(physics), engine.clock().fixedTime(), 1e-6);
    EXPECT_NEAR(SecondsPlayed(physics), 0.05f, 0.001f + 1e-5);
}

// The time of a part step is carried over, not lost. After one frame 0.033 s have passed and one
// step fits; after two it is 0.067 s, and three steps make 0.06 s.
TEST_F(UpdateModeTest, PhysicsModeMovesInWholeFixedSteps) {
    Animator& normal = WithMode(AnimatorUpdateMode::Normal, "Normal");
    Animator& physics = WithMode(AnimatorUpdateMode::AnimatePhysics, "Physics");
    engine.clock().SetFixedDeltaTime(0.02f);
    Frames(1);  // 1/30 s: one step of 0.02 s fits
    EXPECT_NEAR(SecondsPlayed(normal), 1.0f / 30, 1e-6);
    EXPECT_NEAR(SecondsPlayed(physics), 0.02f, 1e-6);
    Frames(1);  // 2/30 s: three steps in all
    EXPECT_NEAR(SecondsPlayed(physics), 0.06f, 1e-6);

    physics.updateMode = AnimatorUpdateMode::UnscaledTime;  // switched as the game does from an event
    engine.clock().SetTimeScale(0.05f);
    Frames(1);
    // The switch keeps the 0.06 s already played and adds a full 1/30 s, although game time now
    // runs at a twentieth.
    EXPECT_NEAR(SecondsPlayed(physics), 0.06f + 1.0f / 30, 1e-5);
}

// With a 1 s state the expected value is 0.5 times both speeds, so 2 and 0.5 give 0.5 again. A
// speed of -1 gives 0: play does not run back past the start.
struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    float normalizedAfterHalfASecond;
    friend void PrintTo(const SpeedCase& test, std::ostream* out) {
        *out << "animator x" << test.animatorSpeed << ", state x" << test.stateSpeed;
    }
};

class SpeedTest : public AnimatorFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, AnimatorAndStateSpeedsMultiply) {
    const SpeedCase& test = GetParam();
    // The speed is written into the JSON as decimal text, so 0.5 becomes 0.500000.
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [
        {"name": "Run", "length": 1, "speed": )" + std::to_string(test.stateSpeed) +
                                                   "}]}]}"));
    animator.speed = test.animatorSpeed;
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, test.normalizedAfterHalfASecond, 1e-4);
    // The state info reports the state's own speed, without the animator's factor.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).speed, test.stateSpeed);
}

INSTANTIATE_TEST_SUITE_P(Combinations, SpeedTest,
                         ::testing::Values(SpeedCase{1, 1, 0.5f}, SpeedCase{2, 1, 1.0f}, SpeedCase{1, 0.5f, 0.25f},
                                           SpeedCase{2, 0.5f, 0.5f}, SpeedCase{0, 1, 0}, SpeedCase{-1, 1, 0}));

class FreezeTest : public AnimatorFixture {};

// Six frames play 0.2 s. The 30 disabled frames would have passed the event at 0.5 s, yet the time
// stands still and nothing is heard. The trigger set meanwhile is kept and is used up by the first
// frame after enabling.
TEST_F(FreezeTest, ADisabledAnimatorHoldsItsStateTimeAndTriggers) {
    Animator& animator = AnimatedObject(Controller(R"({"parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Wait", "loop": true, "events": [{"time": 0.5, "operation": "Middle"}]},
                                               {"name": "Gone"}],
                    "transitions": [{"from": "Wait", "to": "Gone", "conditions": [{"parameter": "Go"}]}]}]})"));
    Frames(6);
    animator.SetEnabled(false);
    animator.SetTrigger("Go");
    Frames(30);
    EXPECT_EQ(StateOf(animator), "Wait");
    EXPECT_NEAR(SecondsPlayed(animator), 0.2f, 1e-5);
    EXPECT_THAT(heard, IsEmpty());
    animator.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Gone");
}

TEST_F(FreezeTest, AnAnimatorEnabledLateStartsItsDefaultStateFromTheBeginning) {
    Animator& door = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Opening",
        "events": [{"time": 0, "operation": "Start0"}]}]}]})"),
                                    "Door");
    // Disabled before any frame has run, so the start event is still to come. It is sent in frame
    // 21, the first enabled one, with 1/30 s played.
    door.SetEnabled(false);
    Frames(20);
    door.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("Door.Start0@21"));
    EXPECT_NEAR(SecondsPlayed(door), 1.0f / 30, 1e-6);
}

// State, parameter and layer weight are all moved off their defaults, so each shows on its own
// whether it was reset or kept. The default state is "Rest", the first one listed.
TEST_F(FreezeTest, DeactivatingTheObjectStartsItOverUnlessToldToKeepItsState) {
    constexpr const char* kTwoStates = R"({"parameters": [{"name": "Armed", "type": "bool"}],
        "layers": [{"name": "Base", "states": [{"name": "Rest"}, {"name": "Aim"}]},
                   {"name": "Arms", "weight": 0.25, "states": [{"name": "Hold"}]}]})";
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping state" : "starting over");
        Animator& animator = AnimatedObject(Controller(kTwoStates));
        animator.keepAnimatorStateOnDisable = keep;
        animator.Play("Aim");
        animator.SetBool("Armed", true);
        animator.SetLayerWeight(1, 1);
        Frames(3);
        animator.gameObject().SetActive(false);
        // No frame runs between the two calls, so the reset, or the keeping, comes from the switch
        // itself and not from an update.
        animator.gameObject().SetActive(true);
        EXPECT_EQ(StateOf(animator), keep ? "Aim" : "Rest");
        EXPECT_EQ(animator.GetBool("Armed"), keep);
        EXPECT_EQ(animator.GetLayerWeight(1), keep ? 1.0f : 0.25f);
    }
}

// A copy takes over the template's controller and speed but has its own clock. The first plays 30
// frames at double speed, 2 s, and the second 15 frames, 1 s. The template itself does not play at
// all.
TEST_F(FreezeTest, CopiesOfATemplatePlayOnTheirOwn) {
    GameObject& soldier = engine.CreateTemplateObject("Soldier");
    soldier.AddComponent<Animator>().SetController(&Controller(kLongLoop));
    soldier.GetComponent<Animator>()->speed = 2;
    Frames(3);
    Animator& first = *engine.Instantiate(soldier).GetComponent<Animator>();
    Frames(15);
    Animator& second = *engine.Instantiate(soldier).GetComponent<Animator>();
    Frames(15);
    EXPECT_NEAR(SecondsPlayed(first), 2.0f, 1e-4);
    EXPECT_NEAR(SecondsPlayed(second), 1.0f, 1e-4);
    EXPECT_EQ(SecondsPlayed(*soldier.GetComponent<Animator>()), 0.0f);
}

}  // namespace
}  // namespace engine::testing
