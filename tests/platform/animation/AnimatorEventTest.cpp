// Clip events: sent once per pass at their time, also at a state's start and on every loop, to
// every component of the animator's own object that has the operation, and no further once an
// event has ended play or started another state.
#include <gmock/gmock.h>

#include "AnimationTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ClipEventTest : public AnimatorFixture {};

// A frame lasts 1/30 s, so 0.5 s falls in frame 15 and 1 s in frame 30. The events are listed
// backwards to show that time decides their order. The state does not loop, so the 30 frames after
// its end add nothing.
TEST_F(ClipEventTest, OnceAtTheirTimeIncludingTheStartAndTheEnd) {
    AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Act", "length": 1, "events": [
        {"time": 1, "operation": "End"}, {"time": 0.5, "operation": "Middle"}, {"time": 0, "operation": "Start0"}]}]}]})"));
    Frames(60);
    EXPECT_THAT(heard, ElementsAre("Actor.Start0@1", "Actor.Middle@15", "Actor.End@30"));
}

// The pass that begins at 1 s sends its start event in frame 30, the frame that reaches the end of
// the pass before, and not one frame later.
TEST_F(ClipEventTest, OncePerPassOfALoopingState) {
    constexpr const char* kLoop = R"({"layers": [{"name": "Base", "states": [{"name": "Cycle", "loop": true,
        "events": [{"time": 0, "operation": "Start0"}, {"time": 0.5, "operation": "Middle"}]}]}]})";
    AnimatedObject(Controller(kLoop));
    Frames(90);
    EXPECT_THAT(heard, ElementsAre("Actor.Start0@1", "Actor.Middle@15", "Actor.Start0@30", "Actor.Middle@45",
                                   "Actor.Start0@60", "Actor.Middle@75", "Actor.Start0@90"));

    heard.clear();
    // The first animator keeps playing and writes to the same list, so the checks below count by
    // label instead of comparing the whole list.
    Animator& fast = AnimatedObject(Controller(kLoop), "Fast");
    // 90 times 1/30 s is 3 s of a 1 s state per frame. Two frames cover 0 to 6 s: seven starts, as
    // both ends count, and six middles, from 0.5 to 5.5 s.
    fast.speed = 90;  // three passes a frame
    Frames(2);
    const auto names = HeardNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Fast.Start0"), 7);  // 0, 1, 2, 3, then 4, 5, 6
    EXPECT_EQ(std::count(names.begin(), names.end(), "Fast.Middle"), 6);
}

// Receivers are looked for neither among the object's children nor on unrelated objects. "Nobody"
// comes round twice, at 0.1 s and 0.6 s, but the missing receiver is reported once.
TEST_F(ClipEventTest, ReachEveryComponentWithTheOperationOnTheAnimatorsObjectOnly) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Act",
        "loop": true, "length": 0.5, "events": [{"time": 0, "operation": "Hit"}, {"time": 0.1, "operation": "Nobody"}]}]}]})"));
    GameObject& object = animator.gameObject();
    object.AddComponent<Bystander>();
    auto& second = object.AddComponent<ClipListener>();
    second.label = "Second";
    second.heard = &heard;
    second.SetEnabled(false);  // disabled components still receive clip events
    for (const char* name : {"Child", "Other"}) {
        // "Child" is parented to the animator's object and "Other" is left at the root. The
        // std::string makes this a comparison of text; two bare literals would be compared by
        // address.
        GameObject& near = engine.CreateObject(name, name == std::string("Child") ? &object.transform() : nullptr);
        auto& listener = near.AddComponent<ClipListener>();
        listener.label = name;
        listener.heard = &heard;
    }
    Frames(20);  // passes start at 0 and 0.5 s
    EXPECT_THAT(HeardNames(), ElementsAre("Actor.Hit", "Second.Hit", "Actor.Hit", "Second.Hit"));
    EXPECT_THAT(warnings.messages, ElementsAre(HasSubstr("clip event \"Nobody\" has no receiver")));
}

