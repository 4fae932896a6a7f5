// Transitions: each kind of condition, triggers taken once, exit times, any-state transitions,
// Play, and what unknown names do.
#include <gmock/gmock.h>

#include <functional>

#include "AnimationTestSupport.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// Drives an Animator through small JSON controllers and checks which state it is in after a
// counted number of frames, 30 of which make one second. A test builds a controller, changes
// parameters or calls Play, lets Frames run, then reads the state, the triggers and the collected
// warnings. Parameter changes move a layer only when a frame runs, while Play switches the state
// at once. The condition cases share one test body that first leaves the condition unmet and then
// meets it, and the trigger tests share the controller built by Shooter.
struct ConditionCase {
    const char* name;
    const char* parameter;  // the parameter P, as in the file
    const char* condition;  // the condition on P
    // Leaves the condition false; the greater and less cases do so by landing exactly on the
    // limit.
    std::function<void(Animator&)> notEnough;
    std::function<void(Animator&)> enough;
    // Lets googletest print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const ConditionCase& test, std::ostream* out) { *out << test.name; }
};

class ConditionTest : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, SwitchesOnlyWhenTheConditionHolds) {
    const ConditionCase& test = GetParam();
    // The two fragments are spliced in as they stand, so each must be a complete JSON object. Idle
    // is listed first and is the state the layer starts in.
    Animator& animator = AnimatedObject(Controller(std::string(R"({"parameters": [)") + test.parameter + R"(],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Target"}],
                    "transitions": [{"from": "Idle", "to": "Target", "conditions": [)" +
                                                   test.condition + "]}]}]}"));
    test.notEnough(animator);
    // Several frames, so that a condition wrongly taken as met has time to show.
    Frames(3);
    EXPECT_EQ(StateOf(animator), "Idle");
    test.enough(animator);
    // A single frame has to both see the new value and switch the state.
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Target");
    EXPECT_THAT(warnings.messages, SizeIs(0));
}