// The number 30 reaches Pickup, but "many" does not fit its int parameter. That second event calls
// nothing, so ammo stays at 30, one entry is heard and a warning takes its place.
TEST_F(ClipEventTest, AnArgumentGoesToOperationsTakingOneParameter) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Act",
        "events": [{"time": 0, "operation": "Pickup", "argument": 30}, {"time": 0.1, "operation": "Pickup",
                    "argument": "many"}]}]}]})"));
    Frames(5);
    EXPECT_EQ(animator.GetComponent<ClipListener>()->ammo, 30);
    EXPECT_THAT(HeardNames(), ElementsAre("Actor.Pickup(30)"));
    EXPECT_THAT(warnings.messages, ElementsAre(HasSubstr("argument 1 should be a whole number")));
}

// Both events of "Act" are due at 0.1 s, in frame 3. JumpToIdle comes first in the list and calls
// Play, after which "End" belongs to a state that is no longer playing and is dropped.
TEST_F(ClipEventTest, AnEventThatStartsAnotherStateCutsTheOldStateShort) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "defaultState": "Act", "states": [
        {"name": "Idle", "loop": true, "events": [{"time": 0, "operation": "Start0"}]},
        {"name": "Act", "events": [{"time": 0.1, "operation": "JumpToIdle"}, {"time": 0.1, "operation": "End"}]}]}]})"));
    Frames(3);
    EXPECT_THAT(HeardNames(), ElementsAre("Actor.JumpToIdle"));
    EXPECT_EQ(StateOf(animator), "Idle");
    // The start event of the new state waits for the next frame; it is not sent within the update
    // that made the switch.
    Frames(1);
    EXPECT_THAT(HeardNames(), ElementsAre("Actor.JumpToIdle", "Actor.Start0"));
}

// A silent layer still moves on: 30 frames bring the 1 s state to a normalized time of 1, though
// its event at 0.5 s went unsent.
TEST_F(ClipEventTest, LayersOfWeightZeroPlayOnSilently) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "loop": true}]},
        {"name": "Arms", "weight": 0, "states": [{"name": "Twitch", "loop": true, "events": [{"time": 0.5, "operation": "Hit"}]}]}]})"));
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    Frames(30);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 1.0f, 1e-4);
    // Weights are held to at most 1, so 1.5 becomes 1. The event missed in frame 15 is not made up
    // for; the next one heard is at 1.5 s, in frame 45.
    animator.SetLayerWeight(1, 1.5f);
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);
    Frames(15);
    EXPECT_THAT(heard, ElementsAre("Actor.Hit@45"));
}

// A panel that opens by being activated and closes through its "Close" state, whose last event
// deactivates it; it opens again from "Open" when activated again.
TEST_F(ClipEventTest, APopupClosesThroughItsCloseStateAndReopensFromOpen) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base", "states": [
        {"name": "Open", "length": 0.25, "events": [{"time": 0, "operation": "Start0"}]},
        {"name": "Close", "length": 0.25, "events": [{"time": 0.25, "operation": "Deactivate"},
                                                       {"time": 0.25, "operation": "End"}]}]}]})"),
                                        "Panel");
    GameObject& panel = animator.gameObject();
    // Ten frames are 0.33 s, longer than "Open" lasts. With no loop and no transition the animator
    // stays in "Open", so the check in closeIfOpen still holds.
    Frames(10);
    auto closeIfOpen = [&] {
        if (animator.GetCurrentAnimatorStateInfo(0).IsName("Open")) animator.Play("Close");
    };
    // "Close" starts after frame 10 and lasts 0.25 s, or 7.5 frames, so its end is reached in the
    // eighth frame, 18. Deactivate then switches the object off, and "End", due at the same time,
    // is not sent.
    for (int frame = 0; frame < 8; ++frame) {
        closeIfOpen();  // asked every frame: the closing is not restarted
        Frames(1);
    }
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_THAT(heard, ElementsAre("Panel.Start0@1", "Panel.Deactivate@18"));

    // keepAnimatorStateOnDisable is not set, so activation starts over in the first state at time
    // 0. This can be seen at once, but the start event needs the next frame.
    panel.SetActive(true);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Frames(1);
    EXPECT_THAT(HeardNames(), ElementsAre("Panel.Start0", "Panel.Deactivate", "Panel.Start0"));
}

}  // namespace
}  // namespace engine::testing