// The limits are strict: with "greater": 0.5 the value 0.5 stays in Idle and 0.6 switches, and
// with "greater": 2 the integer 2 stays and 3 switches. Where the default already leaves the
// condition false, as with 2 against "notEquals": 2, the first function does nothing.
const ConditionCase kConditionCases[] = {
    {"BoolIsTrue", R"({"name": "P", "type": "bool"})", R"({"parameter": "P", "is": true})",
     [](Animator& a) { a.SetBool("P", false); }, [](Animator& a) { a.SetBool("P", true); }},
    {"BoolIsFalse", R"({"name": "P", "type": "bool", "default": true})", R"({"parameter": "P", "is": false})",
     [](Animator&) {}, [](Animator& a) { a.SetBool("P", false); }},
    {"FloatGreater", R"({"name": "P", "type": "float"})", R"({"parameter": "P", "greater": 0.5})",
     [](Animator& a) { a.SetFloat("P", 0.5f); }, [](Animator& a) { a.SetFloat("P", 0.6f); }},
    {"FloatLess", R"({"name": "P", "type": "float", "default": 1})", R"({"parameter": "P", "less": 0.5})",
     [](Animator& a) { a.SetFloat("P", 0.5f); }, [](Animator& a) { a.SetFloat("P", 0.4f); }},
    {"IntEquals", R"({"name": "P", "type": "int"})", R"({"parameter": "P", "equals": 2})",
     [](Animator& a) { a.SetInteger("P", 3); }, [](Animator& a) { a.SetInteger("P", 2); }},
    {"IntNotEquals", R"({"name": "P", "type": "int", "default": 2})", R"({"parameter": "P", "notEquals": 2})",
     [](Animator&) {}, [](Animator& a) { a.SetInteger("P", -1); }},
    {"IntGreater", R"({"name": "P", "type": "int"})", R"({"parameter": "P", "greater": 2})",
     [](Animator& a) { a.SetInteger("P", 2); }, [](Animator& a) { a.SetInteger("P", 3); }},
    {"TriggerSet", R"({"name": "P", "type": "trigger"})", R"({"parameter": "P"})",
     [](Animator& a) {
         // Set and reset before a frame runs, so the layer must find the trigger clear and stay in
         // Idle.
         a.SetTrigger("P");
         a.ResetTrigger("P");
     },
     [](Animator& a) { a.SetTrigger("P"); }},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, ConditionTest, ::testing::ValuesIn(kConditionCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Idle -> Fire on the trigger "Shoot"; Fire (0.2 s) goes back to Idle at its end; the trigger
// "Hit" sends any state to Hurt.
std::string Shooter(bool hurtRestarts = false) {
    // The raw string stops right after "canTransitionToSelf": so that true or false lands there as
    // a bare JSON boolean, followed by the closing brackets. The two exitTime transitions have no
    // conditions and depend on time alone.
    return std::string(R"({
    "parameters": [{"name": "Shoot", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
    "layers": [{"name": "Base",
        "states": [{"name": "Idle", "loop": true}, {"name": "Fire", "length": 0.2}, {"name": "Hurt", "length": 0.5}],
        "transitions": [
            {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Shoot"}]},
            {"from": "Fire", "to": "Idle", "exitTime": 1},
            {"from": "Hurt", "to": "Idle", "exitTime": 1},
            {"from": "*", "to": "Hurt", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": )") +
           (hurtRestarts ? "true" : "false") + "}]}]}";
}

class AnimatorTriggerTest : public AnimatorFixture {};

TEST_F(AnimatorTriggerTest, IsTakenByOneTransitionAndThenClear) {
    Animator& animator = AnimatedObject(Controller(Shooter()));
    animator.SetTrigger("Shoot");
    // A trigger can be read with GetBool, which here shows whether it is still waiting to be
    // taken.
    EXPECT_TRUE(animator.GetBool("Shoot"));
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Fire");
    EXPECT_FALSE(animator.GetBool("Shoot"));
    Frames(6);  // 0.2 s: Fire has reached its end
    EXPECT_EQ(StateOf(animator), "Idle");
    // Had the trigger stayed set, Idle would have gone back to Fire during this second.
    Frames(30);
    EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorTriggerTest, StaysSetUntilATransitionTakesIt) {
    Animator& animator = AnimatedObject(Controller(Shooter()));
    animator.SetTrigger("Shoot");
    Frames(1);
    animator.SetTrigger("Shoot");  // nothing from Fire tests it
    Frames(3);
    EXPECT_EQ(StateOf(animator), "Fire");
    EXPECT_TRUE(animator.GetBool("Shoot"));
    Frames(3);  // Fire ends, Idle takes the waiting trigger at once
    EXPECT_EQ(StateOf(animator), "Idle");
    // Arriving in Idle and leaving it again take separate frames, so the shot that waited starts
    // one frame after Fire has ended.
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Fire");
    EXPECT_FALSE(animator.GetBool("Shoot"));
}

TEST_F(AnimatorTriggerTest, AnyStateTransitionLeavesTheTargetAloneUnlessAllowedToRestart) {
    Animator& animator = AnimatedObject(Controller(Shooter()));
    animator.SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Hurt");
    Frames(3);
    animator.SetTrigger("Hit");
    Frames(1);
    // Hurt has run 4 frames since it was entered: 4/30 s of 0.5 s is about 0.27. A restart would
    // have put it back to 0.
    const float progressed = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(progressed, 0.2f) << "a second hit does not restart Hurt";
    // The transition was not taken, so the trigger was not used up either.
    EXPECT_TRUE(animator.GetBool("Hit"));

    // A second object with its own controller, in which Hurt may interrupt itself.
    Animator& restarting = AnimatedObject(Controller(Shooter(true)), "Restarting");
    restarting.SetTrigger("Hit");
    Frames(4);
    restarting.SetTrigger("Hit");
    Frames(1);
    // The frame that takes a transition leaves the new state at its very start, so an exact 0 can
    // be expected.
    EXPECT_EQ(restarting.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(restarting.GetBool("Hit"));
}

TEST_F(AnimatorTriggerTest, ExitTimeWaitsForTheNormalizedTime) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base",
        "states": [{"name": "Windup", "length": 2}, {"name": "Swing"}],
        "transitions": [{"from": "Windup", "to": "Swing", "exitTime": 0.5}]}]})"));
    Frames(29);  // 0.97 s of 2
    EXPECT_EQ(StateOf(animator), "Windup");
    // The 30th frame brings Windup to 1 s of 2, a normalized time of 0.5, and the switch happens
    // in that same frame.
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Swing");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

class PlayTest : public AnimatorFixture {};

TEST_F(PlayTest, StartsTheStateAtOnceFromItsBeginningEvenIfPlaying) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [{"name": "Base",
        "states": [{"name": "Idle", "loop": true},
                   {"name": "Fire", "length": 1, "events": [{"time": 0, "operation": "Start0"}]}]}]})"));
    Frames(5);
    animator.Play("Fire");
    // No frame has run since Play, so the change must already be visible. IsName takes the bare
    // state name as well as the name with its layer in front.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base.Fire"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // 15 frames are 0.5 s of a state that lasts 1 s.
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    animator.Play("Fire");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Frames(1);
    // The event at time 0 is heard twice, once for each start, so a restart must not treat it as
    // already sent.
    EXPECT_THAT(HeardNames(), ::testing::ElementsAre("Actor.Start0", "Actor.Start0"));
    // The last argument is a normalized start time, so 0.75 begins three quarters of the way
    // through.
    animator.Play("Fire", 0, 0.75f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

// A layer whose transitions have all failed looks again once another state starts, whatever
// the parameters, and when a parameter changes back and forth between frames.
TEST_F(PlayTest, ALayerThatFoundNoWayOutLooksAgainInItsNextState) {
    // Fast is true from the start and is never set afterwards, so no parameter change can prompt
    // the layer to look when Walk begins. Idle has no way out, which makes the first search fail.
    Animator& animator = AnimatedObject(Controller(R"({
        "parameters": [{"name": "Fast", "type": "bool", "default": true}, {"name": "Speed", "type": "float"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "Walk"}, {"name": "Run"}],
            "transitions": [{"from": "Walk", "to": "Run", "conditions": [{"parameter": "Fast", "is": true}]},
                            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0}]}]}]})"));
    Frames(3);
    EXPECT_EQ(StateOf(animator), "Idle");
    animator.Play("Walk");
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Run");
    // Negative zero is not less than 0, so Run must hold.
    animator.SetFloat("Speed", -0.0f);
    Frames(2);
    // Only the value present when the frame runs counts: -1 is replaced by 0 before then and must
    // leave no trace.
    animator.SetFloat("Speed", -1);
    animator.SetFloat("Speed", 0);
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Run");
    animator.SetFloat("Speed", -1);
    Frames(1);
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_THAT(warnings.messages, SizeIs(0));
}

TEST_F(PlayTest, FindsTheLayerThatHasTheStateAndLeavesOthersAlone) {
    Animator& animator = AnimatedObject(Controller(R"({"layers": [
        {"name": "Base", "states": [{"name": "Idle", "loop": true}]},
        {"name": "Arms", "weight": 0.5, "states": [{"name": "Rest", "loop": true}, {"name": "Slide"}]}]})"));
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("Arms"), 1);
    // With no layer given, the state is looked for by name and found in layer 1, while layer 0
    // keeps playing Idle.
    animator.Play("Slide");
    EXPECT_EQ(StateOf(animator, 0), "Idle");
    EXPECT_EQ(StateOf(animator, 1), "Slide");
    // An explicit layer limits the search to it, even though layer 0 does have an Idle.
    animator.Play("Idle", 1);  // not in that layer
    EXPECT_EQ(StateOf(animator, 1), "Slide");
    EXPECT_THAT(warnings.messages, ::testing::ElementsAre(HasSubstr("no state named \"Idle\" in layer 1")));
}

TEST_F(PlayTest, UnknownNamesWarnOnceAndChangeNothing) {
    Animator& animator = AnimatedObject(Controller(Shooter()));
    // Three rounds of the same mistakes must still give one warning for each.
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Shot", true);
        animator.Play("Reload");
        EXPECT_EQ(animator.GetFloat("Shoot"), 0.0f);  // a trigger, not a float
    }
    // A layer out of range yields an info that does not match the name, plus a warning.
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(5).IsName("Idle"));
    Frames(2);
    EXPECT_EQ(StateOf(animator), "Idle");
    // ElementsAre also fixes the order: warnings come in the order in which the mistakes were
    // first made.
    EXPECT_THAT(warnings.messages, ::testing::ElementsAre(HasSubstr("SetBool: no parameter named \"Shot\""),
                                                          HasSubstr("Play: no state named \"Reload\""),
                                                          HasSubstr("GetFloat: \"Shoot\" is a trigger, not a float"),
                                                          HasSubstr("GetCurrentAnimatorStateInfo: no layer 5")));
    EXPECT_THAT(warnings.messages[0], HasSubstr("Animator on \"Actor\""));
}

TEST_F(PlayTest, WithoutAControllerEverythingIsQuiet) {
    GameObject& object = engine.CreateObject("Bare");
    // No controller is assigned, so there are no layers, parameters or states to act on.
    Animator& animator = object.AddComponent<Animator>();
    animator.SetTrigger("Fire");
    animator.Play("Fire");
    Frames(2);
    EXPECT_EQ(animator.layerCount(), 0);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    // At least one warning is expected, but its wording and number are left open.
    EXPECT_THAT(warnings.messages, ::testing::Not(::testing::IsEmpty()));
}

}  // namespace
}  // namespace engine::testing
